// SPDX-License-Identifier: GPL-3.0-or-later
// What another program changed in an exam's database, seen through quarnel-cli: students deleted
// or added behind the plan are named by check, and no writer moves students into other rooms for
// them until --repair confirms it; schedule places that point at nothing or put a teacher in two
// rooms of a session are named by check; places a teacher list dropped stay dropped.
#include <gtest/gtest.h>

#include "cli/CliSession.h"
#include "support/ExamFixture.h"
#include "support/GridWorkbook.h"
#include "support/OtherProgram.h"

namespace quarnel::test {
namespace {

const char* const kExam = "期中";
const std::string kReseatHeading = "名册与考场分配不符,按现有名册重新安排会改变学生的考场:";
const std::string kRepairHint = "加 --repair 可按现有名册重新安排考场.";

// The rooms of one class's students, in roster order.
std::vector<std::string> RoomsOfClass(const std::filesystem::path& programFolder, int grade,
                                      int classNumber) {
    std::vector<std::string> rooms;
    for (const Student& s : ReadRoster(programFolder, kExam)) {
        if (s.grade == grade && s.classNumber == classNumber) rooms.push_back(s.room);
    }
    return rooms;
}

class CliBehindPlan : public ::testing::Test, public CliSession {
  protected:
    // 一(1)班 split over 第1考场 (1-3) and 第2考场 (4-6), 一(2)班 in 第2考场, 二(1)班 in 第1考场.
    void SetUp() override {
        ExpectDone({"import", kExam, WriteSmallRoster("名册.xls")},
                   "导入完毕!\n全校共有学生 11 人\n");
        ExpectDone({"rooms", kExam, "2"});
        ExpectDone({"assign", kExam, "1", "一(1)班", "1", "3"});
        ExpectDone({"assign", kExam, "2", "一(1)班", "4", "6"});
        ExpectDone({"assign", kExam, "2", "一(2)班", "1", "3"});
        ExpectDone({"assign", kExam, "1", "二(1)班", "1", "2"});
    }
    std::filesystem::path Database() const {
        return ExamWorkspace::RosterDatabase(programFolder.path(), kExam);
    }
    std::filesystem::path SetIni() const {
        return ExamWorkspace::SetIni(programFolder.path(), kExam);
    }
    // The warnings of check (exit 1 with any).
    std::string CheckOutput() const {
        const SeparateOutputs check = Call({"check", kExam});
        EXPECT_EQ(check.err, "");
        return check.out;
    }
    std::string Workbook(const char* name, const GridRows& rows) const {
        WriteGridWorkbook(files / name, rows);
        return (files / name).string();
    }
};

struct BehindCase {
    const char* what;
    const char* sql;
    const char* checkLine;                // what check names
    bool refused;                         // writers refuse until --repair
    std::vector<std::string> roomsAfter;  // 一(1)班's rooms after a writer ran (with --repair)
};

void PrintTo(const BehindCase& c, std::ostream* out) { *out << c.what; }

class CliBehindPlanCases : public CliBehindPlan,
                           public ::testing::WithParamInterface<BehindCase> {};

TEST_P(CliBehindPlanCases, CheckNamesTheClassAndWritersMoveNobodyUntilRepairConfirms) {
    const BehindCase& c = GetParam();
    RunAsAnotherProgram(Database(), c.sql);
    const std::string check = CheckOutput();
    EXPECT_TRUE(check.starts_with(std::string(c.checkLine) + "\n")) << check;

    const std::vector<std::string> invigilate = {"invigilate", kExam, "1", "一楼", "张老师"};
    if (c.refused) {
        const std::string database = ReadFileBytes(Database());
        const std::string settings = ReadFileBytes(SetIni());
        ExpectRefused(invigilate, kReseatHeading + "\n" + c.checkLine + "\n" + kRepairHint);
        ExpectRefused({"rooms", kExam, "3"},
                      kReseatHeading + "\n" + c.checkLine + "\n" + kRepairHint);
        EXPECT_EQ(ReadFileBytes(Database()), database);
        EXPECT_EQ(ReadFileBytes(SetIni()), settings);
        std::vector<std::string> repaired = invigilate;
        repaired.push_back("--repair");
        ExpectDone(repaired, "设置成功\n");
    } else {
        ExpectDone(invigilate, "设置成功\n");
    }
    EXPECT_EQ(RoomsOfClass(programFolder.path(), 1, 1), c.roomsAfter);
    // In line now: the next writer needs no confirmation.
    ExpectDone({"invigilate", kExam, "2", "二楼", "李老师"}, "设置成功\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliBehindPlanCases,
    testing::Values(
        BehindCase{"a seated student deleted inside the class: the later ones would move",
                   "DELETE FROM 基本情况 WHERE 姓名='李四'",
                   "一(1)班的考场分配按6人编排,名册中现在只有5人: 有学生在编排之后被删除",
                   true,
                   {"第1考场", "第1考场", "第1考场", "第2考场", "第2考场"}},
        BehindCase{"two deleted: students of both rooms would move",
                   "DELETE FROM 基本情况 WHERE 姓名 IN ('张三','赵六')",
                   "一(1)班的考场分配按6人编排,名册中现在只有4人: 有学生在编排之后被删除",
                   true,
                   {"第1考场", "第1考场", "第1考场", "第2考场"}},
        BehindCase{"the last student deleted: nobody moves",
                   "DELETE FROM 基本情况 WHERE 姓名='孙八'",
                   "一(1)班的考场分配按6人编排,名册中现在只有5人: 有学生在编排之后被删除",
                   false,
                   {"第1考场", "第1考场", "第1考场", "第2考场", "第2考场"}},
        BehindCase{
            "a student added to the placed class: nobody moves, he has no room",
            "INSERT INTO 基本情况(序号,姓名,年级,班号) VALUES(12,'新生',1,1)",
            "一(1)班的考场分配按6人编排,名册中现在有7人: 有学生在编排之后被添加,尚未安排考场",
            false,
            {"第1考场", "第1考场", "第1考场", "第2考场", "第2考场", "第2考场", ""}}));

TEST_F(CliBehindPlan, RoomsChangedByAnotherProgramWithTheRosterWholeAreStillPutBack) {
    RunAsAnotherProgram(Database(), "UPDATE 基本情况 SET 考场='第1考场' WHERE 姓名='孙八'");
    EXPECT_EQ(CheckOutput().find("编排之后"), std::string::npos);
    ExpectDone({"invigilate", kExam, "1", "一楼", "张老师"}, "设置成功\n");
    EXPECT_EQ(RoomsOfClass(programFolder.path(), 1, 1),
              std::vector<std::string>(
                  {"第1考场", "第1考场", "第1考场", "第2考场", "第2考场", "第2考场"}));
}

const GridRows kTimetable = {{"场次", "日期", "开始", "结束", "一", "二"},
                             {"1", "2027-01-12", "8:00", "9:30", "语文", "数学"},
                             {"2", "2027-01-12", "10:00", "11:30", "数学", "语文"}};
const GridRows kTeachers = {{"姓名"}, {"张老师"}, {"李老师"}, {"王老师"}, {"赵老师"}};

TEST_F(CliBehindPlan, CheckNamesSchedulePlacesAnotherProgramMadeWrong) {
    ExpectDone({"sessions", kExam, Workbook("场次.xls", kTimetable)}, "已导入考试场次2场\n");
    ExpectDone({"teachers", kExam, Workbook("教师.xls", kTeachers)}, "已导入教师4人\n");
    ExpectDone({"duty-set", kExam, "1", "1", "张老师"}, "设置成功\n");
    ExpectDone({"duty-set", kExam, "1", "2", "李老师"}, "设置成功\n");
    ExpectDone({"duty-set", kExam, "2", "1", "王老师"}, "设置成功\n");
    const std::string before = CheckOutput();
    EXPECT_EQ(before.find("监考安排"), std::string::npos) << before;
    EXPECT_EQ(before.find("同时监考"), std::string::npos) << before;

    RunAsAnotherProgram(Database(),
                        "UPDATE 监考安排 SET 监考老师='张老师,' WHERE 场次=1 AND 考场='第2考场';"
                        "INSERT INTO 监考安排(场次,考场,监考老师,锁定,手工,强制) VALUES"
                        "(2,'第5考场','赵老师,',0,0,''),(2,'第2考场','钱老师,',0,0,''),"
                        "(7,'第1考场','赵老师,',0,0,'')");
    // The places by session, then as stored.
    const std::string after = CheckOutput();
    EXPECT_TRUE(
        after.ends_with("第1场监考老师张老师同时监考第1考场和第2考场\n"
                        "第2场第5考场的监考安排: 该考场已没有学生\n"
                        "第2场第2考场的监考安排: 教师名单中已没有钱老师\n"
                        "第7场第1考场的监考安排: 考试场次表中已没有第7场\n"))
        << after;
    EXPECT_EQ(Call({"check", kExam}).exitCode, 1);
}

// A place a teacher list dropped (its teacher gone, or its room without students) is said once,
// at that import, and comes back neither with the same list nor with the list it was made with.
TEST_F(CliBehindPlan, PlacesATeacherListDroppedStayDropped) {
    ExpectDone({"sessions", kExam, Workbook("场次.xls", kTimetable)}, "已导入考试场次2场\n");
    const std::string withLi = Workbook("教师.xls", kTeachers);
    ExpectDone({"teachers", kExam, withLi}, "已导入教师4人\n");
    ExpectDone({"duty-set", kExam, "1", "1", "张老师,李老师"}, "设置成功\n");
    ExpectDone({"duty-set", kExam, "2", "2", "李老师"}, "设置成功\n");
    ExpectDone({"duty-set", kExam, "2", "1", "王老师"}, "设置成功\n");
    ExpectDone({"clear", kExam, "1"});
    const std::string withoutLi =
        Workbook("新教师.xls", {{"姓名"}, {"张老师"}, {"王老师"}, {"赵老师"}});
    ExpectDone({"teachers", kExam, withoutLi},
               "已导入教师3人\n第1场第1考场的监考安排已删除: 该考场已没有学生\n"
               "第2场第1考场的监考安排已删除: 该考场已没有学生\n"
               "新的教师名单中没有已安排监考的李老师,以下1处监考现在缺人:\n"
               "第2场第2考场: 李老师\n");
    ExpectDone({"teachers", kExam, withoutLi}, "已导入教师3人\n");
    ExpectDone({"teachers", kExam, withLi}, "已导入教师4人\n");
    ExpectDone({"assign", kExam, "1", "一(1)班", "1", "3"});
    const SeparateOutputs status = Call({"duty-status", kExam});
    EXPECT_EQ(status.exitCode, 0);
    EXPECT_EQ(status.out.find("已删除"), std::string::npos) << status.out;
    EXPECT_EQ(status.out.find("李老师"), std::string::npos) << status.out;
    EXPECT_EQ(status.out.find("王老师"), std::string::npos) << status.out;
    EXPECT_NE(status.out.find("已安排0,"), std::string::npos) << status.out;
}

}  // namespace
}  // namespace quarnel::test
