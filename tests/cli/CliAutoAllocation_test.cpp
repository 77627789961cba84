// SPDX-License-Identifier: GPL-3.0-or-later
// auto and undo-auto through quarnel-cli: the dry run prints the plan and changes nothing (also
// beside the window), the run applies it, undo-auto gives set.ini back byte for byte when
// nothing was changed since, and bad
// options are refused with their message.
#include <gtest/gtest.h>

#include "base/ProgramFolderLock.h"
#include "cli/CliSession.h"
#include "cli/CommandLine.h"
#include "exam/AutoAllocationApply.h"
#include "exam/ExamTexts.h"
#include "support/ExamFixture.h"

namespace quarnel::test {
namespace {

const char* const kExam = "期中";

// The small roster's classes: 一(1)班 6, 一(2)班 3, 二(1)班 2, at 4 a room (sides of 2).
const std::string kPlan =
    "第1考场: 一(1)班 1-2, 一(2)班 1-2, 共4人\n"
    "第2考场: 一(1)班 3-4, 一(2)班 3-3, 共3人\n"
    "第3考场: 一(1)班 5-6, 共2人\n"
    "第4考场: 二(1)班 1-2, 共2人\n"
    "共使用考场4个,安排学生11人,空余座位5个,考场数为4\n";

class CliAutoAllocation : public ::testing::Test, public CliSession {
  protected:
    void SetUp() override {
        ExpectDone({"import", kExam, WriteSmallRoster("名册.xls")},
                   "导入完毕!\n全校共有学生 11 人\n");
    }
    std::string SetIni() const {
        return ReadFileBytes(ExamWorkspace::SetIni(programFolder.path(), kExam));
    }
};

TEST_F(CliAutoAllocation, DryRunPrintsThePlanAndTheRunAppliesItUntilUndone) {
    const auto before = SnapshotTree(programFolder.path());
    const std::string settingsBefore = SetIni();
    ExpectDone({"auto", kExam, "--per-room", "4", "--dry-run"}, kPlan);
    EXPECT_TRUE(SnapshotTree(programFolder.path()) == before);

    ExpectDone({"auto", kExam, "--dry-run", "--per-room", "4"}, kPlan);
    ExpectDone({"auto", kExam, "--per-room", "4"}, kPlan);
    EXPECT_EQ(Setting(kExam, "班级设置", "班级数"), "4");
    EXPECT_EQ(Setting(kExam, "已编排班级", "所有已编排班级"), "一(2)班,一(1)班,二(1)班,");
    EXPECT_EQ(RoomsOfClass(programFolder.path(), kExam, 1, 1),
              RoomsOf(6, {{1, 2, "第1考场"}, {3, 4, "第2考场"}, {5, 6, "第3考场"}}));
    ExpectRefused({"auto", kExam, "--per-room", "4"}, "没有待编排的班级!");

    ExpectDone({"undo-auto", kExam},
               "已撤销自动编排:第1考场,第2考场,第3考场,第4考场的安排已恢复,考场数为0,"
               "监考老师和考场地点已保留.\n");
    EXPECT_EQ(SetIni(), settingsBefore);
    EXPECT_EQ(RoomsOfClass(programFolder.path(), kExam, 1, 1), RoomsOf(6, {}));
    ExpectRefused({"undo-auto", kExam}, kNothingToUndo);
}

TEST_F(CliAutoAllocation, OptionsChooseTheArrangementAndTheGrades) {
    ExpectDone({"auto", kExam, "--per-room", "4", "--single", "--grades", "一", "--dry-run"},
               "第1考场: 一(1)班 1-3, 共3人\n"
               "第2考场: 一(1)班 4-6, 共3人\n"
               "第3考场: 一(2)班 1-3, 共3人\n"
               "共使用考场3个,安排学生9人,空余座位3个,考场数为3\n");
    ExpectDone({"auto", kExam, "--per-room", "4", "--grades", "2", "--dry-run"},
               "第1考场: 二(1)班 1-2, 共2人\n"
               "共使用考场1个,安排学生2人,空余座位2个,考场数为1\n");
}

// --fill cuts full sides (一(1)班's 6 over sides of 4: 4 + 2, not 3 + 3); --mixed-grades lets
// 二(1)班 share a room with a class of grade 一.
TEST_F(CliAutoAllocation, FillAndMixedGradesAsTheWindowsChoices) {
    ExpectDone({"auto", kExam, "--per-room", "8", "--dry-run"},
               "第1考场: 一(1)班 1-3, 一(2)班 1-3, 共6人\n"
               "第2考场: 一(1)班 4-6, 共3人\n"
               "第3考场: 二(1)班 1-2, 共2人\n"
               "共使用考场3个,安排学生11人,空余座位13个,考场数为3\n");
    ExpectDone({"auto", kExam, "--per-room", "8", "--fill", "--dry-run"},
               "第1考场: 一(1)班 1-4, 一(2)班 1-3, 共7人\n"
               "第2考场: 一(1)班 5-6, 共2人\n"
               "第3考场: 二(1)班 1-2, 共2人\n"
               "共使用考场3个,安排学生11人,空余座位13个,考场数为3\n");
    const std::string mixed =
        "第1考场: 一(1)班 1-3, 一(2)班 1-3, 共6人\n"
        "第2考场: 一(1)班 4-6, 二(1)班 1-2, 共5人\n"
        "共使用考场2个,安排学生11人,空余座位5个,考场数为2\n";
    ExpectDone({"auto", kExam, "--mixed-grades", "--per-room", "8", "--dry-run"}, mixed);
    ExpectDone({"auto", kExam, "--per-room", "8", "--mixed-grades"}, mixed);
    EXPECT_EQ(Setting(kExam, "考场设置", "第2考场"), "一(1)班,二(1)班,");
}

TEST_F(CliAutoAllocation, BadOptionsAreRefusedAndChangeNothing) {
    const auto before = SnapshotTree(programFolder.path());
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"auto", kExam}, "请填入每考场人数!"},
        {{"auto", kExam, "--per-room", ""}, "请填入每考场人数!"},
        {{"auto", kExam, "--per-room", "3x"}, "每考场人数只能填写数字!"},
        {{"auto", kExam, "--per-room", "1"}, "每考场人数不能小于2!"},
        {{"auto", kExam, "--per-room", "0", "--single"}, "每考场人数不能小于1!"},
        {{"auto", kExam, "--per-room", "30", "--grades", "三"}, "所选年级中没有班级!"},
        {{"auto", kExam, "--per-room", "30", "--grades", "一,"}, "年级应写作一,二或1,2!"},
        {{"auto", "期末", "--per-room", "30"}, exam::kNoRoster},
        {{"undo-auto", kExam}, kNothingToUndo},
    };
    for (const auto& [arguments, message] : cases) {
        SCOPED_TRACE(Shown(arguments));
        ExpectRefused(arguments, message);
        EXPECT_TRUE(SnapshotTree(programFolder.path()) == before);
    }
    const SeparateOutputs missing = Call({"auto", kExam, "--per-room"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.err.rfind("--per-room 后面缺少值.\n", 0), 0u);
}

// A dry run changes nothing, so it runs beside the window; applying does not.
TEST_F(CliAutoAllocation, OnlyTheDryRunRunsBesideTheWindow) {
    const ProgramFolderLock window(programFolder.path());
    ASSERT_EQ(window.state(), ProgramFolderLock::State::Held);
    ExpectDone({"auto", kExam, "--per-room", "4", "--dry-run"}, kPlan);
    ExpectRefused({"auto", kExam, "--per-room", "4"},
                  cli::FolderInUseMessage(programFolder.path()));
    ExpectRefused({"undo-auto", kExam}, cli::FolderInUseMessage(programFolder.path()));
}

}  // namespace
}  // namespace quarnel::test
