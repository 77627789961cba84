// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/Gbk.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <random>

namespace quarnel {
namespace {

TEST(Gbk, ConvertsBothWays) {
    EXPECT_EQ(Utf8ToGbk("一(3)班"), std::optional<std::string>("\xD2\xBB(3)\xB0\xE0"));
    EXPECT_EQ(GbkToUtf8("\xD2\xBB(3)\xB0\xE0"), std::optional<std::string>("一(3)班"));
    EXPECT_EQ(Utf8ToGbk(""), std::optional<std::string>(""));
    const std::string longText(20000, 'a');
    EXPECT_EQ(GbkToUtf8(*Utf8ToGbk(longText + "班")), longText + "班");
}

TEST(Gbk, RefusesWhatItCannotConvert) {
    EXPECT_EQ(Utf8ToGbk("班\xF0\x9F\x98\x80"), std::nullopt);  // an emoji is outside GBK
    EXPECT_EQ(Utf8ToGbk("\xFF"), std::nullopt);                // not UTF-8
    EXPECT_EQ(GbkToUtf8("\xB0"), std::nullopt);                // a lead byte without trail
}

TEST(Gbk, LenientReadingKeepsWhatIsReadable) {
    EXPECT_EQ(GbkToUtf8Lenient("a\xFF\xB0\xE0"), "a\xEF\xBF\xBD班");
    EXPECT_EQ(GbkToUtf8Lenient("\xB0\xE0\xB0"), "班\xEF\xBF\xBD");
}

TEST(Gbk, CharLengthSplitsAsTheConversionDoes) {
    const struct {
        const char* bytes;
        std::size_t at;
        std::size_t length;
    } cases[] = {
        {"A", 0, 1},        {"\xB0\xE0", 0, 2}, {"a\xB0\xE0", 1, 2},  // 班
        {"\xB0\x5D", 0, 2}, {"\xB0\x41", 0, 2},                       // trail "]", trail "A"
        {"\xA1\x5D", 0, 1}, {"\xA1\x41", 0, 1},                       // pairs GBK leaves unused
        {"\xB0", 0, 1},     {"\xB0 ", 0, 1},    {"\xB0\x7F", 0, 1},
        {"\x80\x41", 0, 1}, {"\xFF\xE0", 0, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GbkCharLength(c.bytes, c.at), c.length) << testing::PrintToString(c.bytes);
    }
}

// The reading straight from iconv, one call over the whole text, skipping a byte at each stop.
std::optional<std::string> ByIconv(std::string_view gbk, bool lenient) {
    const iconv_t cd = iconv_open("UTF-8", "GBK");
    std::string utf8;
    char* in = const_cast<char*>(gbk.data());
    std::size_t inLeft = gbk.size();
    bool whole = true;
    while (inLeft > 0) {
        char buffer[256];
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t result = iconv(cd, &in, &inLeft, &out, &outLeft);
        utf8.append(buffer, out);
        if (result != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
        whole = false;
        utf8.append("\xEF\xBF\xBD");
        ++in;
        --inLeft;
    }
    iconv_close(cd);
    if (!whole && !lenient) return std::nullopt;
    return utf8;
}

TEST(Gbk, ReadsEveryByteAsIconvDoes) {
    std::vector<std::string> texts;
    for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
        texts.emplace_back(1, static_cast<char>(lead));
        for (unsigned trail = 0; trail <= 0xFF; ++trail) {
            texts.push_back({static_cast<char>(lead), static_cast<char>(trail), 'x'});
        }
    }
    std::mt19937 random(936);
    for (int i = 0; i < 2000; ++i) {
        std::string text;
        for (int n = static_cast<int>(random() % 40); n > 0; --n) {
            text.push_back(static_cast<char>(random() % 3 == 0 ? random() % 0x80 : random()));
        }
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        ASSERT_EQ(GbkToUtf8Lenient(text), ByIconv(text, true)) << testing::PrintToString(text);
        ASSERT_EQ(GbkToUtf8(text), ByIconv(text, false)) << testing::PrintToString(text);
    }
}

}  // namespace
}  // namespace quarnel
