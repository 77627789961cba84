// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The steps the roster export and the label workbook share around writing their sheets: a new
// workbook of three sheets, the roster read in one read transaction, the sheets, saving over the
// target and shutting the spreadsheet component down again.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "base/WriteResult.h"
#include "exam/Outcome.h"

namespace quarnel {

class Exam;
class SheetAutomation;

// Writes the workbook that writeSheets fills and saves it over target; "导出完毕" when the file
// was written, else the message that it could not be saved (targetShown names it), which also
// stands when the sheets asked for an operation the workbook refused. Nothing is
// written from an exam that cannot be read whole: damaged files, a database that fails its
// check, ranges that overlap or point past their class, or writeSheets answering false (the
// roster could not be read to its end).
Outcome WriteWorkbook(Exam& exam, const std::filesystem::path& target, std::string_view targetShown,
                      const std::function<bool(SheetAutomation&)>& writeSheets);

// Why nothing is printed from the exam: damaged files, a database that fails its check, ranges
// that overlap or point past their class, as the operator is told it; Done with no message when
// it can be read whole. Every printout checks it first.
[[nodiscard]] Outcome CheckPrintable(const Exam& exam);
// The message for a roster that could not be read to its end.
std::string DamagedDatabaseMessage(const Exam& exam);

// The message for a file the operator chose that could not be written: it names a full disk or a
// read-only file as such, and otherwise asks the operator to check the folder.
std::string SaveFailedMessage(std::string_view shownPath, const WriteResult& failure);
// The refusal of such a write: that message, with the failed call's errno as its cause.
[[nodiscard]] Outcome SaveFailed(std::string_view shownPath, const WriteResult& failure);
// The message for a workbook that the program asked for something the workbook refused (a fault
// of the program): nothing was written.
std::string WorkbookFaultMessage(std::string_view shownPath);

}  // namespace quarnel
