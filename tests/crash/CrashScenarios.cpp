// SPDX-License-Identifier: GPL-3.0-or-later
#include "CrashScenarios.h"

#include "exam/ExamWorkspace.h"
#include "xls/CellAddress.h"
#include "xls/SheetAutomation.h"

namespace quarnel::crash {
namespace {

constexpr int kSettingRounds = 12;
constexpr int kKeysPerFile = 2;

void SetCell(SheetAutomation& sheets, int row, int column, const std::string& text) {
    const std::string cell = FormatCellAddress({row - 1, column - 1});
    sheets.SetRange(cell, cell);
    sheets.SetValue(text);
}

// A name without digits, which the import refuses in names: the number's digits as 甲 to 癸.
std::string StudentName(int number) {
    static const char* const kStems[] = {"甲", "乙", "丙", "丁", "戊",
                                         "己", "庚", "辛", "壬", "癸"};
    std::string name = "学生";
    for (const char digit : std::to_string(number)) name += kStems[digit - '0'];
    return name;
}

}  // namespace

std::vector<SettingWrite> SettingWrites(const std::filesystem::path& programFolder,
                                        int generation) {
    const std::filesystem::path jilu = ExamWorkspace::JiluIni(programFolder);
    const std::filesystem::path set = ExamWorkspace::SetIni(programFolder, kExam);
    std::vector<SettingWrite> writes;
    for (int round = 1; round <= kSettingRounds; ++round) {
        std::string value = "第" + std::to_string(generation) + "次" + std::to_string(round) + "轮";
        for (int i = 0; i < round * 4; ++i) value += "考场";
        for (int key = 0; key < kKeysPerFile; ++key) {
            const std::string name = "键" + std::to_string(key);
            writes.push_back({jilu, kExam, name, value});
            writes.push_back({set, "考场设置", name, value});
        }
    }
    return writes;
}

bool WriteRosterWorkbook(const std::filesystem::path& file, int rows) {
    SheetAutomation sheets;
    sheets.StartApplication();
    sheets.BindWorkbook();
    sheets.NewWorkbook();
    sheets.SelectSheet(1);
    const char* const header[] = {"年级", "班号", "姓名", "座号", "考号"};
    for (int c = 1; c <= 5; ++c) SetCell(sheets, 1, c, header[c - 1]);
    for (int r = 2; r <= rows + 1; ++r) {
        const int student = r - 1;
        SetCell(sheets, r, 1, "一");
        SetCell(sheets, r, 2, std::to_string(1 + student % 10));
        SetCell(sheets, r, 3, StudentName(student));
        SetCell(sheets, r, 4, std::to_string(student / 10 + 1));
        SetCell(sheets, r, 5, std::to_string(2024000000 + student));
    }
    const bool saved = sheets.SaveAs(file);
    sheets.CloseWorkbook();
    sheets.ReleaseWorkbook();
    sheets.QuitApplication();
    sheets.ReleaseApplication();
    return saved;
}

bool WriteOldWorkbook(const std::filesystem::path& file) {
    SheetAutomation sheets;
    sheets.StartApplication();
    sheets.BindWorkbook();
    sheets.NewWorkbook();
    sheets.SelectSheet(1);
    SetCell(sheets, 1, 1, "旧");
    return sheets.SaveAs(file);
}

void FillNewWorkbook(SheetAutomation& sheets) {
    for (int sheet = 1; sheet <= 3; ++sheet) {
        sheets.SelectSheet(sheet);
        for (int r = 1; r <= kSavedRows; ++r) {
            for (int c = 1; c <= 5; ++c) SetCell(sheets, r, c, NewCellText(sheet, r, c));
        }
    }
}

std::string NewCellText(int sheet, int row, int column) {
    return "新" + std::to_string(sheet) + "-" + std::to_string(row) + "-" + std::to_string(column);
}

}  // namespace quarnel::crash
