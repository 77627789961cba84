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
// the room count); otherwise refused with the message naming the operand (the window's message
// for no room selected when the operand is empty).
[[nodiscard]] Expected<std::string> SelectRoom(const Exam& exam, std::string_view operand);
// The class if it is one of the exam's pending classes (the window's 待选班级); otherwise refused
// as SelectRoom is.
[[nodiscard]] Expected<std::string> SelectPendingClass(const Exam& exam, std::string_view label);
// What the operation is given: the room or class selected, or nothing, so that it refuses a
// missing selection at its own point of its checks.
std::string SelectedOrNone(const Expected<std::string>& selection);
// Whether the label is one of the exam's classes (班级组成): only those can be counted.
bool IsExamClass(const Exam& exam, std::string_view label);
// The refusal of a class operand that is not pending.
std::string ClassNotPending(std::string_view label);

// The outcome, with the refusals of a missing room or class selection said of the operands
// that selected nothing: the selection's own refusal.
Outcome NamingOperands(Outcome outcome, const Expected<std::string>& room,
                       const Expected<std::string>& pendingClass = std::string());

}  // namespace quarnel::cli
