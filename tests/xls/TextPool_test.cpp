// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the workbook model: each distinct text once under one number, every length kept
// as given, numbers and texts unchanged while the pool grows.
#include "xls/TextPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "xls/Workbook.h"

namespace quarnel {
namespace {

TEST(TextPool, HoldsTextsOfEveryLengthAsGivenUnderOneNumberEach) {
    // Texts, formats and column of a cell in 8 bytes.
    static_assert(sizeof(Cell) == 8);
    const std::vector<std::string> texts = {
        "一",
        std::string(15, 'x'),
        std::string(16, 'y'),
        "第\r\n12\r\n考\r\n场\r\n01",
        "第\r\n12\r\n考\r\n场\r\n0",  // a prefix of the one before
        std::string(1, '\0'),
        std::string(32767, 'z')};
    TextPool pool;
    EXPECT_EQ(TextPool::kEmpty, pool.Intern(""));
    EXPECT_EQ("", pool.Text(TextPool::kEmpty));
    std::vector<std::uint32_t> ids;
    for (const std::string& text : texts) ids.push_back(pool.Intern(text).value());
    EXPECT_EQ(texts.size() + 1, pool.Count());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(TextPool::kEmpty, ids[i]);
        EXPECT_EQ(texts[i], pool.Text(ids[i]));
        EXPECT_EQ(ids[i], pool.Intern(std::string(texts[i])));  // an equal text, not the same
    }
    EXPECT_EQ(texts.size() + 1, pool.Count());
}

TEST(TextPool, KeepsNumbersAndTextsWhileItGrows) {
    // Far more texts than the first table holds, each met again after the table grew.
    TextPool pool;
    std::vector<std::string> texts;
    std::vector<std::uint32_t> ids;
    for (int i = 0; i < 20000; ++i) {
        texts.push_back("学生" + std::to_string(i));
        ids.push_back(pool.Intern(texts.back()).value());
        if (i % 7 == 0) {
            EXPECT_EQ(ids[i / 2], pool.Intern(texts[i / 2]));
        }
    }
    EXPECT_EQ(texts.size() + 1, pool.Count());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(i + 1, ids[i]);  // numbered in order of arrival
        EXPECT_EQ(texts[i], pool.Text(ids[i]));
    }
}

}  // namespace
}  // namespace quarnel
