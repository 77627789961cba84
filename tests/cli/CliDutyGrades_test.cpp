// SPDX-License-Identifier: GPL-3.0-or-later
// The invigilation schedule of schools whose classes are named by their grades (高一(1)班,
// 初二(1)班) through quarnel-cli: the blank timetable headed by the exam's grades, filled in
// with other spellings of them, the teacher list checked against the timetable and the classes,
// and a shorter teacher list that says once which planned places it leaves short.
#include <gtest/gtest.h>

#include <algorithm>

#include "cli/CliSession.h"
#include "exam/CellGrid.h"
#include "support/GridWorkbook.h"
#include "support/ValueOf.h"

namespace quarnel::test {
namespace {

// Takes the invigilation commands through two schools, from the roster to the finished rota, with
// the grades spelled in more than one way. A School carries the grades as its class labels name
// them, other spellings for the timetable's headings, and the session lines that duty-status must
// then print. The commands build on one another: classes and rooms first, then the timetable,
// whose headings are matched to the grades, then the teachers, whose subjects and classes are
// matched to both, and last the automatic rota. Workbooks are written anew for each call, and the
// results are read from the command output.
struct School {
    const char* exam;
    std::vector<std::string> grades;          // as the class labels name them
    std::vector<std::string> spelledAs;       // how the filled-in timetable heads the same grades
    std::string firstSession, secondSession;  // their lines in duty-status
};

// Some spellings count the school years through all stages: 十一 and 12 stand for 高二 and 高三, as 七
// and 十 do for 初一 and 高一 in the next school. The second session has no entry for the last grade,
// whose cell Timetable leaves empty.
const School kSenior = {"高中期末",
                        {"高一", "高二", "高三"},
                        {"高中一年级", "十一", "12"},
                        "第1场 2027-01-12 08:00-09:30 高一:语文 高二:语文 高三:语文",
                        "第2场 2027-01-12 10:00-11:30 高一:数学 高二:数学"};
const School kJuniorAndSenior = {"完中期末",
                                 {"初一", "初二", "高一"},
                                 {"七", "初中二年级", "十"},
                                 "第1场 2027-01-12 08:00-09:30 初一:语文 初二:语文 高一:语文",
                                 "第2场 2027-01-12 10:00-11:30 初一:数学 初二:数学"};

// Eight teachers for ten places, so some must serve twice. 张老师 teaches 语文, the subject of session
// 1, and 王老师 is excused from session 2, which leaves seven to choose from in each: enough for six
// rooms and then four.
const GridRows kTeachers = {{"姓名", "学科", "任教班级", "不监考场次"},
                            {"张老师", "语文", "高一(1)班", ""},
                            {"王老师", "数学", "", "2"},
                            {"李老师", "", "", ""},
                            {"赵老师", "", "", ""},
                            {"钱老师", "", "", ""},
                            {"孙老师", "", "", ""},
                            {"周老师", "", "", ""},
                            {"吴老师", "", "", ""}};

// Builds the workbooks and runs the imports the tests share. The helpers act on the exam named in
// the member exam, not on the one in the School they are given, so a test that uses another school
// sets exam first.
class CliDutyGrades : public ::testing::Test, public CliSession {
  protected:
    // Two classes of four students in each grade, one class to a room.
    void ImportSchool(const School& school) const {
        GridRows roster = {{"班级", "姓名"}};
        const char* surnames[] = {"张", "王", "李", "赵"};
        const char* given[] = {"明", "华", "强", "丽", "军", "芳"};
        // Counts the classes over all grades, so that each has its own given name: class 0 gets
        // 明芳, class 1 华军, class 5 芳明. With four surnames that makes 24 different students. As c
        // also indexes given directly, six classes are the limit.
        int c = 0;
        for (const std::string& grade : school.grades) {
            for (const char* number : {"1", "2"}) {
                for (const char* surname : surnames) {
                    roster.push_back({grade + "(" + number + ")班",
                                      std::string(surname) + given[c] + given[5 - c % 6]});
                }
                ++c;
            }
        }
        // The eight students of a grade fill two rooms of 4, so three grades take six rooms; the
        // counts expected of the rota rest on this.
        ASSERT_EQ(Call({"import", exam, Workbook("名册.xls", roster)}).exitCode, 0);
        ASSERT_EQ(Call({"auto", exam, "--per-room", "4"}).exitCode, 0);
    }
    std::string Workbook(const char* name, const GridRows& rows) const {
        WriteGridWorkbook(files / name, rows);
        return (files / name).string();
    }
    // The timetable of two sessions: 语文 for every grade, then 数学 for all but the last.
    GridRows Timetable(const std::vector<std::string>& headings) const {
        // The same day written in two ways a workbook may hold it: with a midnight time, and as
        // the spreadsheet's day number, 46399 for 2027-01-12. Both must come out as 2027-01-12 in
        // duty-status.
        GridRows rows = {{"场次", "日期", "开始", "结束"},
                         {"1", "2027-01-12 00:00:00", "8:00", "9:30"},
                         {"2", "46399", "10:00", "11:30"}};
        for (std::size_t g = 0; g < headings.size(); ++g) {
            rows[0].push_back(headings[g]);
            rows[1].push_back("语文");
            // An empty cell means that the grade has no paper in that session, so its two rooms
            // need no invigilator then.
            rows[2].push_back(g + 1 < headings.size() ? "数学" : "");
        }
        return rows;
    }
    // The order matters: the timetable's headings are checked against the imported classes, and
    // the teachers' subjects against the timetable.
    void ImportTimetableAndTeachers(const School& school) const {
        ImportSchool(school);
        ExpectDone({"sessions", exam, Workbook("场次.xls", Timetable(school.spelledAs))},
                   "已导入考试场次2场\n");
        ExpectDone({"teachers", exam, Workbook("教师.xls", kTeachers)}, "已导入教师8人\n");
    }
    // Starts as the first school's exam, which suits the tests that use no other.
    std::string exam = kSenior.exam;

    std::string Status() const {
        const SeparateOutputs status = Call({"duty-status", exam});
        EXPECT_EQ(status.exitCode, 0) << status.err;
        return status.out;
    }
};

TEST_F(CliDutyGrades, TheTimetableOfEachSchoolIsHeadedByItsGradesAndTheRotaFollowsIt) {
    // Both schools are imported into the same program folder under their own exam names, so the
    // second pass also runs beside the first one's data.
    for (const School& school : {kSenior, kJuniorAndSenior}) {
        SCOPED_TRACE(school.exam);
        exam = school.exam;
        ImportSchool(school);
        ExpectDone({"sessions-template", exam, (files / "空白场次.xls").string()});
        GridRows heading = {{"场次", "日期", "开始", "结束"}};
        heading[0].insert(heading[0].end(), school.grades.begin(), school.grades.end());
        EXPECT_EQ(ValueOf(ReadCellGrid(files / "空白场次.xls", "表")).rows, heading);
        // The template's own headings and the other spellings of the same grades are taken.
        ExpectDone({"sessions", exam, Workbook("场次.xls", Timetable(school.grades))},
                   "已导入考试场次2场\n");
        // Imports the timetable again under the other spellings. The status lines checked below
        // must still name the grades as the class labels do, not as this workbook heads them.
        ExpectDone({"sessions", exam, Workbook("场次.xls", Timetable(school.spelledAs))},
                   "已导入考试场次2场\n");
        ExpectDone({"teachers", exam, Workbook("教师.xls", kTeachers)}, "已导入教师8人\n");
        // Session 1 needs all six rooms and session 2 only the four of the first two grades, which
        // makes 10 places at one teacher each.
        ExpectDone({"duty-auto", exam, "--per-room", "1"}, "共需10人次,已安排10,缺0; 每人1-2场\n");
        const std::string status = Status();
        // The two positions cut the output in two: from first to second lie the places of session
        // 1, and from second on those of session 2.
        const std::size_t first = status.find(school.firstSession + "\n");
        const std::size_t second = status.find(school.secondSession + "\n");
        ASSERT_NE(first, std::string::npos) << status;
        ASSERT_NE(second, std::string::npos) << status;
        // 本学科 keeps 张老师 from the 语文 session, 不监考场次 王老师 from the second.
        EXPECT_EQ(status.substr(first, second - first).find("张老师"), std::string::npos);
        EXPECT_EQ(status.substr(second).find("王老师"), std::string::npos);
    }
}

TEST_F(CliDutyGrades, AGradeOfAnotherStageOrADateWithATimeIsRefusedNamingTheCell) {
    ImportSchool(kSenior);
    const auto before = SnapshotTree(programFolder.path());
    // The first four columns are fixed, so the second grade stands in column F. 二 alone is a grade
    // of another stage and must not be taken for 高二.
    ExpectRefused({"sessions", exam, Workbook("场次.xls", Timetable({"高一", "二", "高三"}))},
                  "考试场次表第1行F列的年级\"二\"不是本次考试的年级!本次考试的年级为: "
                  "高一、高二、高三");
    // Row index 2 and column index 1 are row 3 and column B in the message. The midnight time in
    // Timetable is accepted, but a real time of day in the date column is not.
    GridRows timed = Timetable(kSenior.grades);
    timed[2][1] = "2027-01-12 10:00:00";
    ExpectRefused({"sessions", exam, Workbook("场次.xls", timed)},
                  "考试场次表第3行B列的日期\"2027-01-12 10:00:00\"带有时刻10:00,"
                  "日期列只填日期,考试时间请填在开始、结束列!");
    EXPECT_TRUE(SnapshotTree(programFolder.path()) == before);
}

TEST_F(CliDutyGrades, NamesTheExamDoesNotHaveAreRefusedUnlessAllowedAndThenListed) {
    ImportSchool(kSenior);
    ExpectDone({"sessions", exam, Workbook("场次.xls", Timetable(kSenior.grades))},
               "已导入考试场次2场\n");
    // Three names the exam does not know: a subject one character away from 数学, a third class
    // where each grade has two, and a subject that resembles none in the timetable and so gets no
    // suggestion. The heading counts as row 1 in the messages.
    const GridRows typos = {{"姓名", "学科", "任教班级", "不监考科目"},
                            {"张老师", "数字", "高一(1)班", ""},
                            {"王老师", "数学", "高一(3)班", "体育"}};
    const std::string unknown =
        "教师名单第2行B列的学科\"数字\"不是考试场次表中的科目,最接近的是: 数学\n"
        "教师名单第3行C列的任教班级\"高一(3)班\"不是本次考试的班级,最接近的是: "
        "高一(1)班,高一(2)班\n"
        "教师名单第3行D列的不监考科目\"体育\"不是考试场次表中的科目";
    const auto before = SnapshotTree(programFolder.path());
    ExpectRefused(
        {"teachers", exam, Workbook("教师.xls", typos)},
        "教师名单中以下名称与本次考试不符:\n" + unknown + "\n加 --allow-unknown 可仍然导入.");
    EXPECT_TRUE(SnapshotTree(programFolder.path()) == before);
    // With the option the same findings are listed under another heading, and the import goes
    // through.
    ExpectDone({"teachers", exam, Workbook("教师.xls", typos), "--allow-unknown"},
               "已导入教师2人\n教师名单中以下名称与本次考试不符,已照原样保存:\n" + unknown + "\n");
    // The unknown subject must be stored as it was written, not changed to the suggested 数学.
    const SeparateOutputs json = Call({"duty-status", exam, "--json"});
    EXPECT_NE(json.out.find("\"subjects\":[\"数字\"]"), std::string::npos) << json.out;
}

TEST_F(CliDutyGrades, AShorterTeacherListSaysOnceWhichPlannedPlacesItLeavesShort) {
    ImportTimetableAndTeachers(kSenior);
    ExpectDone({"duty-auto", exam, "--per-room", "1"}, "共需10人次,已安排10,缺0; 每人1-2场\n");
    const std::string planned = Status();
    // Where 李老师 and 赵老师 invigilate, as duty-status lists the places.
    std::vector<std::string> theirs;
    // The session that the lines being read belong to, such as 第1场; it is carried along because
    // the lines of the places do not repeat it.
    std::string session;
    // Goes through the output line by line and relies on a newline after the last one.
    for (std::size_t at = 0, end; at < planned.size(); at = end + 1) {
        end = planned.find('\n', at);
        const std::string line = planned.substr(at, end - at);
        if (line.starts_with("第")) session = line.substr(0, line.find(' '));
        for (const char* name : {"李老师", "赵老师"}) {
            if (line.ends_with(std::string("  ") + name)) {
                // Skips the line's first four characters and takes the room up to the next two
                // blanks, then puts it together as the import will report it: 第3考场 with 李老师 under
                // 第1场 becomes "第1场第3考场: 李老师".
                theirs.push_back(session + line.substr(4, line.find("  ", 4) - 4) + ": " + name);
            }
        }
    }
    // If neither teacher had a place, the checks below would have nothing to find.
    ASSERT_FALSE(theirs.empty()) << planned;
    GridRows shorter = kTeachers;
    // Picks the rows by name, so the heading row stays.
    std::erase_if(shorter,
                  [](const auto& row) { return row[0] == "李老师" || row[0] == "赵老师"; });
    // Stops before the names, which leaves their order open.
    std::string said = "已导入教师6人\n新的教师名单中没有已安排监考的";
    const SeparateOutputs imported = Call({"teachers", exam, Workbook("教师.xls", shorter)});
    EXPECT_EQ(imported.exitCode, 0) << imported.err;
    for (const std::string& place : theirs) {
        // The newlines on both sides make this match a whole line.
        EXPECT_NE(imported.out.find("\n" + place + "\n"), std::string::npos) << imported.out;
    }
    EXPECT_TRUE(imported.out.starts_with(said)) << imported.out;
    EXPECT_NE(imported.out.find(",以下" + std::to_string(theirs.size()) + "处监考现在缺人:\n"),
              std::string::npos)
        << imported.out;
    // Each later view shows the places as missing and nothing more, the same every time.
    const std::string after = Status();
    // The lost places count as missing and are not given to others: with 3 of them, for instance,
    // the line reads 7 arranged and 3 missing out of 10.
    EXPECT_TRUE(after.starts_with("共需10人次,已安排" + std::to_string(10 - theirs.size()) + ",缺" +
                                  std::to_string(theirs.size()) + ";"))
        << after;
    EXPECT_EQ(after.find("已删除"), std::string::npos) << after;
    // Looking at the status must not change it, so a second view is the same text.
    EXPECT_EQ(Status(), after);
}

}  // namespace
}  // namespace quarnel::test
