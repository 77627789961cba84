// SPDX-License-Identifier: GPL-3.0-or-later
// The command table says which commands change the program folder: whatever must hold for the
// writing commands alone is taken from it. Each command, run once on a planned exam, changes the
// folder exactly when its row says it writes.
#include <gtest/gtest.h>

#include <map>

#include "base/ProgramFolderLock.h"
#include "cli/CliSession.h"
#include "cli/CommandLine.h"
#include "cli/CommandTable.h"
#include "exam/ExamTexts.h"
#include "exam/ExamWorkspace.h"
#include "support/ExamFixture.h"
#include "support/GridWorkbook.h"

namespace quarnel::test {
namespace {

class CliCommandTable : public ::testing::Test, public CliSession {
  protected:
    // 期中 with two rooms, 一(1)班 placed in 第1考场 and 一(2)班 pending, invigilators set.
    void PlanExam() const {
        std::vector<Student> first = MakeClass(1, 1, 6);
        for (Student& s : first) s.room = "第1考场";
        SeedExam(programFolder.path(), "期中", Interleaved({first, MakeClass(1, 2, 3)}));
        PlanRooms(programFolder.path(), "期中",
                  {{"一(1)班,", "张老师,", "一(1)班"}, {"", "王老师,", ""}}, "一(1)班,");
    }
};

TEST_F(CliCommandTable, EveryCommandChangesTheProgramFolderExactlyWhenItsRowSaysItWrites) {
    const std::map<std::string_view, std::vector<std::string>> successfulRuns = {
        {"template", {"template", (files / "模板.xls").string()}},
        {"import", {"import", "期中", WriteSmallRoster("名册.xls"), "--append"}},
        {"rooms", {"rooms", "期中", "3"}},
        {"assign", {"assign", "期中", "2", "一(2)班", "1", "3"}},
        {"clear", {"clear", "期中", "1"}},
        {"invigilate", {"invigilate", "期中", "2", "", "李老师"}},
        {"auto", {"auto", "期中", "--per-room", "30"}},
        {"undo-auto", {"undo-auto", "期中"}},
        {"numbers", {"numbers", "期中", "--replace"}},
        {"labels", {"labels", "期中", (files / "标签.xls").string(), "--yes"}},
        {"export", {"export", "期中", (files / "导出.xls").string()}},
        {"pack", {"pack", "期中", (files / "考务.pdf").string(), "--yes"}},
        {"status", {"status", "期中"}},
        {"check", {"check", "期中"}},
        {"student", {"student", "期中", "add", "一(2)班", "刘九", "--exam-number", "2024999"}},
        {"student list", {"student", "list", "期中", "一(1)班"}},
        {"exams", {"exams"}},
        {"remove-exam", {"remove-exam", "期中", "--yes"}},
        {"sessions-template", {"sessions-template", "期中", (files / "空场次.xls").string()}},
        {"sessions", {"sessions", "期中", (files / "场次.xls").string()}},
        {"teachers-template", {"teachers-template", (files / "空教师.xls").string()}},
        {"teachers", {"teachers", "期中", (files / "教师.xls").string()}},
        {"duty-auto", {"duty-auto", "期中", "--allow-missing"}},
        {"duty-set", {"duty-set", "期中", "1", "1", "甲"}},
        {"duty-clear", {"duty-clear", "期中", "1", "1"}},
        {"duty-lock", {"duty-lock", "期中", "1", "1"}},
        {"duty-unlock", {"duty-unlock", "期中", "1", "1"}},
        {"duty-undo", {"duty-undo", "期中"}},
        {"duty-status", {"duty-status", "期中", "--json"}},
        {"duty-export", {"duty-export", "期中", (files / "监考.xls").string()}},
    };
    WriteGridWorkbook(files / "场次.xls", {{"场次", "日期", "开始", "结束", "一"},
                                           {"1", "2027-01-12", "8:00", "9:30", "语文"}});
    WriteGridWorkbook(files / "教师.xls", {{"姓名"}, {"甲"}, {"乙"}});
    ASSERT_EQ(successfulRuns.size(), cli::Commands().size());
    for (const cli::Command& command : cli::Commands()) {
        SCOPED_TRACE(std::string(command.name));
        std::filesystem::remove_all(programFolder.path());
        std::filesystem::create_directory(programFolder.path());
        PlanExam();
        // Only an applied plan can be undone; numbers are made once every student is placed.
        if (command.name == "undo-auto" || command.name == "numbers") {
            ASSERT_EQ(Call({"auto", "期中", "--per-room", "30"}).exitCode, 0);
        }
        // The schedule's commands work on a timetable and a teacher list, some on a schedule.
        if (command.name.starts_with("duty") || command.name == "teachers") {
            ASSERT_EQ(Call({"sessions", "期中", (files / "场次.xls").string()}).exitCode, 0);
        }
        if (command.name.starts_with("duty")) {
            ASSERT_EQ(Call({"teachers", "期中", (files / "教师.xls").string()}).exitCode, 0);
        }
        if (command.name.starts_with("duty") && command.name != "duty-auto" &&
            command.name != "duty-set") {
            ASSERT_EQ(Call({"duty-auto", "期中", "--allow-missing"}).exitCode, 0);
        }
        const auto before = SnapshotTree(programFolder.path());
        const auto run = successfulRuns.find(command.name);
        ASSERT_NE(run, successfulRuns.end());
        const SeparateOutputs done = Call(run->second);
        ASSERT_EQ(done.exitCode, 0) << done.err;
        EXPECT_EQ(SnapshotTree(programFolder.path()) != before, command.writes);
    }
}

}  // namespace
}  // namespace quarnel::test

namespace quarnel::test {
namespace {

// While the window (here: this test) holds the program folder, every writing command is refused
// and changes nothing; the others still run.
TEST_F(CliCommandTable, WritingCommandsDoNotRunBesideTheWindow) {
    PlanExam();
    const auto before = SnapshotTree(programFolder.path());
    const ProgramFolderLock window(programFolder.path());
    ASSERT_EQ(window.state(), ProgramFolderLock::State::Held);
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"rooms", "期中", "3"},
          std::vector<std::string>{"clear", "期中", "1"},
          // The exam open in the window is not removed, nor its roster changed, from outside.
          std::vector<std::string>{"remove-exam", "期中", "--yes"},
          std::vector<std::string>{"student", "期中", "withdraw", "一(1)班", "1"}}) {
        SCOPED_TRACE(arguments[0]);
        const SeparateOutputs refused = Call(arguments);
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_EQ(refused.err, cli::FolderInUseMessage(programFolder.path()) + "\n");
    }
    // The lock is the window's hold on the folder, not the lock file's existence.
    ASSERT_TRUE(std::filesystem::remove(programFolder.path() / ProgramFolderLock::kFileName));
    const SeparateOutputs withoutLockFile = Call({"rooms", "期中", "3"});
    EXPECT_EQ(withoutLockFile.exitCode, 1);
    EXPECT_EQ(withoutLockFile.err, cli::FolderInUseMessage(programFolder.path()) + "\n");
    EXPECT_EQ(Call({"status", "期中"}).exitCode, 0);
    EXPECT_EQ(Call({"exams"}).out, "期中  9人\n");
    EXPECT_EQ(Call({"check", "期中"}).exitCode, 0);
    EXPECT_EQ(Call({"student", "list", "期中", "一(1)班"}).exitCode, 0);
    EXPECT_TRUE(SnapshotTree(programFolder.path()) == before);
}

}  // namespace
}  // namespace quarnel::test

namespace quarnel::test {
namespace {

// A writing command holds the folder, so it removes what a killed write left behind, as the
// window's start does.
TEST_F(CliCommandTable, WritingCommandRemovesLeftoverTemporaryFiles) {
    PlanExam();
    const std::filesystem::path leftover =
        ExamWorkspace::Folder(programFolder.path(), "期中") / ".set.ini.tmp-123-456";
    WriteFileBytes(leftover, "half");
    EXPECT_EQ(Call({"status", "期中"}).exitCode, 0);
    EXPECT_TRUE(std::filesystem::exists(leftover));
    EXPECT_EQ(Call({"rooms", "期中", "3"}).exitCode, 0);
    EXPECT_FALSE(std::filesystem::exists(leftover));
}

}  // namespace
}  // namespace quarnel::test
