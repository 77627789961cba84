// SPDX-License-Identifier: GPL-3.0-or-later
// The exams of a program folder from the command line: listed with their head counts, removed into
// 已删除 only when --yes confirms it, and checked before printing.
#include <gtest/gtest.h>

#include "cli/CliSession.h"
#include "exam/ExamTexts.h"
#include "store/SettingsFile.h"
#include "support/ExamFixture.h"

namespace quarnel::test {
namespace {

namespace fs = std::filesystem;

class CliExams : public ::testing::Test, public CliSession {
  protected:
    fs::path Folder(std::string_view exam) const {
        return ExamWorkspace::Folder(programFolder.path(), exam);
    }
    std::string JiluItem(std::string_view section, std::string_view key) const {
        return SettingsFile::ReadItem(ExamWorkspace::JiluIni(programFolder.path()), section, key);
    }
};

TEST_F(CliExams, ListsEveryExamWithItsHeadCountByName) {
    ExpectDone({"exams"}, "");
    SeedExam(programFolder.path(), "期中", MakeClass(1, 1, 6));
    SeedExam(programFolder.path(), "2026期末",
             Interleaved({MakeClass(1, 1, 3), MakeClass(2, 1, 4)}));
    fs::create_directories(programFolder / "不是考试");
    fs::create_directories(programFolder / "已删除" / "旧考试");
    ExpectDone({"exams"}, "2026期末  7人\n期中  6人\n");
}

TEST_F(CliExams, RemovingNeedsYesAndMovesTheFolderIntoTheRemovedFolder) {
    SeedExam(programFolder.path(), "期中", MakeClass(1, 1, 6));
    const auto before = SnapshotTree(programFolder.path());
    ExpectRefused({"remove-exam", "期中"},
                  "确定要删除考试期中吗?该考试有6名学生,其名册、考场和监考设置将移到程序文件夹的"
                  "已删除文件夹中.确认删除请加 --yes.");
    EXPECT_TRUE(SnapshotTree(programFolder.path()) == before);
    ExpectRefused({"remove-exam", "期末", "--yes"}, "程序文件夹中没有考试期末!");

    ExpectDone({"remove-exam", "期中", "--yes"}, "已删除考试期中,文件夹已移到已删除/期中\n");
    EXPECT_FALSE(fs::exists(Folder("期中")));
    EXPECT_TRUE(fs::is_regular_file(programFolder / "已删除" / "期中" / "mingce.mdb"));
    EXPECT_EQ(JiluItem("期中", exam::kClassComposition), "");
    EXPECT_EQ(JiluItem(exam::kOperationRecord, exam::kLastExam), "");
    ExpectDone({"exams"}, "");

    // An exam of the same name made again starts afresh and is removed beside the first.
    const std::string roster = WriteSmallRoster("名册.xls");
    ExpectDone({"import", "期中", roster}, "导入完毕!\n全校共有学生 11 人\n");
    EXPECT_EQ(JiluItem("期中", exam::kClassComposition), "一(1)班,一(2)班,二(1)班,");
    ExpectDone({"remove-exam", "期中", "--yes"}, "已删除考试期中,文件夹已移到已删除/期中(2)\n");
    EXPECT_TRUE(fs::is_regular_file(programFolder / "已删除" / "期中(2)" / "mingce.mdb"));
}

TEST_F(CliExams, RemovingKeepsAnotherExamAsTheLastOne) {
    SeedExam(programFolder.path(), "期中", MakeClass(1, 1, 2));
    SeedExam(programFolder.path(), "期末", MakeClass(1, 1, 2));  // the last exam now
    ExpectDone({"remove-exam", "期中", "--yes"}, "已删除考试期中,文件夹已移到已删除/期中\n");
    EXPECT_EQ(JiluItem(exam::kOperationRecord, exam::kLastExam), "期末");
    EXPECT_EQ(JiluItem("期末", exam::kClassComposition), "一(1)班,");
}

TEST_F(CliExams, CheckListsTheWarningsAndFailsOnlyWithSome) {
    std::vector<Student> first = MakeClass(1, 1, 4);
    std::vector<Student> second = MakeClass(1, 2, 3);
    for (Student& s : first) s.room = "第1考场";
    for (Student& s : second) s.room = "第2考场";
    SeedExam(programFolder.path(), "期中", Interleaved({first, second}));
    PlanRooms(programFolder.path(), "期中",
              {{"一(1)班,", "张老师,", "一(1)班"}, {"一(2)班,", "李老师,", "一(2)班"}},
              "一(1)班,一(2)班,");
    ExpectDone({"check", "期中"}, "没有发现问题\n");

    second[1].examNumber = first[2].examNumber;
    second[2].examNumber.clear();
    fs::remove_all(Folder("期中"));
    SeedExam(programFolder.path(), "期中", Interleaved({first, second}));
    PlanRooms(programFolder.path(), "期中",
              {{"一(1)班,", "张老师,", "一(1)班"},
               {"一(2)班,", "张老师,李老师,", "一(1)班"},
               {"", "", ""}},
              "一(1)班,一(2)班,");
    Expect({"check", "期中"}, 1,
           "考号" + first[2].examNumber +
               "重复: 一(1)班 学生3(第3人), 一(2)班 学生2(第2人)\n"
               "1名学生没有考号: 一(2)班 学生3(第3人)\n"
               "监考老师张老师同时监考第1考场和第2考场\n"
               "考场地点一(1)班同时用于第1考场和第2考场\n",
           "");
    ExpectRefused({"check", "期末"}, exam::kNoRoster);
}

}  // namespace
}  // namespace quarnel::test
