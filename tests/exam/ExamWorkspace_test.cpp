// SPDX-License-Identifier: GPL-3.0-or-later
#include "exam/ExamWorkspace.h"

#include <gtest/gtest.h>

#include <map>

#include "store/SettingsFile.h"
#include "support/TempFolder.h"

namespace quarnel::ExamWorkspace {
namespace {

using test::ReadFileBytes;
using test::TempFolder;
using test::WriteFileBytes;

// Every file under root with its bytes.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        files[entry.path().string()] = entry.is_regular_file() ? ReadFileBytes(entry.path()) : "/";
    }
    return files;
}

TEST(ExamWorkspace, ChecksExamNames) {
    // The refusal names what was found: the first character that cannot be used, or the rule.
    const struct {
        const char* name;
        NameCheck check;
        const char* refusal;  // before ",请修改考试名称!"
    } cases[] = {
        {"", NameCheck::Empty, nullptr},
        {"期中", NameCheck::Usable, nullptr},
        {"2024 期末 (高一)", NameCheck::Usable, nullptr},
        {"...", NameCheck::Usable, nullptr},
        {".", NameCheck::Unusable, "考试名称不能是\".\"或\"..\""},
        {"..", NameCheck::Unusable, "考试名称不能是\".\"或\"..\""},
        {"../x", NameCheck::Unusable, "考试名称中不能含有\"/\""},
        {"a/b", NameCheck::Unusable, "考试名称中不能含有\"/\""},
        {"a\\b", NameCheck::Unusable, "考试名称中不能含有\"\\\""},
        {"[x]", NameCheck::Unusable, "考试名称中不能含有\"[\""},
        {"a]", NameCheck::Unusable, "考试名称中不能含有\"]\""},
        {"a\nb", NameCheck::Unusable, "考试名称中不能含有换行"},
        {"a\rb", NameCheck::Unusable, "考试名称中不能含有换行"},
        {"a\tb", NameCheck::Unusable, "考试名称中不能含有制表符等控制字符"},
        {"a\x7F", NameCheck::Unusable, "考试名称中不能含有制表符等控制字符"},
        // Outside GBK: no settings file can hold it.
        {"期中😀", NameCheck::Unusable, "考试名称中的\"😀\"不是GBK中的字符(如表情符号),不能使用"},
        // The section drops the blanks: 期中's section.
        {" 期中", NameCheck::Unusable, "考试名称不能以空格开头或结尾"},
        {"期中 ", NameCheck::Unusable, "考试名称不能以空格开头或结尾"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CheckExamName(c.name), c.check);
        const Outcome usable = CheckUsableName(c.name);
        EXPECT_EQ(usable.ok, c.refusal == nullptr);
        EXPECT_EQ(usable.message,
                  c.refusal != nullptr ? std::string(c.refusal) + ",请修改考试名称!" : "");
    }
    EXPECT_EQ(CheckExamName(std::string_view("a\0b", 3)), NameCheck::Unusable);
}

TEST(ExamWorkspace, Paths) {
    const std::filesystem::path program = "/opt/quarnel";
    EXPECT_EQ(JiluIni(program), "/opt/quarnel/jilu.ini");
    EXPECT_EQ(TemplateFile(program), "/opt/quarnel/名册模板.xls");
    EXPECT_EQ(Folder(program, "期中"), "/opt/quarnel/期中");
    EXPECT_EQ(SetIni(program, "期中"), "/opt/quarnel/期中/set.ini");
    EXPECT_EQ(RosterDatabase(program, "期中"), "/opt/quarnel/期中/mingce.mdb");
    EXPECT_EQ(Folder(program, "../x"), std::filesystem::path());
    EXPECT_EQ(SetIni(program, ""), std::filesystem::path());
    EXPECT_EQ(RosterDatabase(program, ".."), std::filesystem::path());
}

TEST(ExamWorkspace, ExamsKeepSeparateSettings) {
    TempFolder program;
    std::filesystem::create_directory(program / "期中");
    std::filesystem::create_directory(program / "期末");
    EXPECT_TRUE(WriteSetting(program.path(), "期中", "班级设置", "班级数", "3"));
    EXPECT_TRUE(WriteSetting(program.path(), "期末", "班级设置", "班级数", "5"));
    EXPECT_TRUE(WriteExamRecord(program.path(), "期中", "班级组成", "一(1)班,"));
    EXPECT_TRUE(WriteExamRecord(program.path(), "期末", "班级组成", "二(1)班,"));
    EXPECT_EQ(ReadSetting(program.path(), "期中", "班级设置", "班级数"), "3");
    EXPECT_EQ(ReadSetting(program.path(), "期末", "班级设置", "班级数"), "5");
    EXPECT_EQ(ReadExamRecord(program.path(), "期中", "班级组成"), "一(1)班,");
    EXPECT_EQ(ReadExamRecord(program.path(), "期末", "班级组成"), "二(1)班,");
    EXPECT_EQ(SettingsFile::ReadItem(program / "jilu.ini", "期末", "班级组成"), "二(1)班,");

    EXPECT_TRUE(RemoveSettingsSection(program.path(), "期中", "班级设置"));
    EXPECT_EQ(ReadSetting(program.path(), "期中", "班级设置", "班级数"), "");
    EXPECT_EQ(ReadSetting(program.path(), "期末", "班级设置", "班级数"), "5");
}

TEST(ExamWorkspace, NoWorkspaceBeforeTheImport) {
    TempFolder program;
    EXPECT_FALSE(WriteSetting(program.path(), "期中", "班级设置", "班级数", "3"));
    EXPECT_FALSE(std::filesystem::exists(program / "期中"));
    EXPECT_EQ(ReadSetting(program.path(), "期中", "班级设置", "班级数"), "");
}

TEST(ExamWorkspace, RefusedNamesTouchNothing) {
    TempFolder root;
    const auto program = root / "program";
    std::filesystem::create_directories(program / "a");
    std::filesystem::create_directories(root / "x");
    WriteFileBytes(root / "x" / "set.ini", "[s]\r\nk=outside\r\n");
    WriteFileBytes(program / "set.ini", "[s]\r\nk=program\r\n");
    WriteFileBytes(program / "jilu.ini", "[s]\r\nk=jilu\r\n");
    const auto before = Snapshot(root.path());
    for (const char* exam : {"../x", "a/b", "a\\b", "[x]", "a\nb", ".", "..", "", "s]\r\n[t"}) {
        EXPECT_FALSE(WriteSetting(program, exam, "s", "k", "changed"));
        EXPECT_FALSE(WriteSetting(program, exam, "new", "k", "v"));
        EXPECT_FALSE(RemoveSettingsSection(program, exam, "s"));
        EXPECT_FALSE(WriteExamRecord(program, exam, "k", "changed"));
        EXPECT_EQ(ReadSetting(program, exam, "s", "k"), "") << exam;
        EXPECT_EQ(ReadExamRecord(program, exam, "k"), "") << exam;
        EXPECT_EQ(Snapshot(root.path()), before) << exam;
    }
}

}  // namespace
}  // namespace quarnel::ExamWorkspace
