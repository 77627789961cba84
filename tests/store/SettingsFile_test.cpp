// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/SettingsFile.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <random>

#include "support/FullDisk.h"
#include "support/ImmutableFile.h"
#include "support/TempFolder.h"

namespace quarnel::SettingsFile {
namespace {

using test::ReadFileBytes;
using test::TempFolder;
using test::WriteFileBytes;

std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

TEST(SettingsFile, AbsentReadsEmpty) {
    TempFolder folder;
    const auto ini = folder / "set.ini";
    EXPECT_EQ(ReadItem(ini, "考场设置", "第1考场"), "");
    ASSERT_TRUE(WriteItem(ini, "考场设置", "第1考场", "一(1)班,"));
    EXPECT_EQ(ReadItem(ini, "考场设置", "第2考场"), "");
    EXPECT_EQ(ReadItem(ini, "考场地点", "第1考场"), "");
    EXPECT_EQ(ReadItem(ini, "考场设置", ""), "");
}

TEST(SettingsFile, WritesReadBackAndReplace) {
    TempFolder folder;
    const auto ini = folder / "set.ini";
    ASSERT_TRUE(WriteItem(ini, "班级设置", "班级数", "12"));
    ASSERT_TRUE(WriteItem(ini, "考场设置", "第1考场", "一(1)班,"));
    ASSERT_TRUE(WriteItem(ini, "班级设置", "班级数", "3"));
    ASSERT_TRUE(WriteItem(ini, "班级设置", "Other", "x"));
    EXPECT_EQ(ReadItem(ini, "班级设置", "班级数"), "3");
    EXPECT_EQ(ReadItem(ini, "考场设置", "第1考场"), "一(1)班,");
    EXPECT_EQ(ReadItem(ini, "班级设置", "Other"), "x");
    EXPECT_EQ(ReadFileBytes(ini),
              "[\xB0\xE0\xBC\xB6\xC9\xE8\xD6\xC3]\r\n\xB0\xE0\xBC\xB6\xCA\xFD=3\r\nOther=x\r\n"
              "[\xBF\xBC\xB3\xA1\xC9\xE8\xD6\xC3]\r\n\xB5\xDA"
              "1\xBF\xBC\xB3\xA1=\xD2\xBB(1)\xB0\xE0,"
              "\r\n");
}

TEST(SettingsFile, EmptyValueIsStoredWithItsKeyLine) {
    TempFolder folder;
    const auto ini = folder / "set.ini";
    ASSERT_TRUE(WriteItem(ini, "监考设置", "第1考场老师", "张三,"));
    ASSERT_TRUE(WriteItem(ini, "监考设置", "第1考场老师", ""));
    EXPECT_EQ(ReadItem(ini, "监考设置", "第1考场老师"), "");
    EXPECT_NE(ReadFileBytes(ini).find("\xC0\xCF\xCA\xA6=\r\n"), std::string::npos);  // 老师=
}

TEST(SettingsFile, NamesCompareAsciiCaseInsensitively) {
    TempFolder folder;
    const auto ini = folder / "a.ini";
    ASSERT_TRUE(WriteItem(ini, "Room", "Key", "1"));
    ASSERT_TRUE(WriteItem(ini, "ROOM", "key", "2"));
    EXPECT_EQ(ReadItem(ini, "room", "KEY"), "2");
    EXPECT_EQ(ReadFileBytes(ini), "[Room]\r\nkey=2\r\n");
}

TEST(SettingsFile, ReadsFilesWrittenByWindowsTools) {
    TempFolder folder;
    const auto ini = folder / "jilu.ini";
    WriteFileBytes(ini,
                   "stray=before any section\r\n"
                   "; a comment\r\n"
                   "  [ \xB2\xD9\xD7\xF7\xBC\xC7\xC2\xBC ]  \r\n"  // [ 操作记录 ]
                   "no equals sign here\r\n"
                   "  Last Exam \t=  \xC6\xDA\xD6\xD0 \r\n"  // 期中
                   "A=first\r\n"
                   "a=second\r\n"
                   "[\xB2\xD9\xD7\xF7\xBC\xC7\xC2\xBC]\r\n"
                   "B=later section\r\n"
                   "[x]\n"
                   "k=lf only\r"
                   "m=cr only");
    EXPECT_EQ(ReadItem(ini, "操作记录", "last exam"), "期中");
    EXPECT_EQ(ReadItem(ini, "操作记录", "a"), "first");
    EXPECT_EQ(ReadItem(ini, "操作记录", "B"), "");  // the first matching section wins
    EXPECT_EQ(ReadItem(ini, "操作记录", "stray"), "");
    EXPECT_EQ(ReadItem(ini, "x", "k"), "lf only");
    EXPECT_EQ(ReadItem(ini, "x", "m"), "cr only");
}

TEST(SettingsFile, BrokenFilesStillRead) {
    TempFolder folder;
    const auto ini = folder / "set.ini";
    using namespace std::string_literals;
    WriteFileBytes(ini,
                   "[s]\r\nbad=\xFF\xFF\xB0\r\n[unclosed\r\n\0=\0\r\n=v\r\nk=\xB0\xE0\r\n"
                   "[s2]\r\nk=2"s);
    EXPECT_EQ(ReadItem(ini, "s", "k"), "班");
    EXPECT_EQ(ReadItem(ini, "s", "bad"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(ReadItem(ini, "s2", "k"), "2");
    ASSERT_TRUE(WriteItem(ini, "s2", "j", "3"));
    EXPECT_EQ(ReadItem(ini, "s2", "j"), "3");
    EXPECT_EQ(ReadItem(ini, "s", "k"), "班");
}

TEST(SettingsFile, WritingKeepsTheRestOfTheFile) {
    TempFolder folder;
    const auto ini = folder / "set.ini";
    const std::string before =
        "; kept\r\n[a]\r\nx = 1 \r\n\r\n[b]\r\ny=2\r\n\r\n[c]\r\nz=\xB0\xE0\r\n";
    WriteFileBytes(ini, before);
    ASSERT_TRUE(WriteItem(ini, "a", "new", "n"));
    ASSERT_TRUE(WriteItem(ini, "b", "Y", "3"));
    ASSERT_TRUE(WriteItem(ini, "d", "w", "4"));
    EXPECT_EQ(ReadFileBytes(ini),
              "; kept\r\n[a]\r\nx = 1 \r\nnew=n\r\n\r\n[b]\r\nY=3\r\n\r\n[c]\r\nz=\xB0\xE0\r\n"
              "[d]\r\nw=4\r\n");
}

TEST(SettingsFile, LastLineWithoutBreakAndUnixLineBreaks) {
    TempFolder folder;
    const auto ini = folder / "set.ini";
    WriteFileBytes(ini, "[a]\nx=1");
    ASSERT_TRUE(WriteItem(ini, "a", "y", "2"));
    EXPECT_EQ(ReadFileBytes(ini), "[a]\nx=1\ny=2\n");
}

TEST(SettingsFile, LongValuesReadBackWhole) {
    TempFolder folder;
    const auto ini = folder / "jilu.ini";
    std::string classes;
    for (int grade = 1; grade <= 9; ++grade) {
        for (int n = 1; n <= 25; ++n) {
            classes += std::to_string(grade) + "年级(" + std::to_string(n) + ")班,";
        }
    }
    ASSERT_GT(classes.size(), 2000u);
    ASSERT_TRUE(WriteItem(ini, "期中", "班级组成", classes));
    EXPECT_EQ(ReadItem(ini, "期中", "班级组成"), classes);
}

TEST(SettingsFile, RefusesTextThatCannotStandOnOneLine) {
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"s", "k", "a\r\nb"}, {"s", "k", "a\nb"}, {"s", "k", "a\rb"}, {"s]", "k", "v"},
        {"a\nb", "k", "v"},   {"s", "k=1", "v"},  {"s", "a\nb", "v"}, {"s", "[k]", "v"},
        {"s", "", "v"},       {"s", "  ", "v"},   {"s", "k", "😀"},    {"😀", "k", "v"},
    };
    TempFolder folder;
    const auto ini = folder / "set.ini";
    ASSERT_TRUE(WriteItem(ini, "s", "k", "old"));
    const std::string before = ReadFileBytes(ini);
    for (const auto& c : cases) {
        EXPECT_FALSE(WriteItem(ini, c.section, c.key, c.value)) << c.section << "/" << c.key;
        EXPECT_EQ(ReadFileBytes(ini), before) << c.section << "/" << c.key;
    }
}

TEST(SettingsFile, WriteIntoAMissingFolderStoresNothing) {
    TempFolder folder;
    const auto ini = folder / "期中" / "set.ini";
    EXPECT_FALSE(WriteItem(ini, "班级设置", "班级数", "3"));
    EXPECT_FALSE(std::filesystem::exists(folder / "期中"));
    EXPECT_EQ(ReadItem(ini, "班级设置", "班级数"), "");
}

TEST(SettingsFile, WritesLeaveNoTemporaryFileBehind) {
    TempFolder folder;
    const auto ini = folder / "set.ini";
    for (const char* key : {"k0", "k1", "k2"}) ASSERT_TRUE(WriteItem(ini, "s", key, "v"));
    ASSERT_TRUE(RemoveSection(ini, "s"));
    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"set.ini"});
}

TEST(SettingsFile, AnUnreadableFileIsNeverReplaced) {
    TempFolder folder;
    const auto ini = folder / "set.ini";
    std::filesystem::create_directories(ini / "inside");
    EXPECT_FALSE(WriteItem(ini, "s", "k", "v"));
    EXPECT_FALSE(RemoveSection(ini, "s"));
    EXPECT_TRUE(std::filesystem::is_directory(ini / "inside"));
    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"set.ini"});
}

// A refused write keeps the cause the system gave, so that the operator is told it; a refusal
// that no system call made (an entry that cannot be stored, a missing folder) names none. The
// file is as it was in every case.
TEST(SettingsFile, AFailedWriteKeepsItsCause) {
    struct Case {
        const char* name;
        const char* section;
        bool fullDisk;
        bool immutable;
        bool intoMissingFolder;
        const char* cause;
    };
    const Case cases[] = {
        {"full disk", "班级设置", true, false, false, "磁盘已满"},
        {"read-only file", "班级设置", false, true, false, "文件只读"},
        {"unstorable section", "a]b", false, false, false, ""},
        {"missing folder", "班级设置", false, false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto ini = c.intoMissingFolder ? folder / "gone" / "set.ini" : folder / "set.ini";
        const std::string before = "[班级设置]\r\n班级数=2\r\n" + std::string(64, ';') + "\r\n";
        if (!c.intoMissingFolder) WriteFileBytes(ini, before);
        Changes changes;
        changes.Set(c.section, "班级数", "3");
        WriteResult result = WriteResult::Written();
        {
            std::optional<test::ImmutableFile> locked;
            if (c.immutable) locked.emplace(ini);
            if (locked && !locked->Set()) GTEST_SKIP() << "the immutable flag cannot be set here";
            std::optional<test::FullDisk> full;
            if (c.fullDisk) full.emplace();
            result = Apply(ini, changes);
        }
        EXPECT_FALSE(result.written);
        EXPECT_EQ(WriteCauseText(result), c.cause);
        if (c.intoMissingFolder) {
            EXPECT_FALSE(std::filesystem::exists(ini));
        } else {
            EXPECT_EQ(ReadFileBytes(ini), before);
            EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"set.ini"});
        }
    }
}

TEST(SettingsFile, RemoveSection) {
    TempFolder folder;
    const auto ini = folder / "set.ini";
    WriteFileBytes(ini,
                   "[keep]\r\na=1\r\n[\xBC\xE0\xBF\xBC\xC9\xE8\xD6\xC3]\r\nx=1\r\n\r\n"
                   "[keep2]\r\nb=2\r\n[\xBC\xE0\xBF\xBC\xC9\xE8\xD6\xC3]\r\nx=2\r\n");
    ASSERT_TRUE(RemoveSection(ini, "监考设置"));
    EXPECT_EQ(ReadItem(ini, "监考设置", "x"), "");
    EXPECT_EQ(ReadFileBytes(ini), "[keep]\r\na=1\r\n[keep2]\r\nb=2\r\n");
    EXPECT_TRUE(RemoveSection(ini, "absent"));
    EXPECT_EQ(ReadFileBytes(ini), "[keep]\r\na=1\r\n[keep2]\r\nb=2\r\n");
    EXPECT_TRUE(RemoveSection(folder / "none.ini", "s"));
    EXPECT_FALSE(std::filesystem::exists(folder / "none.ini"));
}

}  // namespace
}  // namespace quarnel::SettingsFile

namespace quarnel::SettingsFile {
namespace {

// One change of many edits leaves the file exactly as the same edits one after the other do, on
// files with duplicate sections, keys in other cases, blank lines, LF breaks and a last line
// without a break.
TEST(SettingsFile, OneChangeEqualsItsEditsOneByOne) {
    const std::string starts[] = {
        "",
        "[考场设置]\r\n第1考场=一(1)班,\r\n\r\n[考场分配]\r\n一(1)班=第1考场|1-3,\r\n",
        "[Rooms]\nA=1\n\n\n[rooms]\nA=2\n[其他]\nx=y",
        "; comment\r\n[考场设置]\r\n第2考场=\r\n第2考场=dup\r\n[监考设置]",
    };
    const char* const sections[] = {"考场设置", "考场分配", "ROOMS", "新节", "监考设置"};
    const char* const keys[] = {"第1考场", "第2考场", "a", "A", "一(1)班", "新键"};
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        const std::string& start = starts[round % std::size(starts)];
        Changes changes;
        const int edits = 1 + static_cast<int>(random() % 12);
        for (int e = 0; e < edits; ++e) {
            const char* section = sections[random() % std::size(sections)];
            if (random() % 6 == 0) {
                changes.RemoveSection(section);
            } else {
                changes.Set(section, keys[random() % std::size(keys)],
                            "值" + std::to_string(random() % 5));
            }
        }
        TempFolder folder;
        const auto together = folder / "together.ini";
        const auto apart = folder / "apart.ini";
        WriteFileBytes(together, start);
        WriteFileBytes(apart, start);
        ASSERT_TRUE(Apply(together, changes));
        for (const Changes::Edit& edit : changes.Edits()) {
            if (edit.kind == Changes::Edit::Kind::Set) {
                ASSERT_TRUE(WriteItem(apart, edit.section, edit.key, edit.value));
            } else {
                ASSERT_TRUE(RemoveSection(apart, edit.section));
            }
        }
        EXPECT_EQ(ReadFileBytes(together), ReadFileBytes(apart));
    }
}

}  // namespace
}  // namespace quarnel::SettingsFile
