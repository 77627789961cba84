// SPDX-License-Identifier: GPL-3.0-or-later
// One student at a time from the command line: a late student added and seated by 自动编排 at a
// free desk of his class's room, a student edited, withdrawn and taken back, and what is refused.
#include <gtest/gtest.h>

#include "cli/CliSession.h"
#include "support/ExamFixture.h"

namespace quarnel::test {
namespace {

const char* const kExam = "期中";

class CliStudent : public ::testing::Test, public CliSession {
  protected:
    void SetUp() override { ImportAndPlaceSmallRoster(kExam); }
    std::vector<std::string> Rooms(std::int64_t grade, std::int64_t number) const {
        return RoomsOfClass(programFolder.path(), kExam, grade, number);
    }
};

TEST_F(CliStudent, ALateStudentTakesAFreeDeskInHisClassRoom) {
    ExpectDone({"student", kExam, "add", "一(1)班", "刘 九", "--exam-number", "２０２４１０７"},
               "已添加学生刘九,为一(1)班第7人\n");
    const Student late = ReadRoster(programFolder.path(), kExam).back();
    EXPECT_EQ(late.name, "刘九");
    EXPECT_EQ(late.examNumber, "2024107");
    EXPECT_EQ(Setting(kExam, "已编排班级", "所有已编排班级"), "一(2)班,二(1)班,");
    EXPECT_EQ(Rooms(1, 1), RoomsOf(7, {{1, 6, "第1考场"}}));
    // 第1考场 holds six of eight; 第2考场 five.
    ExpectDone({"auto", kExam, "--per-room", "8"},
               "第1考场(已有考场): 一(1)班 7-7, 共1人\n"
               "共使用考场1个,安排学生1人,空余座位1个,考场数为2\n");
    EXPECT_EQ(Rooms(1, 1), RoomsOf(7, {{1, 7, "第1考场"}}));
    EXPECT_EQ(Setting(kExam, "考场设置", "第1考场"), "一(1)班,");
    EXPECT_EQ(Setting(kExam, "考场分配", "一(1)班"), "第1考场|1-6,第1考场|7-7,");
    EXPECT_EQ(Setting(kExam, "已编排班级", "所有已编排班级"), "一(2)班,二(1)班,一(1)班,");

    // With 第1考场 full, the next one gets a room of his own.
    ExpectDone({"student", kExam, "add", "一(1)班", "周十"}, "已添加学生周十,为一(1)班第8人\n");
    ExpectDone({"auto", kExam, "--per-room", "7", "--dry-run"},
               "第3考场: 一(1)班 8-8, 共1人\n共使用考场1个,安排学生1人,空余座位6个,考场数为3\n");
}

// A late student seated beside his class gives the class a second range in the same room:
// status names both, in the room and in the class's line.
TEST_F(CliStudent, StatusListsEveryRangeOfAClassInARoom) {
    ExpectDone({"student", kExam, "add", "一(1)班", "刘九"}, "已添加学生刘九,为一(1)班第7人\n");
    ASSERT_EQ(Call({"auto", kExam, "--per-room", "8"}).exitCode, 0);
    ASSERT_EQ(Setting(kExam, "考场分配", "一(1)班"), "第1考场|1-6,第1考场|7-7,");
    ExpectDone({"status", kExam},
               "考试名称: 期中\n"
               "全校共有学生 12 人\n"
               "考场数: 2\n"
               "第1考场  考场地点: 未设置  监考老师: 未设置\n"
               "    一(1)班 1-6, 7-7\n"
               "第2考场  考场地点: 未设置  监考老师: 未设置\n"
               "    一(2)班 1-3\n"
               "    二(1)班 1-2\n"
               "班级: 3个\n"
               "    一(1)班  人数 7  已排 7  第1考场 1-6, 第1考场 7-7\n"
               "    一(2)班  人数 3  已排 3  第2考场 1-3\n"
               "    二(1)班  人数 2  已排 2  第2考场 1-2\n"
               "待选班级: 无\n");
}

// The status line counts who sits the exam and names the withdrawn apart; it keeps a figure
// when everybody has withdrawn, so that the roster still counts as imported.
TEST_F(CliStudent, TheStatusLineCountsWithdrawnStudentsApart) {
    struct Case {
        int students;
        std::vector<std::string> withdrawn;  // positions in 一(1)班
        std::string line;
        std::string afterAppend;  // with one more student appended
    };
    const Case cases[] = {
        {4, {}, "全校共有学生 4 人", "全校共有学生 5 人"},
        {4, {"2"}, "全校共有学生 3 人(另有退出考试 1 人)", "全校共有学生 4 人(另有退出考试 1 人)"},
        {4,
         {"1", "4"},
         "全校共有学生 2 人(另有退出考试 2 人)",
         "全校共有学生 3 人(另有退出考试 2 人)"},
        {2,
         {"1", "2"},
         "全校共有学生 0 人(另有退出考试 2 人)",
         "全校共有学生 1 人(另有退出考试 2 人)"},
    };
    for (const Case& c : cases) {
        const std::string exam =
            "补考" + std::to_string(c.students) + "-" + std::to_string(c.withdrawn.size());
        SeedExam(programFolder.path(), exam, MakeClass(1, 1, c.students));
        for (const std::string& position : c.withdrawn) {
            ASSERT_EQ(Call({"student", exam, "withdraw", "一(1)班", position}).exitCode, 0);
        }
        const SeparateOutputs status = Call({"status", exam});
        EXPECT_EQ(status.exitCode, 0) << exam;
        EXPECT_EQ(status.out.substr(0, status.out.find("考场数")),
                  "考试名称: " + exam + "\n" + c.line + "\n");
        // An import appending students says the same of the roster it leaves.
        const std::vector<SheetRow> late = {kSmallRoster.front(), {"一", "2", "刘九", "1", ""}};
        const std::string file = (files / (exam + ".xls")).string();
        WriteSheetRows(file, 1, late);
        ExpectDone({"import", exam, file, "--append"}, "导入完毕!\n" + c.afterAppend + "\n");
    }
}

TEST_F(CliStudent, EditWithdrawAndRestoreKeepEveryoneAtHisDesk) {
    ExpectDone({"student", kExam, "edit", "一(1)班", "2", "--name", "李肆", "--seat", "9"},
               "已修改一(1)班第2人李肆\n");
    ExpectDone({"student", kExam, "withdraw", "一(1)班", "3"},
               "王五已退出考试,座位留空,其他学生的考场和座位不变\n");
    ExpectRefused({"student", kExam, "withdraw", "一(1)班", "3"}, "王五已经退出考试!");
    std::vector<Student> roster = ReadRoster(programFolder.path(), kExam);
    EXPECT_EQ(roster[2].name, "李肆");
    EXPECT_EQ(roster[2].seat, "9");
    EXPECT_EQ(roster[4].status, "退出");
    EXPECT_EQ(Rooms(1, 1), RoomsOf(6, {{1, 6, "第1考场"}}));
    ExpectDone({"exams"}, "期中  10人  退出1人\n");
    ExpectDone({"student", kExam, "restore", "一(1)班", "3"}, "王五已恢复参加考试\n");
    ExpectRefused({"student", kExam, "restore", "一(1)班", "3"}, "王五没有退出考试!");
    EXPECT_EQ(ReadRoster(programFolder.path(), kExam)[4].status, "");
}

// student list shows the positions that edit, withdraw and restore take, withdrawn students
// counted, beside the 序号 the roster export prints, which numbers only those who sit the exam.
TEST_F(CliStudent, TheListShowsThePositionsEditTakesBesideTheExportNumbers) {
    ExpectDone({"student", kExam, "withdraw", "一(1)班", "3"},
               "王五已退出考试,座位留空,其他学生的考场和座位不变\n");
    ExpectDone({"student", kExam, "add", "一(1)班", "刘九"}, "已添加学生刘九,为一(1)班第7人\n");
    const auto before = SnapshotTree(programFolder.path());
    ExpectDone({"student", "list", kExam, "一(1)班"},
               "位置  序号  姓名  座号  考号  考场\n"
               "1  1  张三  1  2024101  第1考场\n"
               "2  2  李四  2  2024102  第1考场\n"
               "3  -  王五  3  2024103  已退出考试\n"
               "4  3  赵六  4  2024104  第1考场\n"
               "5  4  钱七  5  2024105  第1考场\n"
               "6  5  孙八  6  2024106  第1考场\n"
               "7  6  刘九  -  -  未设置\n");
    EXPECT_TRUE(SnapshotTree(programFolder.path()) == before);

    // The export's rows: 序号 and 姓名 as the list pairs them, the withdrawn one unnumbered last.
    const std::filesystem::path exported = files / "导出.xls";
    ExpectDone({"export", kExam, exported.string()}, "导出完毕\n");
    const std::vector<SheetTexts> sheets = ReadTextsWithXlrd(exported);
    ASSERT_FALSE(sheets.empty());
    const std::pair<std::string, std::string> exportRows[] = {
        {"1", "张三"}, {"2", "李四"}, {"3", "赵六"}, {"4", "钱七"},
        {"5", "孙八"}, {"6", "刘九"}, {"", "王五"}};
    for (std::size_t i = 0; i < std::size(exportRows); ++i) {
        const std::vector<std::string> row = sheets[0].Row(static_cast<int>(i) + 3);
        ASSERT_GE(row.size(), 3u);
        EXPECT_EQ(std::make_pair(row[0], row[2]), exportRows[i]) << "row " << i + 3;
    }

    // Position 4 is 赵六, whom the export numbers 3.
    ExpectDone({"student", kExam, "edit", "一(1)班", "4", "--seat", "14"},
               "已修改一(1)班第4人赵六\n");
    EXPECT_EQ(ReadRoster(programFolder.path(), kExam)[6].seat, "14");

    ExpectRefused({"student", "list", kExam, "三(1)班"}, "本次考试没有班级三(1)班!");
    ExpectRefused({"student", "list", "期末", "一(1)班"},
                  "未导入学生名册,不能设置考场,请先导入名册!");
}

TEST_F(CliStudent, RefusalsChangeNothing) {
    const auto before = SnapshotTree(programFolder.path());
    ExpectRefused({"student", kExam, "add", "三(1)班", "刘九"}, "本次考试没有班级三(1)班!");
    ExpectRefused({"student", kExam, "add", "一(1)班", "刘9"}, "姓名不能含有阿拉伯数字!");
    ExpectRefused({"student", kExam, "add", "一(1)班", " "}, "请填入学生姓名!");
    ExpectRefused({"student", kExam, "add", "一(2)班", "刘九", "--exam-number", "2024101"},
                  "考号2024101已是一(1)班 张三的考号,请换一个考号!");
    ExpectRefused({"student", kExam, "edit", "一(1)班", "2", "--exam-number", "2024101"},
                  "考号2024101已是一(1)班 张三的考号,请换一个考号!");
    ExpectRefused({"student", kExam, "edit", "一(1)班", "9", "--name", "李肆"},
                  "一(1)班只有6名学生,没有第9人!");
    ExpectRefused({"student", kExam, "edit", "一(1)班", "0", "--name", "李肆"},
                  "一(1)班只有6名学生,没有第0人!");
    ExpectRefused({"student", kExam, "edit", "一(1)班", "2", "--name", "李四"},
                  "一(1)班第2人没有需要修改的内容!");
    ExpectRefused({"student", kExam, "withdraw", "一(1)班", "第二"}, "学生的位置只能填写数字!");
    ExpectRefused({"student", kExam, "move", "一(1)班", "2"},
                  "student 后面应为 add、edit、withdraw 或 restore!");
    ExpectRefused({"student", "期末", "add", "一(1)班", "刘九"},
                  "未导入学生名册,不能设置考场,请先导入名册!");
    EXPECT_TRUE(SnapshotTree(programFolder.path()) == before);
}

// No two students who sit the exam share a 考号: another class's holder is named, a withdrawn
// holder does not count, a student keeps his own number, and a student taken back finds his
// number taken.
TEST(CliStudentNumbers, AnExamNumberIsTakenOnlyByAnotherStudentWhoSits) {
    using Call = std::vector<std::string>;
    struct Case {
        std::vector<Call> before;
        Call call;
        int exitCode;
        std::string out, err;
    };
    const Call withdrawZhengBing = {"student", kExam, "withdraw", "一(2)班", "3"};
    const Call takeZhengBingsNumber = {"student", kExam,           "edit",   "二(1)班",
                                       "1",       "--exam-number", "2024203"};
    const Case cases[] = {
        {{}, takeZhengBingsNumber, 1, "", "考号2024203已是一(2)班 郑丙的考号,请换一个考号!\n"},
        {{withdrawZhengBing}, takeZhengBingsNumber, 0, "已修改二(1)班第1人冯丁\n", ""},
        {{},
         {"student", kExam, "edit", "一(1)班", "2", "--name", "李肆", "--exam-number", "2024102"},
         0,
         "已修改一(1)班第2人李肆\n",
         ""},
        {{},
         {"student", kExam, "add", "一(1)班", "刘九", "--exam-number", "2024302"},
         1,
         "",
         "考号2024302已是二(1)班 陈戊的考号,请换一个考号!\n"},
        {{withdrawZhengBing, takeZhengBingsNumber},
         {"student", kExam, "restore", "一(2)班", "3"},
         1,
         "",
         "考号2024203已是二(1)班 冯丁的考号,请换一个考号!\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Shown(c.call));
        CliSession session;
        session.ImportAndPlaceSmallRoster(kExam);
        for (const Call& call : c.before) {
            const SeparateOutputs run = session.Call(call);
            ASSERT_EQ(run.exitCode, 0) << Shown(call) << run.err;
        }
        session.Expect(c.call, c.exitCode, c.out, c.err);
    }
}

}  // namespace
}  // namespace quarnel::test
