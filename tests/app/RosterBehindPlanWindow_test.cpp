// SPDX-License-Identifier: GPL-3.0-or-later
// An exam whose roster another program changed behind the plan, opened by the window: it asks
// before students are moved into other rooms, and moves them only on Yes.
#include <gtest/gtest.h>

#include "cli/CliSession.h"
#include "support/ExamFixture.h"
#include "support/OtherProgram.h"
#include "support/TestWindow.h"

namespace quarnel::test {
namespace {

// Checks that a window started on an exam whose roster no longer fits its room plan asks first,
// and changes rooms only after Yes. A command line session builds the exam, a direct SQL delete
// puts it out of step, and one TestWindow is then started three times on the same folder. The
// recorded questions pile up over those starts, so their count goes 1, 2, 2.
const char* const kExam = "期中";

std::vector<std::string> RoomsOfFirstClass(const std::filesystem::path& programFolder) {
    std::vector<std::string> rooms;
    for (const Student& s : ReadRoster(programFolder, kExam)) {
        if (s.grade == 1 && s.classNumber == 1) rooms.push_back(s.room);
    }
    return rooms;
}

TEST(RosterBehindPlanWindow, TheWindowAsksBeforeMovingStudentsAndMovesThemOnlyOnYes) {
    CliSession cli;
    cli.ImportAndPlaceSmallRoster(kExam);
    cli.ExpectDone({"rooms", kExam, "3"});
    cli.ExpectDone({"clear", kExam, "1"});
    cli.ExpectDone({"assign", kExam, "1", "一(1)班", "1", "3"});
    cli.ExpectDone({"assign", kExam, "3", "一(1)班", "4", "6"});
    const std::filesystem::path database =
        ExamWorkspace::RosterDatabase(cli.programFolder.path(), kExam);
    // The plan still counts six places while five students remain, which is the mismatch the
    // question names.
    RunAsAnotherProgram(database, "DELETE FROM 基本情况 WHERE 姓名='张三'");
    const std::vector<std::string> stored = RoomsOfFirstClass(cli.programFolder.path());
    const std::string bytes = ReadFileBytes(database);

    TestWindow t(cli.programFolder.path());
    t.desktop.yesNoAnswers = {false};
    t.Start();
    ASSERT_EQ(t.desktop.questions.size(), 1);
    EXPECT_EQ(t.desktop.questions[0].toStdString(),
              "名册与考场分配不符,按现有名册重新安排会改变学生的考场:\n"
              "一(1)班的考场分配按6人编排,名册中现在只有5人: 有学生在编排之后被删除\n"
              "确定按现有名册重新安排考场吗?");
    EXPECT_TRUE(t.desktop.messages.isEmpty()) << t.desktop.messages.join("\n").toStdString();
    // No must leave the whole database file identical, not just the rooms.
    EXPECT_EQ(ReadFileBytes(database), bytes);
    EXPECT_EQ(RoomsOfFirstClass(cli.programFolder.path()), stored);

    t.desktop.yesNoAnswers = {true};
    t.Start();
    EXPECT_EQ(t.desktop.questions.size(), 2);
    // Places 1-3 and 4-6 are dealt out again to five students. The delete left two in 第1考场 and
    // three in 第3考场, so the third remaining student moves to 第1考场.
    EXPECT_EQ(RoomsOfFirstClass(cli.programFolder.path()),
              std::vector<std::string>({"第1考场", "第1考场", "第1考场", "第3考场", "第3考场"}));
    EXPECT_NE(stored, RoomsOfFirstClass(cli.programFolder.path()));
    // In line now: the next start asks nothing.
    t.Start();
    EXPECT_EQ(t.desktop.questions.size(), 2);
}

}  // namespace
}  // namespace quarnel::test
