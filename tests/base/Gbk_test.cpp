#include "base/Gbk.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace quarnel
