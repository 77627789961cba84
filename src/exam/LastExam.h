// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exam a start shows again: the one the operator worked on last (jilu.ini, 操作记录,
// 最后操作考试), written when the window shows an existing exam.
#include "exam/Outcome.h"

namespace quarnel {

class Exam;

// Stores the exam's name as the last exam when the exam exists (has its folder) and another name
// is stored; nothing for an exam that does not exist yet. Refused, with the message, when
// jilu.ini cannot be written.
[[nodiscard]] Outcome RememberShownExam(const Exam& exam);

}  // namespace quarnel
