// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers as a General cell shows them.
#include "xls/XlsNumberText.h"

#include <gtest/gtest.h>

#include <limits>

namespace quarnel {
namespace {

TEST(XlsNumberText, ShowsNumbersAsAGeneralCell) {
    const std::pair<double, const char*> cases[] = {
        {3, "3"},
        {-7, "-7"},
        {-0.0, "0"},
        {20240101, "20240101"},
        {2024000001, "2024000001"},
        {999999999999999, "999999999999999"},
        {0.1, "0.1"},
        {3.5, "3.5"},
        {-12.75, "-12.75"},
        {0.1 + 0.2, "0.30000000000000004"},  // shortest text that reads back as the same double
        {0.00001, "0.00001"},
        // A whole number of 16 to 18 digits shows its digits, as a cell formatted 0 does.
        {1e15, "1000000000000000"},
        {1234567890123456, "1234567890123456"},
        {-1234567890123456, "-1234567890123456"},
        {9007199254740993.0, "9007199254740992"},  // beyond 2^53 the file keeps no odd number
        {123456789012345678.0, "123456789012345680"},
        {1e18, "1E+18"},
        {1.5e15 + 0.5, "1.5000000000000005E+15"},  // not whole: as General shows it
        {1e20, "1E+20"},
        {1.5e-7, "1.5E-07"},
        {std::numeric_limits<double>::infinity(), "#NUM!"},
        {std::numeric_limits<double>::quiet_NaN(), "#NUM!"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(XlsNumberText(value), text) << value;
}

TEST(XlsNumberText, DatesAndTimesShowAsTheyDoFromEveryFormat) {
    const struct {
        double serial;
        int shape;
        const char* text;
    } cases[] = {
        {45306, kDateShape, "2024-01-15"},
        {45306.5625, kDateTimeShape, "2024-01-15 13:30:00"},
        {45306.5625, kTimeShape, "13:30:00"},
        {0.75, kTimeShape, "18:00:00"},
        {1, kDateShape, "1899-12-31"},
        {61, kDateShape, "1900-03-01"},
        {2958465, kDateShape, "9999-12-31"},
        {2958466, kDateShape, "2958466"},
        {-1, kDateShape, "-1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PaddedNumberText(c.serial, c.shape), c.text) << c.serial;
    }
    EXPECT_EQ(IsoDateText("2024-01-15"), "2024-01-15");
    EXPECT_EQ(IsoDateText("2024-01-15T00:00:00"), "2024-01-15");
    EXPECT_EQ(IsoDateText("2024-01-15T13:30:00.250Z"), "2024-01-15 13:30:00");
    EXPECT_EQ(IsoDateText("15.01.2024"), "15.01.2024");
    EXPECT_EQ(IsoDurationText("PT13H30M00S"), "13:30:00");
    EXPECT_EQ(IsoDurationText("PT07H05M09.5S"), "07:05:09");
    EXPECT_EQ(IsoDurationText("P1D"), "P1D");
}

TEST(XlsNumberText, FormatShapes) {
    const struct {
        const char* code;
        int shape;
    } cases[] = {
        {"General", 0},
        {"0", 1},
        {"00000000", 8},
        {"0.00", 0},
        {"yyyy-mm-dd", kDateShape},
        {"yyyy\"年\"m\"月\"d\"日\"", kDateShape},
        {"[$-804]yyyy年m月d日;@", kDateShape},
        {"mmm", kDateShape},
        {"h:mm:ss", kTimeShape},
        {"[h]:mm", kTimeShape},
        {"yyyy/m/d h:mm", kDateTimeShape},
        {"\"day\" 0", 0},
        {"[Red]0.00", 0},
        {"@", 0},
        {"#,##0_);(#,##0)", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberFormatShape(c.code), c.shape) << c.code;
    EXPECT_EQ(BuiltInFormatShape(14), kDateShape);
    EXPECT_EQ(BuiltInFormatShape(22), kDateTimeShape);
    EXPECT_EQ(BuiltInFormatShape(20), kTimeShape);
    EXPECT_EQ(BuiltInFormatShape(31), kDateShape);
    EXPECT_EQ(BuiltInFormatShape(1), 0);
    EXPECT_EQ(BuiltInFormatShape(49), 0);
}

}  // namespace
}  // namespace quarnel
