// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/TextChecks.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace quarnel {
namespace {

// Runs one table of texts through IsAsciiDigits and HasAsciiDigit, so both answers are fixed for
// the same input. The first wants a nonempty text of nothing but 0 to 9; the second is content
// with one such character, so "12a" gives false and true.
TEST(AsciiDigits, OnlyZeroToNineCount) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the row holding a NUL at its full three characters; as a plain literal
    // it would end at the NUL and read as "1". The rows / and : are the neighbours of 0 and 9 in
    // ASCII, where a range check that is off by one shows.
    const struct {
        std::string_view text;
        bool allDigits;
        bool hasDigit;
    } cases[] = {
        {"", false, false},
        {"0", true, true},
        {"0123456789", true, true},
        {"007", true, true},
        {"12a", false, true},
        {"-3", false, true},
        {"+3", false, true},
        {"3.0", false, true},
        {" 3", false, true},
        {"3 ", false, true},
        {"班3", false, true},
        {"1\0002"sv, false, true},
        {"３", false, false},
        {"٣", false, false},
        {"一", false, false},
        {"/", false, false},
        {":", false, false},
        {"12３", false, true},
        {"99999999999999999999", true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsAsciiDigits(c.text), c.allDigits) << std::string(c.text);
        EXPECT_EQ(HasAsciiDigit(c.text), c.hasDigit) << std::string(c.text);
    }
}

}  // namespace
}  // namespace quarnel
