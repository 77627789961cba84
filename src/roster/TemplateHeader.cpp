// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/TemplateHeader.h"

#include "exam/TypedText.h"
#include "xls/CellAddress.h"

namespace quarnel {

// Cells are compared from A1 to E1 and the first mismatch returns, so a title row reading 成绩表
// above the header is reported as A1 holding 成绩表. The cell is quoted untrimmed, exactly as the
// sheet has it.
Outcome CheckRosterHeader(const std::array<std::string, 5>& firstRow) {
    for (std::size_t i = 0; i < kRosterHeader.size(); ++i) {
        if (TrimRosterBlanks(firstRow[i]) == kRosterHeader[i]) continue;
        const std::string cell = FormatCellAddress({0, static_cast<int>(i)});
        const std::string found =
            IsBlankCell(firstRow[i]) ? cell + "是空的" : cell + "是\"" + firstRow[i] + "\"";
        return Outcome::Refused(
            "导入的表格表头格式错误!请按本软件目录下的\"名册模板.xls\"表头格式填写."
            "第1行应为表头\"年级、班号、姓名、座号、考号\",而" +
            found);
    }
    return Outcome::Done();
}

}  // namespace quarnel
