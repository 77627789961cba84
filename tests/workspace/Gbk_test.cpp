#include "workspace/Gbk.h"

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

}  // namespace
}  // namespace quarnel
