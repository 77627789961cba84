// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The blank roster workbook (名册模板) that the operator fills in for the roster import: three
// sheets, on Sheet1 the header row 年级 班号 姓名 座号 考号 with a note on each heading. Built
// by the program's own workbook writer, the same bytes on every run.
#include <filesystem>
#include <string>

#include "base/WriteResult.h"

namespace quarnel {

std::string RosterTemplateBytes();

// Writes the template to the file, replacing it atomically; false if it could not be written.
[[nodiscard]] bool WriteRosterTemplate(const std::filesystem::path& file);

// The template saved under the name the operator chose, and beside the program (programFolder/
// 名册模板.xls), the copy the import's header message points to. The chosen file gets the same
// bytes directly, so a program folder that cannot be written does not keep the operator's copy
// from being saved. Failed, with the cause, when the chosen file could not be written, or the
// program folder's copy could not and the chosen file was put back.
WriteResult SaveRosterTemplate(const std::filesystem::path& programFolder,
                               const std::filesystem::path& chosen);

}  // namespace quarnel
