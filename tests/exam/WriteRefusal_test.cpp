// SPDX-License-Identifier: GPL-3.0-or-later
// A settings file that refuses to be written fails the operation that writes it: the operation
// says so, and the exam (settings and roster alike) is left as it was, so that doing it again
// once the file can be written gives the right result instead of a doubled one.
#include <gtest/gtest.h>

#include <filesystem>

#include "exam/AssignRange.h"
#include "exam/ExamTexts.h"
#include "exam/ExamWorkspace.h"
#include "exam/Invigilation.h"
#include "roster/RosterImport.h"
#include "support/ExamSession.h"
#include "support/FullDisk.h"
#include "support/SheetRows.h"

namespace quarnel::test {
namespace {

namespace fs = std::filesystem;

// Replaces the file by a folder of its name: neither read nor replaced, even for root.
void RefuseWrites(const fs::path& file) {
    fs::remove(file);
    fs::create_directory(file);
}

TEST(WriteRefusal, ImportWhoseClassListCannotBeStoredKeepsNoStudent) {
    ExamSession s;
    Exam& exam = s.Seed(MakeClass(1, 1, 2), 0);
    const fs::path roster = s.folder / "名册.xls";
    WriteSheetRows(roster, 1,
                   {{"年级", "班号", "姓名", "座号", "考号"},
                    {"二", "1", "甲", "", "1"},
                    {"二", "1", "乙", "", "2"}});
    const fs::path jilu = ExamWorkspace::JiluIni(s.folder.path());
    const std::string jiluBytes = ReadFileBytes(jilu);
    RefuseWrites(jilu);

    ASSERT_TRUE(PrepareRosterImport(exam).ok);
    const RosterImported refused = ImportRoster(exam, roster);
    EXPECT_FALSE(refused.outcome.ok);
    EXPECT_NE(refused.outcome.message.find("jilu.ini"), std::string::npos);
    EXPECT_EQ(refused.studentCount, 2);
    EXPECT_EQ(ReadRoster(s.folder.path(), s.name).size(), 2u);

    fs::remove(jilu);
    WriteFileBytes(jilu, jiluBytes);
    const RosterImported imported = ImportRoster(s.Reopen(), roster);
    EXPECT_TRUE(imported.outcome.ok);
    EXPECT_EQ(imported.studentCount, 4);
    EXPECT_EQ(s.exam().Classes(), (std::vector<std::string>{"一(1)班", "二(1)班"}));
}

TEST(WriteRefusal, SettingsThatCannotBeStoredRefuseTheOperation) {
    ExamSession s;
    Exam& exam = s.Seed(MakeClass(1, 1, 10), 2);
    const std::string before = s.SetIniBytes();
    const std::string fullDisk =
        "无法保存文件" + exam.SetIni().string() + ",磁盘已满!本次操作没有保存.";
    const FullDisk full;

    const RangePlaced placed = AssignRange(exam, {"第1考场", "一(1)班", "一(1)班", "1", "10"});
    EXPECT_FALSE(placed.outcome.ok);
    EXPECT_EQ(placed.outcome.message, fullDisk);
    EXPECT_EQ(s.Rooms(1, 1), RoomsOf(10, {}));

    const Outcome set = SetInvigilation(exam, "第1考场", "张老师", "", "一(1)班");
    EXPECT_FALSE(set.ok);
    EXPECT_EQ(set.message, fullDisk);
    EXPECT_EQ(s.SetIniBytes(), before);
}

}  // namespace
}  // namespace quarnel::test
