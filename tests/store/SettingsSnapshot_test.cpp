// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/SettingsSnapshot.h"

#include <gtest/gtest.h>

#include "store/SettingsFile.h"
#include "support/TempFolder.h"

namespace quarnel::SettingsFile {
namespace {

using test::TempFolder;
using test::WriteFileBytes;

// GBK whose trail bytes look like ASCII ("]", "A"), pairs GBK leaves unused, bytes that are not
// GBK, duplicate sections, lines that mean nothing and every kind of line break.
const std::string kTrickyFile =
    "stray=before any section\r\n"
    "[Room]\r\n"
    "  Key \t=  v1 \r\n"
    "key=second\r\n"
    "[unclosed\r\n"
    "after=still in Room\r\n"
    "no equals sign\r\n"
    "[room]\r\n"
    "late=later duplicate\r\n"
    "[\xB0\x5D]\n"  // [癩]: the trail byte of 癩 is "]"
    "x=trail bracket\n"
    "[\xB0\x5D\r"  // "[癩": no "]" of its own, so no section header
    "y=still\r"
    "[x\xA1]\r\n"          // an unused pair: "]" stands alone, the name is "x\uFFFD"
    "\xA1\x41=unused\r\n"  // name "\uFFFDA"
    "\xB0\x41=gu\r\n"      // 癆, trail "A"
    "bad=\xFF\xB0\r\n"
    "=no name\r\n"
    "[s2]\r\n"
    "k=\xB0\xE0";  // 班, the last line without a break

TEST(SettingsSnapshot, ReadsAsReadItemDoes) {
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"Room", "key", "v1"},
        {" ROOM ", "\tKEY ", "v1"},
        {"Room", "after", "still in Room"},
        {"Room", "late", ""},
        {"Room", "stray", ""},
        {"Room", "no equals sign", ""},
        {"癩", "x", "trail bracket"},
        {"癩", "y", "still"},
        {"x\xEF\xBF\xBD",
         "\xEF\xBF\xBD"
         "A",
         "unused"},
        {"x\xEF\xBF\xBD", "A", ""},
        {"x\xEF\xBF\xBD", "癆", "gu"},
        {"x\xEF\xBF\xBD", "癮", ""},  // 癮 is 癆 with trail "a"
        {"x\xEF\xBF\xBD", "bad", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"x\xEF\xBF\xBD", "", ""},
        {"x", "bad", ""},
        {"s2", "k", "班"},
        {"s2", "K ", "班"},
        {"absent", "k", ""},
    };
    TempFolder folder;
    const auto ini = folder / "set.ini";
    WriteFileBytes(ini, kTrickyFile);
    const Snapshot snapshot(ini);
    for (const auto& c : cases) {
        EXPECT_EQ(ReadItem(ini, c.section, c.key), c.value) << c.section << "/" << c.key;
        EXPECT_EQ(snapshot.Read(c.section, c.key), c.value) << c.section << "/" << c.key;
    }
}

TEST(SettingsSnapshot, AbsentOrUnreadableFileReadsEmpty) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "dir.ini");
    for (const auto& file : {folder / "absent.ini", folder / "dir.ini"}) {
        EXPECT_EQ(Snapshot(file).Read("s", "k"), "");
    }
    EXPECT_EQ(Snapshot().Read("s", "k"), "");
}

}  // namespace
}  // namespace quarnel::SettingsFile
