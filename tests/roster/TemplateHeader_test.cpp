// SPDX-License-Identifier: GPL-3.0-or-later
// The header check of the import and the message that says what row 1 holds instead.
#include <gtest/gtest.h>

#include "roster/TemplateHeader.h"

namespace quarnel {
namespace {

// The start that each header message shares. The cases add only the part naming the cell, so a
// change of the wording is made here once.
const std::string kTemplateText =
    "导入的表格表头格式错误!请按本软件目录下的\"名册模板.xls\"表头格式填写."
    "第1行应为表头\"年级、班号、姓名、座号、考号\",而";

// The second row has plain, ideographic and no-break blanks before or after its texts. It must be
// accepted exactly as the first one is.
TEST(RosterHeader, BlanksAroundHeaderTextsDoNotCount) {
    for (const std::array<std::string, 5>& row :
         {std::array<std::string, 5>{"年级", "班号", "姓名", "座号", "考号"},
          std::array<std::string, 5>{" 年级", "班号\u3000", "\u00A0姓名", "座号 ", "考号  "}}) {
        const Outcome header = CheckRosterHeader(row);
        EXPECT_TRUE(header.ok);
        EXPECT_EQ(header.message, "");
    }
}

// The check goes from left to right and stops at the first difference. With an extra 序号 column in
// front each title is out of place, yet only A1 is named. In the third row both B1 and E1 are
// wrong, and B1 is reported. A cell holding only a blank is described as empty, not quoted.
TEST(RosterHeader, MessageNamesTheFirstCellThatDiffers) {
    struct Case {
        std::array<std::string, 5> row;
        std::string found;
    };
    const Case cases[] = {
        {{"2026年期末考试名册", "", "", "", ""}, "A1是\"2026年期末考试名册\""},
        {{"序号", "年级", "班号", "姓名", "座号"}, "A1是\"序号\""},
        {{"年级", "班级", "姓名", "座号", "学号"}, "B1是\"班级\""},
        {{"年级", "班号", "姓 名", "座号", "考号"}, "C1是\"姓 名\""},  // a blank inside counts
        {{"年级", "班号", "姓名", "座号", " "}, "E1是空的"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.found);
        const Outcome header = CheckRosterHeader(c.row);
        EXPECT_FALSE(header.ok);
        EXPECT_EQ(header.message, kTemplateText + c.found);
    }
}

}  // namespace
}  // namespace quarnel
