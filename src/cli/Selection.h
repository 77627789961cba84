// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window offers rooms and classes in lists to select from; the command line names them. A
// name the window would not list selects nothing, so the operation refuses it at the same point
// of its checks where the window refuses a missing selection, with a message naming the operand.
#include <string>
#include <string_view>

#include "exam/Outcome.h"

namespace quarnel {
class Exam;
}

namespace quarnel::cli {

// The room an operand such as 第3考场 or 3 names, if it is one of the exam's rooms (第1考场 up to
// the room count); empty otherwise.
std::string SelectRoom(const Exam& exam, std::string_view operand);
// The class if it is one of the exam's pending classes (the window's 待选班级); empty otherwise.
std::string SelectPendingClass(const Exam& exam, std::string_view label);
// Whether the label is one of the exam's classes (班级组成): only those can be counted.
bool IsExamClass(const Exam& exam, std::string_view label);
// The refusal of a class operand that is not pending.
std::string ClassNotPending(std::string_view label);

// The outcome, with the refusals of a missing room or class selection said of the operands
// that selected nothing.
Outcome NamingOperands(const Exam& exam, Outcome outcome, std::string_view roomOperand,
                       std::string_view classOperand = {});

}  // namespace quarnel::cli
