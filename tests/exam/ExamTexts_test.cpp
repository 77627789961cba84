// SPDX-License-Identifier: GPL-3.0-or-later
// Names in messages: all of them up to five, then the first five and how many there are.
#include "exam/ExamTexts.h"

#include <gtest/gtest.h>

namespace quarnel {
namespace {

TEST(ExamTexts, NamesForMessageNameUpToFive) {
    const std::vector<std::string> seven = {"一(1)班", "一(2)班", "一(3)班", "一(4)班",
                                            "一(5)班", "一(6)班", "一(7)班"};
    const struct {
        std::size_t count;
        const char* text;
    } cases[] = {
        {0, ""},
        {1, "一(1)班"},
        {2, "一(1)班,一(2)班"},
        {5, "一(1)班,一(2)班,一(3)班,一(4)班,一(5)班"},
        {6, "一(1)班,一(2)班,一(3)班,一(4)班,一(5)班等6个班级"},
        {7, "一(1)班,一(2)班,一(3)班,一(4)班,一(5)班等7个班级"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        const std::vector<std::string> names(seven.begin(),
                                             seven.begin() + static_cast<std::ptrdiff_t>(c.count));
        EXPECT_EQ(exam::NamesForMessage(names, "班级"), c.text);
    }
}

}  // namespace
}  // namespace quarnel
