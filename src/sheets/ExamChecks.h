// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The checks before printing, on an exam as it stands: its students who sit the exam and the
// rooms that hold classes (rooms 1 to the room count).
#include <string>
#include <vector>

namespace quarnel {

class Exam;

// The warnings of PrintChecks.h, students first; none for a clean exam.
std::vector<std::string> ExamPrintWarnings(Exam& exam);

}  // namespace quarnel
