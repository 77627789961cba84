// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/SheetRows.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <cstdio>

#include "support/ExternalTools.h"
#include "xls/CellAddress.h"
#include "xls/SheetAutomation.h"

namespace quarnel::test {
namespace {

std::string CellName(int row, int col) { return FormatCellAddress({row, col}); }  // from 0

std::string NumberText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

}  // namespace

void WriteSheetRows(const std::filesystem::path& file, int firstRow,
                    const std::vector<SheetRow>& rows, const std::filesystem::path& base) {
    SheetAutomation sheets;
    sheets.StartApplication();
    sheets.BindWorkbook();
    sheets.NewWorkbook();
    if (!base.empty()) {
        ASSERT_EQ(sheets.OpenWorkbook(base), OpenResult::Opened) << base;
    }
    sheets.SelectSheet(1);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            if (rows[r][c].empty()) continue;
            const std::string cell =
                CellName(firstRow - 1 + static_cast<int>(r), static_cast<int>(c));
            sheets.SetRange(cell, cell);
            sheets.SetValue(rows[r][c]);
        }
    }
    ASSERT_TRUE(sheets.SaveAs(file)) << file;
    sheets.CloseWorkbook();
    sheets.ReleaseWorkbook();
    sheets.QuitApplication();
    sheets.ReleaseApplication();
}

std::string SheetTexts::At(const std::string& cell) const {
    const auto found = cells.find(cell);
    return found == cells.end() ? std::string() : found->second;
}

std::vector<std::string> SheetTexts::Row(int row) const {
    std::vector<std::string> texts;
    for (int col = 0; col < 6; ++col) texts.push_back(At(CellName(row - 1, col)));
    return texts;
}

std::vector<SheetTexts> ReadTextsWithXlrd(const std::filesystem::path& workbook) {
    const CommandResult run = RunTool("xls_cells.py", {workbook.string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::vector<SheetTexts> sheets;
    const QJsonArray json = QJsonDocument::fromJson(QByteArray::fromStdString(run.output)).array();
    for (const QJsonValue& sheetJson : json) {
        SheetTexts& sheet = sheets.emplace_back();
        sheet.name = sheetJson["name"].toString().toStdString();
        for (const QJsonValue& c : sheetJson["cells"].toArray()) {
            const QJsonArray cell = c.toArray();
            sheet.cells[CellName(cell[0].toInt(), cell[1].toInt())] =
                cell[2].toString() == "n" ? NumberText(cell[3].toDouble())
                                          : cell[3].toString().toStdString();
        }
    }
    return sheets;
}

}  // namespace quarnel::test
