// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plan of an exam is what its settings say: set.ini's ranges (考场分配) decide the room of
// every student, and the lists (考场设置, 已编排班级, 已经设置, jilu.ini's 班级组成) follow from
// the ranges and the roster. Operations write the settings first and then the roster, and put the
// settings back when the roster refuses; a crash in between leaves the exam out of line, which
// every reader reads as the plan says (ExamPlan) and the next writer brings in line.
#include <optional>
#include <string>
#include <vector>

#include "exam/ExamPlan.h"
#include "exam/Outcome.h"
#include "store/SettingsSnapshot.h"

namespace quarnel {

class Exam;
class RosterStore;

// Reads the exam's plan through its roster connection: writes nothing. withRepairs: the
// repairs that bring the files in line are found and read as made; without, the files are read
// as they are (for an exam known to be in line).
ExamPlan ReadExamPlan(const Exam& exam, RosterStore& store, bool withRepairs);

// Writes into the roster's 考场 of every student of the classes the room their class's ranges
// give (empty where none does), only where it differs, in one transaction; false when the roster
// refused.
[[nodiscard]] bool SyncStudentRooms(Exam& exam, const SettingsFile::Snapshot& settings,
                                    const std::vector<std::string>& labels);

// The change that brings 已编排班级 to the classes whose ranges cover all of their students, as
// the roster now holds them (empty when it agrees): after an import added students to placed
// classes.
SettingsFile::Changes PlacedClassesInLine(const Exam& exam);

// Writes the repairs the plan names (班级组成, set.ini's lists, every student's 考场), all or
// nothing, after settling the record of an import a kill cut short (ImportedRosters.h): a writer
// holding the program folder's lock runs it before it changes the exam, which then reads as in line
// (Exam::MarkInLine). Done when nothing had to change. Refused, changing nothing, when it would
// move students of classes deleted or added behind the plan (RowsBehindPlan.h) into other rooms,
// unless the operator confirmed that.
[[nodiscard]] Outcome BringExamInLine(Exam& exam, bool reseatConfirmed = false);

// The labels among these whose students' rooms differ from what their ranges give; nullopt when
// the roster cannot be read.
std::optional<std::vector<std::string>> ClassesWithRoomsToWrite(
    Exam& exam, const std::vector<std::string>& labels);

// Whether the files or the students' rooms differ from the plan: the next writer brings them in
// line.
bool ExamOutOfLine(Exam& exam);

// The first class whose ranges overlap or point past its students (a hand-edited set.ini),
// named for the operator; Done with no message when every range is sound. Nothing is printed from
// such a plan.
[[nodiscard]] Outcome CheckRanges(const Exam& exam);

}  // namespace quarnel
