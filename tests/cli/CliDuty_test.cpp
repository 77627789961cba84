// SPDX-License-Identifier: GPL-3.0-or-later
// The invigilation schedule through quarnel-cli: the blank workbooks, the imports, the automatic
// assignment, hand edits of a place, undo, status as text and as JSON, and the refusals with
// their messages, changing nothing.
#include <gtest/gtest.h>

#include "cli/CliDutySession.h"
#include "exam/CellGrid.h"
#include "rota/RotaTexts.h"
#include "support/ExternalTools.h"
#include "support/ValueOf.h"

namespace quarnel::test {
namespace {

const char* const kExam = kRotaExam;

const GridRows kTimetable = {{"场次", "日期", "开始", "结束", "一", "二"},
                             {"1", "2027-01-12", "8:00", "9:30", "语文", "数学"},
                             {"2", "2027/1/12", "10:00", "11:30", "数学", "语文"}};
const GridRows kTeachers = {{"姓名", "学科", "任教班级", "监考上限"},
                            {"张老师", "语文", "一(1)班", ""},
                            {"王老师", "数学", "", ""},
                            {"李老师", "", "", ""},
                            {"赵老师", "", "", "1"},
                            {"钱老师", "", "", ""},
                            {"孙老师", "", "", ""}};

class CliDuty : public CliDutySession {
  protected:
    void ImportBoth() const {
        ExpectDone({"sessions", kExam, Workbook("场次.xls", kTimetable)}, "已导入考试场次2场\n");
        ExpectDone({"teachers", kExam, Workbook("教师.xls", kTeachers)}, "已导入教师6人\n");
    }
    // The status JSON's places, as Python's json module reads them.
    std::string PlacesInJson() const {
        const SeparateOutputs status = Call({"duty-status", kExam, "--json"});
        EXPECT_EQ(status.exitCode, 0) << status.err;
        WriteFileBytes(files / "status.json", status.out);
        const CommandResult read =
            RunCommand({"/usr/bin/python3", "-c",
                        "import json,sys\nd=json.load(open(sys.argv[1]))\n"
                        "assert sorted(d)==['missing','places','sessions','teachers']\n"
                        "for p in d['places']: print(p['session'],p['room'],','.join(p['names']),"
                        "p['locked'],p['forced'])",
                        (files / "status.json").string()});
        EXPECT_EQ(read.exitCode, 0) << read.output;
        return read.output;
    }
};

TEST_F(CliDuty, BlankWorkbooksHaveTheHeadingsToFillIn) {
    ExpectDone({"sessions-template", kExam, (files / "场次.xls").string()});
    ExpectDone({"teachers-template", (files / "教师.xls").string()});
    EXPECT_EQ(ValueOf(ReadCellGrid(files / "场次.xls", "表")).rows,
              GridRows({{"场次", "日期", "开始", "结束", "一", "二"}}));
    EXPECT_EQ(ValueOf(ReadCellGrid(files / "教师.xls", "表")).rows,
              GridRows({{"姓名", "学科", "任教班级", "不监考科目", "不监考场次", "监考上限"}}));
}

TEST_F(CliDuty, HandSetPlacesAreKeptByTheAssignmentAndUndoPutsBackWhatWasThere) {
    ImportBoth();
    ExpectRefused(
        {"duty-set", kExam, "1", "3", "张老师"},
        "第3考场第1场的监考老师不合安排规则:\n张老师: 本班、本学科\n加 --force 可仍然安排.");
    ExpectDone({"duty-set", kExam, "第1场", "第3考场", "张老师", "--force"}, "设置成功\n");
    ExpectRefused({"duty-set", kExam, "1", "4", "张老师"},
                  "张老师已在第3考场监考第1场,同一场次不能监考两个考场!");
    const std::string handSet = "1 第3考场 张老师 True True\n";
    EXPECT_EQ(PlacesInJson(), handSet);

    ExpectDone({"duty-auto", kExam, "--per-room", "1"}, "共需8人次,已安排8,缺0; 每人1-2场\n");
    const std::string planned = PlacesInJson();
    EXPECT_NE(planned.find(handSet), std::string::npos) << planned;
    EXPECT_EQ(std::count(planned.begin(), planned.end(), '\n'), 8);
    ExpectDone({"duty-unlock", kExam, "1", "3"}, "已解除锁定第3考场第1场\n");
    ExpectDone({"duty-lock", kExam, "1", "3"}, "已锁定第3考场第1场\n");
    ExpectDone({"duty-clear", kExam, "2", "4"}, "已经清除第4考场第2场的监考老师!\n");
    const SeparateOutputs status = Call({"duty-status", kExam});
    EXPECT_NE(status.out.find("共需8人次,已安排7,缺1; 每人1-2场\n第1场 2027-01-12 08:00-09:30 "
                              "一:语文 二:数学\n    第1考场  "),
              std::string::npos)
        << status.out;
    EXPECT_NE(status.out.find("    第3考场  张老师  [锁定]  [强制: 张老师]\n"), std::string::npos);
    EXPECT_NE(status.out.find("    第4考场  未安排  缺1人\n"), std::string::npos);
    ExpectDone({"duty-undo", kExam}, "已撤销自动安排\n");
    EXPECT_EQ(PlacesInJson(), handSet);
    ExpectRefused({"duty-undo", kExam}, rota::kNoRotaUndo);
    ExpectDone({"duty-export", kExam, (files / "监考安排表.xls").string()}, "导出完毕\n");
}

TEST_F(CliDuty, MissingPlacesAreRefusedUnlessAllowedAndTheDryRunChangesNothing) {
    ImportBoth();
    const auto before = SnapshotTree(programFolder.path());
    const std::string missing =
        "监考老师不够,以下场次有空缺:\n"
        "第1场 2027-01-12 08:00-09:30 语文、数学: 缺3人(需8人,可监考6人)\n"
        "第2场 2027-01-12 10:00-11:30 数学、语文: 缺3人(需8人,可监考5人)";
    ExpectRefused({"duty-auto", kExam}, missing + "\n加 --allow-missing 可按此安排.");
    const SeparateOutputs dry = Call({"duty-auto", kExam, "--dry-run"});
    EXPECT_EQ(dry.exitCode, 0);
    EXPECT_EQ(dry.out.substr(0, dry.out.find('\n')), "共需16人次,已安排10,缺6; 每人1-2场");
    EXPECT_TRUE(SnapshotTree(programFolder.path()) == before);
    const SeparateOutputs allowed = Call({"duty-auto", kExam, "--allow-missing"});
    EXPECT_EQ(allowed.exitCode, 0);
    EXPECT_EQ(allowed.out, "共需16人次,已安排10,缺6; 每人1-2场\n" +
                               missing.substr(missing.find('\n') + 1) + "\n");
}

// The last --per-room is the exam's: the next assignment without it takes the same number, and an
// undo goes back to the number its places were made with, so that the schedule it puts back
// counts nothing missing.
TEST_F(CliDuty, TheNumberPerRoomIsKeptAndUndoGoesBackToThatOfItsPlaces) {
    ImportBoth();
    const std::string onePerRoom = "共需8人次,已安排8,缺0; 每人1-2场";
    const std::string twoPerRoom = "共需16人次,已安排10,缺6; 每人1-2场";
    const auto summary = [&](const std::vector<std::string>& arguments) {
        const SeparateOutputs run = Call(arguments);
        EXPECT_EQ(run.exitCode, 0) << Shown(arguments) << run.err;
        return run.out.substr(0, run.out.find('\n'));
    };
    EXPECT_EQ(summary({"duty-auto", kExam, "--per-room", "1"}), onePerRoom);
    EXPECT_EQ(summary({"duty-auto", kExam}), onePerRoom);
    EXPECT_EQ(summary({"duty-auto", kExam, "--dry-run"}), onePerRoom);
    EXPECT_EQ(summary({"duty-status", kExam}), onePerRoom);

    EXPECT_EQ(summary({"duty-auto", kExam, "--per-room", "2", "--allow-missing"}), twoPerRoom);
    EXPECT_EQ(summary({"duty-status", kExam}), twoPerRoom);
    ExpectDone({"duty-undo", kExam}, "已撤销自动安排\n");
    EXPECT_EQ(summary({"duty-status", kExam}), onePerRoom);
    EXPECT_EQ(summary({"duty-auto", kExam, "--dry-run"}), onePerRoom);
}

TEST_F(CliDuty, BadInputIsRefusedNamingWhatIsWrongAndChangesNothing) {
    ExpectRefused({"duty-auto", kExam}, rota::kNoSessions);
    ExpectRefused({"sessions", kExam,
                   Workbook("坏场次.xls", {{"场次", "日期", "开始", "结束", "一"},
                                           {"1", "2027-01-12", "9:00", "8:00", "语文"}})},
                  "考试场次表第2行D列的结束时间08:00不晚于开始时间09:00!");
    ImportBoth();
    const auto before = SnapshotTree(programFolder.path());
    ExpectRefused(
        {"teachers", kExam, Workbook("坏教师.xls", {{"姓名", "不监考场次"}, {"甲", "3"}})},
        "教师名单第2行B列的不监考场次\"3\"不是考试场次表中的场次号!");
    ExpectRefused({"duty-set", kExam, "x", "1", "李老师"}, "场次\"x\"应写作3或第3场!");
    ExpectRefused({"duty-set", kExam, "3", "1", "李老师"}, "考试场次表中没有第3场!");
    ExpectRefused({"duty-set", kExam, "1", "9", "李老师"}, "没有第9考场,或该考场没有学生!");
    ExpectRefused({"duty-set", kExam, "1", "1", "周老师"}, "教师名单中没有周老师!");
    ExpectRefused({"duty-auto", kExam, "--per-room", "3"}, "每考场监考人数只能是1或2!");
    ExpectRefused({"duty-lock", kExam, "1", "1"}, "第1考场第1场还没有安排监考老师!");
    EXPECT_TRUE(SnapshotTree(programFolder.path()) == before);
    ExpectRefused({"duty-status", "没有的考试"}, "未导入学生名册,不能设置考场,请先导入名册!");
}

}  // namespace
}  // namespace quarnel::test
