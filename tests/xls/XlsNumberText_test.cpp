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
        {1e15, "1E+15"},
        {1e20, "1E+20"},
        {1.5e-7, "1.5E-07"},
        {std::numeric_limits<double>::infinity(), "#NUM!"},
        {std::numeric_limits<double>::quiet_NaN(), "#NUM!"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(XlsNumberText(value), text) << value;
}

}  // namespace
}  // namespace quarnel
