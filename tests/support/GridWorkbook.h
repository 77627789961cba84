// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A workbook of one sheet of texts, as an operator fills in the timetable or the teacher list,
// saved by our own writer.
#include <filesystem>
#include <string>
#include <vector>

namespace quarnel::test {

using GridRows = std::vector<std::vector<std::string>>;

// Writes rows from A1 on (empty texts stay blank) and saves the workbook as file.
void WriteGridWorkbook(const std::filesystem::path& file, const GridRows& rows);

}  // namespace quarnel::test
