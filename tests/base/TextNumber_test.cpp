// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/TextNumber.h"

#include <gtest/gtest.h>

#include <limits>

namespace quarnel {
namespace {

TEST(TextToInteger, TakesTheLeadingDecimalNumber) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    const struct {
        const char* text;
        std::int64_t value;
    } cases[] = {
        {"", 0},      {"abc", 0}, {"12", 12}, {"  7", 7},
        {"\t-3", -3}, {"+5", 5},  {"03", 3},  {"12abc", 12},
        {"1 2", 1},   {"-", 0},   {"班3", 0}, {"99999999999999999999", kMax},
    };
    for (const auto& c : cases) EXPECT_EQ(TextToInteger(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace quarnel
