// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Workbooks a test fills the way an operator would, through our own workbook writer, and what
// xlrd (a reader we did not write) reads back from a saved workbook as plain cell texts.
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace quarnel::test {

// One roster row, columns A to E: 年级, 班号, 姓名, 座号, 考号.
using SheetRow = std::array<std::string, 5>;

// Writes rows into sheet 1 from row firstRow on (empty texts stay blank cells) and saves the
// workbook as file. The workbook is base's content when base is given, else a new one.
void WriteSheetRows(const std::filesystem::path& file, int firstRow,
                    const std::vector<SheetRow>& rows, const std::filesystem::path& base = {});

struct SheetTexts {
    std::string name;
    std::map<std::string, std::string> cells;  // "A1" -> text; numbers as their shortest text

    // The cell's text; empty when blank.
    std::string At(const std::string& cell) const;
    // The texts of columns A to F of row (from 1).
    std::vector<std::string> Row(int row) const;
};

// The sheets in workbook order, as xlrd reads them; fails the current test when xlrd does not.
std::vector<SheetTexts> ReadTextsWithXlrd(const std::filesystem::path& workbook);

}  // namespace quarnel::test
