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
Outcome ImportTeacherList(Exam& exam, const std::filesystem::path& file);
Outcome SaveTeacherList(Exam& exam, const CellGrid& grid);

// The blank timetable has a column for each grade of the exam's roster, so it needs one.
Outcome WriteTimetableTemplate(Exam& exam, const std::filesystem::path& file);
Outcome WriteTeacherListTemplate(const std::filesystem::path& file);

}  // namespace quarnel
