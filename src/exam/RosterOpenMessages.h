// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the operator is told when the chosen roster file (or another workbook the exam reads: a
// timetable, a teacher list) cannot be read, by what went wrong.
#include <string>

#include "xls/OpenResult.h"

namespace quarnel {

// The message for any outcome but Opened (for which it gives the not-a-workbook message). A file
// beyond what a roster can be is told the limit it met.
std::string RosterOpenFailureMessage(OpenResult result);

// The same for a workbook named what (考试场次表, 教师名单) in place of 名册.
std::string WorkbookOpenFailureMessage(OpenResult result, const std::string& what);

}  // namespace quarnel
