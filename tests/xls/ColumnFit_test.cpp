// SPDX-License-Identifier: GPL-3.0-or-later
// Column widths fitted to the text.
#include "xls/ColumnFit.h"

#include <gtest/gtest.h>

#include "xls/WriterFixture.h"

namespace quarnel::test {
namespace {

TEST(ColumnFit, FullWidthCharactersCountTwoDigitWidths) {
    struct Case {
        const char* text;
        double units;
    };
    const Case cases[] = {
        {"", 0},
        {"2024000001", 10},
        {"一(3)班", 7},
        {"考场地点", 8},
        {"ＡＢ", 4},
        {"①×°", 6},
        {"\xF0\xA0\x80\x80", 2},           // CJK extension B
        {"第\r\n1\r\n考\r\n场\r\n01", 2},  // longest line
        {"张三\n李四四", 6},
        {"- - - -", 7},
    };
    for (const Case& c : cases) EXPECT_EQ(c.units, TextUnits(c.text)) << c.text;
    EXPECT_TRUE(IsFullWidth(U'　'));
    EXPECT_FALSE(IsFullWidth(U'a'));
    EXPECT_FALSE(IsFullWidth(U'ç'));
}

TEST(ColumnFit, WidthScalesWithTheFontAndMergedTextIsShared) {
    NewBook b;
    b.Range("A1");
    b.sheet.SetValue("一(3)班期中考试学生名册");  // 23 units
    b.Range("A1", "D1");
    b.sheet.MergeRange();
    b.sheet.FontSize(24);  // twice font 0's 12 pt
    b.Range("A2");
    b.sheet.SetValue("序号");
    b.Range("B2");
    b.sheet.SetValue("12");
    b.Range("C2");
    b.sheet.SetValue("x");
    b.Range("A1", "E2");
    const std::vector<double> widths = FitColumnWidths(b.book(), b.current(), {0, 0, 1, 4});
    ASSERT_EQ(5u, widths.size());
    EXPECT_DOUBLE_EQ(46.0 / 4 + 1, widths[0]);  // the merged title, a quarter per column
    EXPECT_DOUBLE_EQ(46.0 / 4 + 1, widths[3]);
    EXPECT_LT(widths[4], 0);  // nothing in E: its width stays

    b.Range("B2", "C2");
    b.sheet.AutoFitColumns();
    EXPECT_DOUBLE_EQ(4, b.current().ColumnWidth(1));  // "12" + 1, at least 4
    EXPECT_DOUBLE_EQ(4, b.current().ColumnWidth(2));
    EXPECT_LT(b.current().ColumnWidth(0), 0);  // outside the range
}

}  // namespace
}  // namespace quarnel::test
