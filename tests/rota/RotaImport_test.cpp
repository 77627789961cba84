// SPDX-License-Identifier: GPL-3.0-or-later
// The timetable and the teacher list read from grids and from workbooks real writers saved:
// dates and times in every form they come in, and each fault refused with the cell it is in.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "exam/CellGrid.h"
#include "exam/NearestNames.h"
#include "rota/RotaClock.h"
#include "rota/RotaImports.h"
#include "rota/RotaTemplates.h"
#include "rota/TeacherListImport.h"
#include "rota/TimetableImport.h"
#include "support/ExternalTools.h"
#include "support/FullDisk.h"
#include "support/TempFolder.h"
#include "support/ValueOf.h"

namespace quarnel::test {
namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;

// Unwraps a result that should be good. On failure it records the message and returns an empty
// value, so the test runs on. Callers that index into the value must therefore assert its size
// first.
template <typename T>
T Parsed(const Expected<T>& parsed) {
    EXPECT_TRUE(parsed.ok()) << parsed.message();
    return parsed ? *parsed : T();
}

// Whole spreadsheet numbers count days, so 46399 and 2027-01-12 are the same cell content in two
// forms. 45620.99999999 is less than a thousandth of a second before the next day and has to round
// up to 45621, or the date would be a day early.
TEST(SessionClock, ReadsDatesInEveryFormTheyComeIn) {
    const std::pair<const char*, const char*> cases[] = {
        {"2027-01-12", "2027-01-12"},
        {"2027/1/12", "2027-01-12"},
        {" 2027.1.2 ", "2027-01-02"},
        {"2027年1月12日", "2027-01-12"},
        {"46399", "2027-01-12"},  // a spreadsheet date
        {"2024-02-29", "2024-02-29"},
        // At midnight, as scripts and date-time cells write a date.
        {"2024-11-25 00:00:00", "2024-11-25"},
        {"2024/11/25 0:00", "2024-11-25"},
        {"2024-11-25T00:00:00", "2024-11-25"},
        {"45621.0", "2024-11-25"},
        {"45620.99999999", "2024-11-25"},  // a serial a hair short of midnight
    };
    for (const auto& [cell, date] : cases) {
        EXPECT_EQ(ParseSessionDate(cell), date) << cell;
        // A date at midnight has no time to report, otherwise each plain date cell of a date-time
        // column would be refused.
        EXPECT_EQ(TimeBesideDate(cell), std::nullopt) << cell;
    }
    // Being a number is not enough, as 60 is refused while 46399 is a date. 2027-02-29 has the
    // right form but is no day of that year.
    for (const char* cell : {"", "2027-02-29", "2027-13-01", "12/01/2027", "明天", "60", "2027-1",
                             "2024-11-25 25:00", "2024-11-25 早上", "2024-13-25 00:00:00"}) {
        EXPECT_EQ(ParseSessionDate(cell), std::nullopt) << cell;
        // Text that is no valid date, or has an invalid time after it, gives no time either. A
        // caller can thus tell a wrong date from a good date with a time attached.
        EXPECT_EQ(TimeBesideDate(cell), std::nullopt) << cell;
    }
}

// The two functions work as a pair: the first refuses the cell, the second supplies the time for
// the message. Seconds appear only when they are not zero, so 08:00:00 gives 08:00 but 00:00:30
// stays whole. Half a day in 46399.5 is 12:00.
TEST(SessionClock, ADateAtAnotherTimeThanMidnightIsNoDateAndSaysItsTime) {
    const std::pair<const char*, const char*> cases[] = {
        {"2024-11-25 08:00:00", "08:00"},    {"2024-11-25 14:30", "14:30"},
        {"2024-11-25 00:00:30", "00:00:30"}, {"46399.5", "12:00"},  // a spreadsheet date and time
        {"2027年1月12日 8:05", "08:05"},
    };
    for (const auto& [cell, time] : cases) {
        EXPECT_EQ(ParseSessionDate(cell), std::nullopt) << cell;
        EXPECT_EQ(TimeBesideDate(cell), time) << cell;
    }
}

// Times are minutes since midnight, so 14:30 is 14 × 60 + 30 = 870. A time cell may arrive as a
// fraction of a day: 0.3333333333333333 × 1440 falls just short of 480 and must be rounded, not
// cut off. A bare "8" is refused, as it could only be read as eight whole days or guessed to be an
// hour.
TEST(SessionClock, ReadsTimesInEveryFormTheyComeIn) {
    const std::pair<const char*, int> cases[] = {
        {"8:00", 480},
        {"08:00", 480},
        {"8:00:00", 480},
        {"14：30", 870},
        {"0.3333333333333333", 480},
        {"0.6041666666666666", 870},
        {"0", 0},
        {"23:59", 1439},
    };
    for (const auto& [cell, minutes] : cases) EXPECT_EQ(ParseSessionTime(cell), minutes) << cell;
    for (const char* cell : {"", "24:00", "8:60", "8", "八点", "1.5", "8:00 早"}) {
        EXPECT_EQ(ParseSessionTime(cell), std::nullopt) << cell;
    }
    // The hour and the minute are both padded to two digits: 485 is 8 × 60 + 5.
    EXPECT_EQ(TimeText(485), "08:05");
}

const std::vector<GradeName> kGrades = {{1, "一"}, {2, "二"}};

std::string TimetableRefusal(const Rows& rows) {
    const auto parsed = ParseTimetable(CellGrid{rows}, kGrades);
    return parsed.message();
}

// The rows come as 2, 1 and the grade columns as 二, 一, so the test shows that sessions are sorted
// by number and subjects are filed by grade, not by position. The blank cell under 二 leaves that
// grade out of session 2 altogether, with no empty subject in its place.
TEST(Timetable, ReadsSessionsByNumberWithEachGradesSubject) {
    const auto parsed =
        ParseTimetable(CellGrid{{{"场次", "日期", "开始", "结束", "二", "一"},
                                 {"2", "2027/1/12", "10:00", "11:30", "", "数学"},
                                 {"1", "2027-01-12", "8:00", "9:30", "英语", "语文"}}},
                       kGrades);
    // This has to stop the test, since the next line reads the value.
    ASSERT_TRUE(parsed.ok()) << parsed.message();
    const auto& sessions = *parsed;
    ASSERT_EQ(sessions.size(), 2u);
    EXPECT_EQ(sessions[0],
              (TimetableSession{1, "2027-01-12", 480, 570, {{1, "语文"}, {2, "英语"}}}));
    EXPECT_EQ(sessions[1], (TimetableSession{2, "2027-01-12", 600, 690, {{1, "数学"}}}));
}

// Headings are told apart in two ways: 三 is a grade the exam lacks, while 备注 is no grade at all.
// In the overlap case, session 3 begins at 9:15, before session 1 ends at 9:30, and both are for
// grade 一. Session 2 overlaps them as well but is for 二 only, so it is no fault. Row 4 writes its
// date as 2027/1/12, so dates are compared by day and not by spelling.
TEST(Timetable, RefusesEachFaultNamingItsCell) {
    const std::vector<std::string> heading = {"场次", "日期", "开始", "结束", "一", "二"};
    const std::pair<Rows, std::string> cases[] = {
        {{{"日期", "开始", "结束", "一"}, {"2027-01-12", "8:00", "9:00", "语文"}},
         "考试场次表第1行没有\"场次\"列!第1行应为: 场次,日期,开始,结束,然后每个年级一列(一,二)."},
        {{{"场次", "日期", "开始", "结束", "三"}, {"1", "2027-01-12", "8:00", "9:00", "语文"}},
         "考试场次表第1行E列的年级\"三\"不是本次考试的年级!本次考试的年级为: 一、二"},
        {{{"场次", "日期", "开始", "结束", "备注"}, {"1", "2027-01-12", "8:00", "9:00", "x"}},
         "考试场次表第1行E列的标题\"备注\"不是年级,年级列的标题应为本次考试的年级: 一、二"},
        {{{"场次", "日期", "开始", "结束", "一", "一年级"}},
         "考试场次表第1行F列的标题\"一年级\"重复了!"},
        {{heading, {"一", "2027-01-12", "8:00", "9:00", "语文", ""}},
         "考试场次表第2行A列的场次\"一\"不是场次号,应为1、2、3…"},
        {{heading,
          {"1", "2027-01-12", "8:00", "9:00", "语文", ""},
          {"1", "2027-01-13", "8:00", "9:00", "语文", ""}},
         "考试场次表第3行A列的场次1与第2行重复!"},
        {{heading, {"1", "2027-02-30", "8:00", "9:00", "语文", ""}},
         "考试场次表第2行B列的日期\"2027-02-30\"不是日期,应写作2027-01-12或2027/1/12"},
        {{heading, {"1", "2027-01-12 08:00:00", "8:00", "9:00", "语文", ""}},
         "考试场次表第2行B列的日期\"2027-01-12 08:00:00\"带有时刻08:00,日期列只填日期,"
         "考试时间请填在开始、结束列!"},
        {{heading, {"1", "2027-01-12", "8点", "9:00", "语文", ""}},
         "考试场次表第2行C列的时间\"8点\"不是时间,应写作8:00或08:00"},
        {{heading, {"1", "2027-01-12", "9:00", "8:30", "语文", ""}},
         "考试场次表第2行D列的结束时间08:30不晚于开始时间09:00!"},
        {{heading,
          {"1", "2027-01-12", "8:00", "9:30", "语文", ""},
          {"2", "2027-01-12", "9:00", "10:00", "", "数学"},
          {"3", "2027/1/12", "9:15", "10:00", "数学", ""}},
         "考试场次表第2行和第4行: 一年级的第1场和第3场时间重叠!"},
        {{heading}, "考试场次表第2行起没有场次,请至少填写一场考试!"},
    };
    for (const auto& [rows, message] : cases) EXPECT_EQ(TimetableRefusal(rows), message);
}

// The grades of a senior high school, and of a school with junior and senior grades whose
// first years stay apart.
const std::vector<GradeName> kSenior = {{10, "高一"}, {11, "高二"}, {12, "高三"}};
// Grades are numbered through from primary school here, so 初一 is 7 and 高一 is 10. With both stages
// in one exam, 一 alone could mean either.
const std::vector<GradeName> kJuniorAndSenior = {{7, "初一"}, {8, "初二"}, {10, "高一"}};

// The heading is turned into a grade number and matched by that, so 十, 10 and 高中一年级 lead to the
// same column. The result is keyed by the number, and the spelling used in the sheet is not kept.
TEST(Timetable, AGradeColumnIsHeadedByAnySpellingOfTheExamsGrade) {
    const std::tuple<std::vector<GradeName>, const char*, std::int64_t> cases[] = {
        {kSenior, "高一", 10},
        {kSenior, "高中一年级", 10},
        {kSenior, "高一年级", 10},
        {kSenior, "十", 10},
        {kSenior, "10", 10},
        {kSenior, "十二年级", 12},
        {kSenior, " 高三 ", 12},
        {kJuniorAndSenior, "初一", 7},
        {kJuniorAndSenior, "七", 7},
        {kJuniorAndSenior, "七年级", 7},
        {kJuniorAndSenior, "初中二年级", 8},
        {kJuniorAndSenior, "高一", 10},
        {kJuniorAndSenior, "十", 10},
        {kGrades, "一年级", 1},
    };
    for (const auto& [grades, heading, grade] : cases) {
        const auto parsed = ParseTimetable(CellGrid{{{"场次", "日期", "开始", "结束", heading},
                                                     {"1", "2027-01-12", "8:00", "9:30", "语文"}}},
                                           grades);
        ASSERT_TRUE(parsed.ok()) << heading << ": " << parsed.message();
        EXPECT_EQ((*parsed)[0].subjects, (std::map<std::int64_t, std::string>{{grade, "语文"}}))
            << heading;
    }
}

// 一 is not read as 高一, even in an exam that has senior grades only. Guessing could attach the
// subjects to the wrong grade. 高四 names no grade that exists, so it gets the other message, and
// 七年级 after 初一 is a repeat because both are grade 7.
TEST(Timetable, AGradeOfAnotherSchoolStageIsRefusedNamingTheExamsGrades) {
    const std::tuple<std::vector<GradeName>, std::vector<std::string>, std::string> cases[] = {
        {kSenior,
         {"一"},
         "考试场次表第1行E列的年级\"一\"不是本次考试的年级!本次考试的年级为: 高一、高二、高三"},
        {kSenior,
         {"初一"},
         "考试场次表第1行E列的年级\"初一\"不是本次考试的年级!本次考试的年级为: 高一、高二、高三"},
        {kJuniorAndSenior,
         {"高二"},
         "考试场次表第1行E列的年级\"高二\"不是本次考试的年级!本次考试的年级为: 初一、初二、高一"},
        {kJuniorAndSenior, {"初一", "七年级"}, "考试场次表第1行F列的标题\"七年级\"重复了!"},
        {kSenior,
         {"高四"},
         "考试场次表第1行E列的标题\"高四\"不是年级,年级列的标题应为本次考试的年级: "
         "高一、高二、高三"},
    };
    for (const auto& [grades, headings, message] : cases) {
        std::vector<std::string> heading = {"场次", "日期", "开始", "结束"};
        heading.insert(heading.end(), headings.begin(), headings.end());
        // The grid has no sessions, which is a fault in itself. That the heading is reported shows
        // that it is checked first.
        const auto parsed = ParseTimetable(CellGrid{{heading}}, grades);
        EXPECT_EQ(parsed.message(), message);
    }
    const auto overlap = ParseTimetable(CellGrid{{{"场次", "日期", "开始", "结束", "高一"},
                                                  {"1", "2027-01-12", "8:00", "9:30", "语文"},
                                                  {"2", "2027-01-12", "9:00", "10:00", "数学"}}},
                                        kSenior);
    // The grade appears under the exam's own name, 高一. A bare 一 is written 一年级 in the same
    // message.
    EXPECT_EQ(overlap.message(), "考试场次表第2行和第3行: 高一的第1场和第2场时间重叠!");
}

// Each grade of the exam gets a column, even 高二, which has no subject here, so that a user can
// fill it in. Reading the grid back must give the same sessions, which means the blank cell may
// not turn into an empty subject.
TEST(Timetable, TheGridOfASeniorExamIsHeadedByItsGradeNames) {
    const std::vector<TimetableSession> sessions = {
        {1, "2027-01-12", 480, 570, {{10, "语文"}, {12, "数学"}}}};
    const CellGrid grid = TimetableGrid(sessions, kSenior);
    EXPECT_EQ(grid.rows, Rows({{"场次", "日期", "开始", "结束", "高一", "高二", "高三"},
                               {"1", "2027-01-12", "08:00", "09:30", "语文", "", "数学"}}));
    EXPECT_EQ(Parsed(ParseTimetable(grid, kSenior)), sessions);
}

const std::vector<std::string> kClasses = {"一(1)班", "一(2)班", "二(1)班"};

const std::vector<std::string> kSubjects = {"语文", "数学", "英语", "体育", "音乐"};

// Session numbers can be varied because exclusions are checked against them. An empty list stands
// for an exam whose timetable has not been imported.
TeacherListTargets Targets(const std::vector<int>& sessions = {1, 2, 3}) {
    return {kClasses, sessions, kSubjects};
}

// For grids that should be refused as a whole. Unknown classes and subjects don't show here, since
// those are listed beside a good result.
std::string TeacherRefusal(const Rows& rows, const std::vector<int>& sessions = {1, 2, 3}) {
    const auto parsed = ParseTeacherList(CellGrid{rows}, Targets(sessions));
    return parsed.message();
}

// Lists may be split by 、, a full-width comma, a blank or a slash. Full-width brackets in a class
// become plain ones, so 一（1）班 is found as 一(1)班. The blank inside 王 芳 is dropped, which lets her
// match herself however the name is spaced. No limit is nullopt and not 0, because 0 is a value a
// user may enter.
TEST(TeacherList, ReadsTeachersWithListsInAnySeparatorAndColumnsInAnyOrder) {
    const auto parsed = ParseTeacherList(
        CellGrid{{{"学科", "姓名", "任教班级", "不监考场次", "监考上限", "不监考科目"},
                  {"语文、数学", "张伟", "一（1）班，一(2)班", "1 3", "4", ""},
                  {"", "王 芳", "", "", "", "体育/音乐"}}},
        Targets());
    ASSERT_TRUE(parsed.ok()) << parsed.message();
    EXPECT_EQ(parsed->unknown, std::vector<std::string>());
    const auto& teachers = parsed->teachers;
    ASSERT_EQ(teachers.size(), 2u);
    EXPECT_EQ(teachers[0],
              (Teacher{"张伟", {"语文", "数学"}, {"一(1)班", "一(2)班"}, {}, {1, 3}, 4}));
    EXPECT_EQ(teachers[1], (Teacher{"王芳", {}, {}, {"体育", "音乐"}, {}, std::nullopt}));
}

// An unknown session number refuses the list, unlike an unknown class or subject, which is only
// reported. Names may not contain separators: 张伟,王芳 in one cell would otherwise pass as a single
// teacher.
TEST(TeacherList, RefusesEachFaultNamingItsCell) {
    const std::vector<std::string> heading = {"姓名", "任教班级", "不监考场次", "监考上限"};
    const std::pair<Rows, std::string> cases[] = {
        {{{"学科"}, {"语文"}}, "教师名单第1行没有\"姓名\"列!"},
        {{{"姓名", "职务"}, {"张伟", "校长"}},
         "教师名单第1行B列的标题\"职务\"不是教师名单的列,可用的列为: "
         "姓名,学科,任教班级,不监考科目,不监考场次,监考上限"},
        {{heading, {"张伟", "", "", ""}, {"王芳", "", "", ""}, {"张伟", "", "", ""}},
         "教师名单第4行A列的姓名\"张伟\"与第2行重复,教师姓名不能重复!"},
        {{heading, {"", "一(1)班", "", ""}}, "教师名单第2行A列没有填写姓名!"},
        {{heading, {"张伟,王芳", "", "", ""}},
         "教师名单第2行A列的姓名\"张伟,王芳\"不能含有逗号、顿号或斜杠!"},
        {{heading, {"张伟", "", "1,4", ""}},
         "教师名单第2行C列的不监考场次\"4\"不是考试场次表中的场次号!"},
        {{heading, {"张伟", "", "第1场", ""}},
         "教师名单第2行C列的不监考场次\"第1场\"不是考试场次表中的场次号!"},
        {{heading, {"张伟", "", "", "三"}},
         "教师名单第2行D列的监考上限\"三\"不是数字,应填写0、1、2…"},
        {{heading}, "教师名单第2行起没有教师,请至少填写一位教师!"},
    };
    for (const auto& [rows, message] : cases) EXPECT_EQ(TeacherRefusal(rows), message);
    // With no timetable any session number is unknown, so the message adds that as the likely
    // reason.
    EXPECT_EQ(TeacherRefusal({heading, {"张伟", "", "1", ""}}, {}),
              "教师名单第2行C列的不监考场次\"1\"不是考试场次表中的场次号(尚未导入考试场次)!");
}

// A name the exam does not have is no refusal of the grid: it is listed with its cell and the
// nearest names the exam has, and kept as written.
TEST(TeacherList, NamesTheExamDoesNotHaveAreListedWithTheNearestRealNames) {
    const std::vector<std::string> classes = {"高一(1)班", "高一(2)班", "高一(3)班", "高一(12)班",
                                              "高二(1)班"};
    const TeacherListTargets targets{classes, {1, 2}, {"语文", "数学", "英语", "物理"}};
    // 高一(13)班 is one edit away from the classes 1, 3 and 12, so all three are offered, while
    // 高一(2)班 needs two edits and is left out. 体育 has no near name, and its message ends without a
    // suggestion. The cell with two classes reports just the unknown one, and the other is still
    // stored in the exam's spelling.
    const std::tuple<std::vector<std::string>, Teacher, std::vector<std::string>> cases[] = {
        {{"张伟", "数字", "", ""},
         {"张伟", {"数字"}, {}, {}, {}, {}},
         {"教师名单第2行B列的学科\"数字\"不是考试场次表中的科目,最接近的是: 数学"}},
        {{"张伟", "体育", "", "物里"},
         {"张伟", {"体育"}, {}, {"物里"}, {}, {}},
         {"教师名单第2行B列的学科\"体育\"不是考试场次表中的科目",
          "教师名单第2行D列的不监考科目\"物里\"不是考试场次表中的科目,最接近的是: 物理"}},
        {{"张伟", "", "高一(13)班", ""},
         {"张伟", {}, {"高一(13)班"}, {}, {}, {}},
         {"教师名单第2行C列的任教班级\"高一(13)班\"不是本次考试的班级,最接近的是: "
          "高一(1)班,高一(3)班,高一(12)班"}},
        {{"张伟", "", "高三(1)班，高一（2）班", ""},
         {"张伟", {}, {"高三(1)班", "高一(2)班"}, {}, {}, {}},
         {"教师名单第2行C列的任教班级\"高三(1)班\"不是本次考试的班级,最接近的是: "
          "高一(1)班,高二(1)班"}},
        // Other spellings of the exam's classes are those classes.
        {{"张伟", "", "高一3班 高中一年级(12)班 高二(01)班", ""},
         {"张伟", {}, {"高一(3)班", "高一(12)班", "高二(1)班"}, {}, {}, {}},
         {}},
    };
    for (const auto& [row, teacher, unknown] : cases) {
        const TeacherList list = Parsed(
            ParseTeacherList(CellGrid{{{"姓名", "学科", "任教班级", "不监考科目"}, row}}, targets));
        // A refused list arrives here empty, and reading its first teacher would then be out of
        // bounds.
        ASSERT_EQ(list.teachers.size(), 1u);
        EXPECT_EQ(list.teachers[0], teacher) << row[1] << row[2] << row[3];
        EXPECT_EQ(list.unknown, unknown) << row[1] << row[2] << row[3];
    }
    // Without sessions there are no subjects to compare with, so the message gives that reason in
    // place of a nearest name.
    const TeacherList early = Parsed(ParseTeacherList(
        CellGrid{{{"姓名", "学科"}, {"张伟", "语文"}}}, TeacherListTargets{classes, {}, {}}));
    EXPECT_EQ(early.unknown, std::vector<std::string>({"教师名单第2行B列的学科\"语文\"不是考试场次"
                                                       "表中的科目(尚未导入考试场次)"}));
}

// Distance counts characters, not bytes: from nothing to 语文 is 2, although the text takes six
// bytes. kitten becomes sitting by two replacements and one insertion.
TEST(NearestNames, AreThoseAtTheLeastEditDistanceUnlessNoneIsNear) {
    EXPECT_EQ(EditDistance("数字", "数学"), 1u);
    EXPECT_EQ(EditDistance("一(13)班", "一(3)班"), 1u);
    EXPECT_EQ(EditDistance("", "语文"), 2u);
    EXPECT_EQ(EditDistance("kitten", "sitting"), 3u);
    const std::vector<std::string> names = {"语文", "数学", "英语", "生物学"};
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"数字", {"数学"}},   {"英文", {"语文", "英语"}}, {"体育", {}},
        {"生物", {"生物学"}}, {"语", {"语文", "英语"}},   {"化", {}},
    };
    // 语 is one edit from both 语文 and 英语, and ties come in the order of the list. 化 and 体育 share no
    // character with any name, so the least distance would mean replacing the whole text, and
    // nothing is offered.
    for (const auto& [text, nearest] : cases) EXPECT_EQ(NearestNames(text, names), nearest) << text;
    // A limit cuts a tie short, and the name earlier in the list stays.
    EXPECT_EQ(NearestNames("英文", names, 1), std::vector<std::string>{"语文"});
    EXPECT_EQ(NearestNames("数学", {}), std::vector<std::string>());
}

// A file that can't be read is recorded as a failure by the inner call, and the empty grid it
// leaves then fails to parse as well. The caller gets an empty list, so it has to check the size
// before indexing.
std::vector<TimetableSession> TimetableIn(const fs::path& file) {
    const auto grid = ReadCellGrid(file, "表");
    return Parsed(ParseTimetable(Parsed(grid), kGrades));
}
std::vector<Teacher> TeachersIn(const fs::path& file) {
    return Parsed(ParseTeacherList(Parsed(ReadCellGrid(file, "表")), Targets())).teachers;
}

// The script writes the two xlsx workbooks, and LibreOffice turns them into the other formats. The
// xlsx results are first checked against values written out here. Only then do they serve as the
// measure for xls and ods, so a fault shared by all formats can't go unnoticed.
TEST(RotaWorkbooks, FromOpenpyxlAndLibreOfficeReadTheSame) {
    const TempFolder folder;
    const CommandResult made = RunTool("duty_writers.py", {folder.path().string()});
    // Without the workbooks each later check would fail too, so the test stops here and shows the
    // tool's output.
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const std::vector<TimetableSession> sessions = TimetableIn(folder / "场次.xlsx");
    ASSERT_EQ(sessions.size(), 3u);
    EXPECT_EQ(sessions[0],
              (TimetableSession{1, "2027-01-12", 480, 570, {{1, "语文"}, {2, "数学"}}}));
    EXPECT_EQ(sessions[1], (TimetableSession{2, "2027-01-12", 600, 690, {{1, "数学"}}}));
    EXPECT_EQ(sessions[2], (TimetableSession{3, "2027-01-13", 870, 960, {{2, "英语"}}}));
    const std::vector<Teacher> teachers = TeachersIn(folder / "教师.xlsx");
    ASSERT_EQ(teachers.size(), 3u);
    EXPECT_EQ(teachers[0], (Teacher{"张伟", {"语文"}, {"一(1)班", "一(2)班"}, {}, {1, 3}, 3}));
    EXPECT_EQ(teachers[1], (Teacher{"王芳", {"数学", "英语"}, {"二(1)班"}, {"体育"}, {2}, {}}));
    for (const char* format : {"xls", "ods"}) {
        // Each format gets its own folder, which keeps the converted files apart from the
        // originals and from each other.
        const fs::path out = folder / format;
        fs::create_directory(out);
        EXPECT_EQ(TimetableIn(ConvertWithLibreOffice(folder / "场次.xlsx", format, out)), sessions)
            << format;
        EXPECT_EQ(TeachersIn(ConvertWithLibreOffice(folder / "教师.xlsx", format, out)), teachers)
            << format;
    }
}

// The two failures have different causes and ask different things of the user: a missing folder
// needs another path, a full disk needs space. The error number has to survive until the message
// is chosen, and later calls such as closing or removing a file could overwrite it.
TEST(RotaWorkbooks, ABlankWorkbookThatCannotBeWrittenKeepsTheErrnoOfTheFailedCall) {
    const TempFolder folder;
    const fs::path missing = folder / "没有的文件夹" / "教师.xls";
    const fs::path full = folder / "教师.xls";
    const struct {
        fs::path file;
        bool fullDisk;
        int error;
        std::string message;
    } cases[] = {
        {missing, false, ENOENT,
         "无法保存文件" + missing.string() +
             ",请检查文件夹是否存在、是否有写入权限,或文件是否正被其他程序打开!"},
        {full, true, EFBIG, "无法保存文件" + full.string() + ",磁盘已满!"},
    };
    for (const auto& c : cases) {
        // Starting from success means that the failure checked below can only come from the write.
        Outcome written = Outcome::Done();
        {
            // The full disk must last for the write alone. The inner block ends it before the
            // checks, which may need to write output themselves, and before the next case.
            std::optional<FullDisk> disk;
            if (c.fullDisk) disk.emplace();
            written = WriteTeacherListTemplate(c.file);
        }
        EXPECT_FALSE(written.ok) << c.file;
        EXPECT_EQ(written.message, c.message);
        EXPECT_EQ(written.cause.error, c.error) << c.file;
        // A failed write leaves no file behind, not even a partial one that could be taken for a
        // usable template.
        EXPECT_FALSE(fs::exists(c.file)) << c.file;
    }
}

// The bytes are built a second time and compared with those on disk, so they may not depend on
// anything that varies between calls, such as the time of day.
TEST(RotaWorkbooks, BlankWorkbooksReadBackAsTheirHeadingsAndTheSameBytesEachTime) {
    const TempFolder folder;
    const std::vector<GradeName> grades = {{1, "一"}, {2, "二"}, {3, "三"}};
    ASSERT_TRUE(WriteTemplateFile(folder / "场次.xls", TimetableTemplateBytes(grades)));
    ASSERT_TRUE(WriteTemplateFile(folder / "教师.xls", TeacherListTemplateBytes()));
    EXPECT_EQ(TimetableTemplateBytes(grades), ReadFileBytes(folder / "场次.xls"));
    const auto timetable = ValueOf(ReadCellGrid(folder / "场次.xls", "表"));
    EXPECT_EQ(timetable.rows, Rows({{"场次", "日期", "开始", "结束", "一", "二", "三"}}));
    // The blank template gets past each heading check and is refused only for having no sessions.
    // A user who fills in rows under it therefore starts from headings the import accepts.
    EXPECT_EQ(ParseTimetable(timetable, grades).message(),
              "考试场次表第2行起没有场次,请至少填写一场考试!");
    const auto teachers = ValueOf(ReadCellGrid(folder / "教师.xls", "表"));
    EXPECT_EQ(teachers.rows,
              Rows({{"姓名", "学科", "任教班级", "不监考科目", "不监考场次", "监考上限"}}));
    EXPECT_FALSE(WriteTemplateFile(folder / "没有的文件夹" / "x.xls", TeacherListTemplateBytes()));
    // A workbook that could not be built writes nothing over the file already there.
    EXPECT_FALSE(WriteTemplateFile(folder / "教师.xls", ""));
    // The file from the start of the test is still whole, so the refused write of empty bytes did
    // not truncate it first.
    EXPECT_EQ(TeacherListTemplateBytes(), ReadFileBytes(folder / "教师.xls"));
}

// What is exported can be imported again unchanged. 张伟 fills each column, with two entries in some
// so that the separators are tested, and 王芳 has only a name, so blank cells must come back as
// empty lists and no limit.
TEST(RotaWorkbooks, GridsOfTheStoredListsReadBackAsTheLists) {
    const std::vector<TimetableSession> sessions = {{1, "2027-01-12", 480, 570, {{1, "语文"}}},
                                                    {2, "2027-01-12", 600, 690, {{2, "数学"}}}};
    EXPECT_EQ(Parsed(ParseTimetable(TimetableGrid(sessions, kGrades), kGrades)), sessions);
    const std::vector<Teacher> teachers = {
        {"张伟", {"语文", "数学"}, {"一(1)班"}, {"体育"}, {1, 2}, 3}, {"王芳", {}, {}, {}, {}, {}}};
    // The targets must include sessions 1 and 2, which 张伟 excludes, or the list would be refused.
    EXPECT_EQ(Parsed(ParseTeacherList(TeacherListGrid(teachers), Targets({1, 2}))).teachers,
              teachers);
}

}  // namespace
}  // namespace quarnel::test
