// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/GridWorkbook.h"

#include <gtest/gtest.h>

#include "xls/SheetAutomation.h"
#include "xls/SpreadsheetSession.h"

namespace quarnel::test {

void WriteGridWorkbook(const std::filesystem::path& file, const GridRows& rows) {
    SpreadsheetSession session;
    session.sheets.SelectSheet(1);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            if (rows[r][c].empty()) continue;
            const CellAddress at{static_cast<int>(r), static_cast<int>(c)};
            session.sheets.SetRange(at, at);
            session.sheets.SetValue(rows[r][c]);
        }
    }
    ASSERT_TRUE(session.sheets.SaveAs(file)) << file;
}

}  // namespace quarnel::test
