// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/Today.h"

#include <gtest/gtest.h>

namespace quarnel {
namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;

// Holds ParseIsoDate to ten characters of ASCII digits and hyphens that name a day which exists;
// the other rows give nullopt. 2028-02-29 passes as 2028 is a leap year, 2027-02-29 does not, and
// neither missing zeros nor one trailing letter are forgiven.
TEST(ParseIsoDate, TakesOnlyAValidDateWrittenInFull) {
    const struct {
        const char* text;
        std::optional<CalendarDate> date;
    } cases[] = {
        {"2027-01-04", CalendarDate{year(2027), month(1), day(4)}},
        {"2028-02-29", CalendarDate{year(2028), month(2), day(29)}},
        {"2027-02-29", std::nullopt},
        {"2027-13-01", std::nullopt},
        {"2027-1-4", std::nullopt},
        {"2027/01/04", std::nullopt},
        {"２０２７-01-04", std::nullopt},
        {"", std::nullopt},
        {"2027-01-04x", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseIsoDate(c.text), c.date) << c.text;
}

}  // namespace
}  // namespace quarnel
