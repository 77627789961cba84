// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the crash child does and what the crash tests expect of it: the settings writes of one
// run, the roster workbook it imports and the workbooks it saves. Shared by both programs so
// that the expectations are the very data the child writes.
#include <filesystem>
#include <string>
#include <vector>

namespace quarnel {
class SheetAutomation;
}

namespace quarnel::crash {

inline constexpr const char* kExam = "期中";
inline constexpr int kRosterRows = 2000;  // students in the imported workbook
inline constexpr int kSavedRows = 800;    // rows on each of the saved workbook's three sheets

struct SettingWrite {
    std::filesystem::path file;
    std::string section;
    std::string key;
    std::string value;
};

// The WriteItem calls of one settings run, in order: rounds of keys alternating between jilu.ini
// and the exam's set.ini, each value longer than the one before and naming the run's generation.
std::vector<SettingWrite> SettingWrites(const std::filesystem::path& programFolder, int generation);

// Sheet1 holds the import header and rows students of classes 一(1)班 to 一(10)班; false when it
// was not saved.
[[nodiscard]] bool WriteRosterWorkbook(const std::filesystem::path& file, int rows);

// Saves the workbook that is being replaced: one cell, A1 = "旧"; false when it was not saved.
[[nodiscard]] bool WriteOldWorkbook(const std::filesystem::path& file);
// The one that replaces it: three sheets of rows × 5 cells, each "新<sheet>-<row>-<column>".
void FillNewWorkbook(SheetAutomation& sheets);
std::string NewCellText(int sheet, int row, int column);  // all from 1

}  // namespace quarnel::crash
