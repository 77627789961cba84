// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The roster status line of an exam (the window's 标签16, and what quarnel-cli prints after an
// import and in status): 全校共有学生 N 人, N the students who sit the exam, followed by
// (另有退出考试 k 人) when k students have withdrawn; 没有学生名册 for an empty roster.
#include <string>

namespace quarnel {

class Exam;

// The line for the exam's roster as it stands; a status that cannot be read counts nobody
// withdrawn.
std::string RosterStatusLine(Exam& exam);

}  // namespace quarnel
