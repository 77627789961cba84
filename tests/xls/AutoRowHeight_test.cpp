// SPDX-License-Identifier: GPL-3.0-or-later
// The height of rows that were never given one: as high as their largest font needs.
#include "xls/AutoRowHeight.h"

#include <gtest/gtest.h>

#include "xls/Workbook.h"
#include "xls/WriterFixture.h"

namespace quarnel::test {
namespace {

TEST(AutoRowHeight, FollowsTheLargestFontInWholePixels) {
    const struct {
        double fontPoints;
        double rowPoints;
    } cases[] = {
        {9, 14.25},   {12, 14.25},  // no smaller than the default row
        {12.5, 16.5},               // 16.25 -> 22 pixels
        {14, 18.75},                // 18.2 -> 25 pixels
        {15, 19.5},                 // 19.5 is 26 whole pixels already
        {20, 26.25},  {190, 247.5}, {400, 409},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fontPoints);
        EXPECT_DOUBLE_EQ(AutoRowHeightPoints(static_cast<std::uint16_t>(c.fontPoints * 20)),
                         c.rowPoints);
    }
}

TEST(AutoRowHeight, RowsTakeTheirLargestFontUnlessGivenAHeight) {
    NewBook b;
    b.Range("A1", "C1");
    b.sheet.SetValue("x");
    b.Range("B1");
    b.sheet.FontSize(14);
    b.Range("A2", "B2");
    b.sheet.SetValue("y");
    b.sheet.FontSize(20);
    b.sheet.RowHeight(48);
    b.Range("A3");
    b.sheet.SetValue("z");
    b.Range("A4");
    b.sheet.FontSize(10);

    const Workbook& book = b.book();
    const std::vector<Row>& rows = b.current().rows;
    EXPECT_DOUBLE_EQ(book.RowHeightPoints(rows[0]), 18.75) << "14 pt in one of three cells";
    EXPECT_DOUBLE_EQ(book.RowHeightPoints(rows[1]), 48) << "a height of its own wins";
    EXPECT_LT(book.RowHeightPoints(rows[2]), 0) << "the default font: the default height";
    EXPECT_LT(book.RowHeightPoints(rows[3]), 0) << "smaller text never shrinks a row";
}

}  // namespace
}  // namespace quarnel::test
