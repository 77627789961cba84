// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The timetable and the teacher list of an exam: imported from a workbook or saved from the
// window's table, checked as a whole, and the blank workbooks to fill in. An import that finds a
// fault keeps nothing of the file.
#include <filesystem>

#include "exam/CellGrid.h"
#include "exam/Outcome.h"

namespace quarnel {

class Exam;

Outcome ImportTimetable(Exam& exam, const std::filesystem::path& file);
Outcome SaveTimetable(Exam& exam, const CellGrid& grid);

// How a teacher list is taken.
struct TeacherListChoices {
    // A 学科 or 不监考科目 no session sits and a 任教班级 that is no class of the exam taken as
    // written, with a warning listing each; otherwise the list is refused for them.
    bool allowUnknown = false;
    // A list without teachers who hold places taken, those places left short, and said so;
    // otherwise it is refused, naming them, for the operator to confirm.
    bool emptyPlaces = true;
};

// The outcome, and whether a refusal was only for what a choice allows.
struct TeacherListSaving {
    Outcome outcome;
    bool unknownNames = false;   // refused for names the exam does not have
    bool plannedPlaces = false;  // refused for places that would be left short
};

TeacherListSaving ImportTeacherList(Exam& exam, const std::filesystem::path& file,
                                    const TeacherListChoices& choices = {});
TeacherListSaving SaveTeacherList(Exam& exam, const CellGrid& grid,
                                  const TeacherListChoices& choices = {});

// The blank timetable has a column for each grade of the exam's roster, so it needs one.
Outcome WriteTimetableTemplate(Exam& exam, const std::filesystem::path& file);
Outcome WriteTeacherListTemplate(const std::filesystem::path& file);

}  // namespace quarnel
