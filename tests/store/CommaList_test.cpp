// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/CommaList.h"

#include <gtest/gtest.h>

namespace quarnel::CommaList {
namespace {

using Entries_t = std::vector<std::string>;

TEST(CommaList, ContainsFindsWholeEntriesOnly) {
    EXPECT_FALSE(Contains("一(13)班,", "一(3)班"));
    EXPECT_TRUE(Contains("一(1)班,一(3)班,", "一(3)班"));
    EXPECT_FALSE(Contains("一(13)班,", "3)班"));   // the end of a longer entry is none
    EXPECT_FALSE(Contains("10(1)班,", "0(1)班"));  // nor is a grade 0 inside grade 10
    EXPECT_TRUE(Contains("10(1)班,0(1)班,", "0(1)班"));
    EXPECT_TRUE(Contains("一(3)班", "一(3)班"));  // a last entry without its comma
    EXPECT_FALSE(Contains("", "一(3)班"));
}

TEST(CommaList, AppendAndRemove) {
    EXPECT_EQ(Append("", "一(1)班"), "一(1)班,");
    EXPECT_EQ(Append("一(1)班,", "二(2)班"), "一(1)班,二(2)班,");
    EXPECT_EQ(Remove("一(1)班,一(3)班,", "一(1)班"), "一(3)班,");
    EXPECT_EQ(Remove("a,b,a,", "a"), "b,");
    EXPECT_EQ(Remove("一(13)班,", "一(3)班"), "一(13)班,");
    EXPECT_EQ(Remove("10(1)班,0(1)班,", "0(1)班"), "10(1)班,");
    EXPECT_EQ(Remove("", "a"), "");
}

TEST(CommaList, Entries) {
    EXPECT_EQ(Entries(""), Entries_t{});
    EXPECT_EQ(Entries("一(1)班,"), Entries_t{"一(1)班"});
    EXPECT_EQ(Entries("a,b,"), (Entries_t{"a", "b"}));
    EXPECT_EQ(Entries("a,b"), (Entries_t{"a", "b"}));  // a last piece without its comma is kept
    EXPECT_EQ(Entries("a,,b,"), (Entries_t{"a", "", "b"}));
}

}  // namespace
}  // namespace quarnel::CommaList
