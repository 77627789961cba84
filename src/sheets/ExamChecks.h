// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The checks before printing, on an exam as it stands: the classes whose roster no longer matches
// their ranges, its students who sit the exam, the rooms that hold classes (rooms 1 to the room
// count) and the invigilation schedule stored in its database.
#include <string>
#include <vector>

namespace quarnel {

class Exam;

// The warnings of RowsBehindPlan.h and PrintChecks.h, classes first; none for a clean exam.
std::vector<std::string> ExamPrintWarnings(Exam& exam);

}  // namespace quarnel
