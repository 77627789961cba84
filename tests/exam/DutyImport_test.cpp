// The timetable and the teacher list read from grids and from workbooks real writers saved:
// dates and times in every form they come in, and each fault refused with the cell it is in.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "exam/CellGrid.h"
#include "exam/DutyClock.h"
#include "exam/DutyTemplates.h"
#include "exam/TeacherListImport.h"
#include "exam/TimetableImport.h"
#include "support/ExternalTools.h"
#include "support/TempFolder.h"

namespace quarnel::test {
namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;

// Blanks around the text, missing leading zeros and other separators are tolerated, and the date
// comes back as YYYY-MM-DD. A plain number is a day serial of the 1900 date system: 46399 is 12
// January 2027, and 46399.5 is noon of that day, so its fraction is dropped.
TEST(SessionClock, ReadsDatesInEveryFormTheyComeIn) {
    const std::pair<const char*, const char*> cases[] = {
        {"2027-01-12", "2027-01-12"},    {"2027/1/12", "2027-01-12"},  {" 2027.1.2 ", "2027-01-02"},
        {"2027年1月12日", "2027-01-12"}, {"46399", "2027-01-12"},  // a spreadsheet date
        {"46399.5", "2027-01-12"},       {"2024-02-29", "2024-02-29"},
    };
    for (const auto& [cell, date] : cases) EXPECT_EQ(ParseSessionDate(cell), date) << cell;
    // The right shape is not enough: 2027 is no leap year, so its 29 February is refused although
    // that of 2024 passes above. Serial 60 is the 29 February 1900 that spreadsheets count but the
    // calendar never had, and 2027-1 lacks its day.
    for (const char* cell :
         {"", "2027-02-29", "2027-13-01", "12/01/2027", "明天", "60", "2027-1"}) {
        EXPECT_EQ(ParseSessionDate(cell), std::nullopt) << cell;
    }
}

TEST(SessionClock, ReadsTimesInEveryFormTheyComeIn) {
    // Times become minutes after midnight, so 14:30 is 14 * 60 + 30 = 870. A number below 1 is a
    // part of a day: 0.3333333333333333 * 1440 is a hair under 480 and must still give 480.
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
    // The last minute of a day is 23:59, so 24:00 is refused. So are 8 and 1.5, as a bare number
    // counts only as a part of one day; the 0 above is midnight.
    for (const char* cell : {"", "24:00", "8:60", "8", "八点", "1.5", "8:00 早"}) {
        EXPECT_EQ(ParseSessionTime(cell), std::nullopt) << cell;
    }
    EXPECT_EQ(TimeText(485), "08:05");
}

const std::vector<std::int64_t> kGrades = {1, 2};

// Gives the refusal message, or an empty string when the grid is accepted. The expected messages
// below are all non-empty, so a fault that slips through shows up as a mismatch.
std::string TimetableRefusal(const Rows& rows) {
    const auto parsed = ParseTimetable(CellGrid{rows}, kGrades);
    return std::holds_alternative<std::string>(parsed) ? std::get<std::string>(parsed) : "";
}

TEST(Timetable, ReadsSessionsByNumberWithEachGradesSubject) {
    // The grade columns stand in the order 二, 一 and session 2 comes before session 1, so the
    // result must follow the headings and session numbers, not positions in the grid. The blank
    // cell under 二 means grade 2 sits nothing in session 2 and leaves no entry in its map.
    const auto parsed =
        ParseTimetable(CellGrid{{{"场次", "日期", "开始", "结束", "二", "一"},
                                 {"2", "2027/1/12", "10:00", "11:30", "", "数学"},
                                 {"1", "2027-01-12", "8:00", "9:30", "英语", "语文"}}},
                       kGrades);
    // The streamed text is evaluated only when the assertion fails, which is when the variant
    // holds the message; after a successful parse, std::get for the string would throw.
    ASSERT_TRUE(std::holds_alternative<std::vector<TimetableSession>>(parsed))
        << std::get<std::string>(parsed);
    const auto& sessions = std::get<std::vector<TimetableSession>>(parsed);
    ASSERT_EQ(sessions.size(), 2u);
    EXPECT_EQ(sessions[0],
              (TimetableSession{1, "2027-01-12", 480, 570, {{1, "语文"}, {2, "英语"}}}));
    EXPECT_EQ(sessions[1], (TimetableSession{2, "2027-01-12", 600, 690, {{1, "数学"}}}));
}

TEST(Timetable, RefusesEachFaultNamingItsCell) {
    const std::vector<std::string> heading = {"场次", "日期", "开始", "结束", "一", "二"};
    // Rows are counted from 1 with the heading as row 1, and columns go by letter. The repeated
    // 一年级 is reported although that grid has no sessions either, so heading faults come first. In
    // the overlap case sessions 1 (8:00 to 9:30) and 3 (9:15 to 10:00) clash for grade 1; session
    // 2 overlaps both, but only grade 2 sits it.
    const std::pair<Rows, std::string> cases[] = {
        {{{"日期", "开始", "结束", "一"}, {"2027-01-12", "8:00", "9:00", "语文"}},
         "考试场次表第1行没有\"场次\"列!第1行应为: 场次,日期,开始,结束,然后每个年级一列(一,二…)."},
        {{{"场次", "日期", "开始", "结束", "三"}, {"1", "2027-01-12", "8:00", "9:00", "语文"}},
         "考试场次表第1行E列的年级\"三\"不是本次考试的年级!"},
        {{{"场次", "日期", "开始", "结束", "备注"}, {"1", "2027-01-12", "8:00", "9:00", "x"}},
         "考试场次表第1行E列的标题\"备注\"不是年级,年级列的标题应为一、二、三…"},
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

const std::vector<std::string> kClasses = {"一(1)班", "一(2)班", "二(1)班"};

std::string TeacherRefusal(const Rows& rows, const std::vector<int>& sessions = {1, 2, 3}) {
    const auto parsed = ParseTeacherList(CellGrid{rows}, kClasses, sessions);
    return std::holds_alternative<std::string>(parsed) ? std::get<std::string>(parsed) : "";
}

TEST(TeacherList, ReadsTeachersWithListsInAnySeparatorAndColumnsInAnyOrder) {
    // Full-width brackets are folded to plain ones so that 一（1）班 matches its label in kClasses,
    // and the space inside 王 芳 is dropped. A blank cap reads as nullopt, which means no limit, and
    // not as 0.
    const auto parsed = ParseTeacherList(
        CellGrid{{{"学科", "姓名", "任教班级", "不监考场次", "监考上限", "不监考科目"},
                  {"语文、数学", "张伟", "一（1）班，一(2)班", "1 3", "4", ""},
                  {"", "王 芳", "", "", "", "体育/音乐"}}},
        kClasses, {1, 2, 3});
    ASSERT_TRUE(std::holds_alternative<std::vector<Teacher>>(parsed))
        << std::get<std::string>(parsed);
    const auto& teachers = std::get<std::vector<Teacher>>(parsed);
    ASSERT_EQ(teachers.size(), 2u);
    EXPECT_EQ(teachers[0],
              (Teacher{"张伟", {"语文", "数学"}, {"一(1)班", "一(2)班"}, {}, {1, 3}, 4}));
    EXPECT_EQ(teachers[1], (Teacher{"王芳", {}, {}, {"体育", "音乐"}, {}, std::nullopt}));
}

TEST(TeacherList, RefusesEachFaultNamingItsCell) {
    const std::vector<std::string> heading = {"姓名", "任教班级", "不监考场次", "监考上限"};
    // In a list only the bad item is quoted: 1,4 names 4, since 1 is a known session. 一(3)班 is
    // well formed but not in kClasses. A repeated name is reported at its second row and points
    // back to the first.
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
        {{heading, {"张伟", "一(3)班", "", ""}},
         "教师名单第2行B列的任教班级\"一(3)班\"不是本次考试的班级,应写作一(1)班"},
        {{heading, {"张伟", "", "1,4", ""}},
         "教师名单第2行C列的不监考场次\"4\"不是考试场次表中的场次号!"},
        {{heading, {"张伟", "", "第1场", ""}},
         "教师名单第2行C列的不监考场次\"第1场\"不是考试场次表中的场次号!"},
        {{heading, {"张伟", "", "", "三"}},
         "教师名单第2行D列的监考上限\"三\"不是数字,应填写0、1、2…"},
        {{heading}, "教师名单第2行起没有教师,请至少填写一位教师!"},
    };
    for (const auto& [rows, message] : cases) EXPECT_EQ(TeacherRefusal(rows), message);
    // With no sessions known even 1 is refused, and the message adds that the timetable has not
    // been imported yet.
    EXPECT_EQ(TeacherRefusal({heading, {"张伟", "", "1", ""}}, {}),
              "教师名单第2行C列的不监考场次\"1\"不是考试场次表中的场次号(尚未导入考试场次)!");
}

// Unwraps a result, or records a failure with the message and hands back an empty T so that the
// caller can go on. EXPECT_TRUE is needed here: ASSERT_TRUE returns without a value and compiles
// only in a void function.
template <typename T>
T Parsed(const std::variant<T, std::string>& parsed) {
    EXPECT_TRUE(std::holds_alternative<T>(parsed)) << std::get<std::string>(parsed);
    return std::holds_alternative<T>(parsed) ? std::get<T>(parsed) : T();
}

std::vector<TimetableSession> TimetableIn(const fs::path& file) {
    const auto grid = ReadCellGrid(file);
    return Parsed(ParseTimetable(Parsed(grid), kGrades));
}
std::vector<Teacher> TeachersIn(const fs::path& file) {
    return Parsed(ParseTeacherList(Parsed(ReadCellGrid(file)), kClasses, {1, 2, 3}));
}

TEST(DutyWorkbooks, FromOpenpyxlAndLibreOfficeReadTheSame) {
    const TempFolder folder;
    const CommandResult made = RunTool("duty_writers.py", {folder.path().string()});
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
    // The xlsx results are the yardstick for the converted copies. Each format gets its own
    // folder, made before the converter is given it for output.
    for (const char* format : {"xls", "ods"}) {
        const fs::path out = folder / format;
        fs::create_directory(out);
        EXPECT_EQ(TimetableIn(ConvertWithLibreOffice(folder / "场次.xlsx", format, out)), sessions)
            << format;
        EXPECT_EQ(TeachersIn(ConvertWithLibreOffice(folder / "教师.xlsx", format, out)), teachers)
            << format;
    }
}

TEST(DutyWorkbooks, BlankWorkbooksReadBackAsTheirHeadingsAndTheSameBytesEachTime) {
    const TempFolder folder;
    ASSERT_TRUE(WriteTemplateFile(folder / "场次.xls", TimetableTemplateBytes({1, 2, 3})));
    ASSERT_TRUE(WriteTemplateFile(folder / "教师.xls", TeacherListTemplateBytes()));
    // The bytes are generated a second time and compared with the first ones on disk, so content
    // that varies from call to call would fail here.
    EXPECT_EQ(TimetableTemplateBytes({1, 2, 3}), ReadFileBytes(folder / "场次.xls"));
    const auto timetable = std::get<CellGrid>(ReadCellGrid(folder / "场次.xls"));
    EXPECT_EQ(timetable.rows, Rows({{"场次", "日期", "开始", "结束", "一", "二", "三"}}));
    // The untouched template is refused for having no sessions, which shows that its headings
    // satisfy the parser.
    EXPECT_EQ(std::get<std::string>(ParseTimetable(timetable, {1, 2, 3})),
              "考试场次表第2行起没有场次,请至少填写一场考试!");
    const auto teachers = std::get<CellGrid>(ReadCellGrid(folder / "教师.xls"));
    EXPECT_EQ(teachers.rows,
              Rows({{"姓名", "学科", "任教班级", "不监考科目", "不监考场次", "监考上限"}}));
    EXPECT_FALSE(WriteTemplateFile(folder / "没有的文件夹" / "x.xls", TeacherListTemplateBytes()));
}

TEST(DutyWorkbooks, GridsOfTheStoredListsReadBackAsTheLists) {
    // Each session leaves out one grade, and the second teacher has empty lists and no cap. The
    // grids must write these so that they read back as absent, not as an empty subject or a cap of
    // 0.
    const std::vector<TimetableSession> sessions = {{1, "2027-01-12", 480, 570, {{1, "语文"}}},
                                                    {2, "2027-01-12", 600, 690, {{2, "数学"}}}};
    EXPECT_EQ(Parsed(ParseTimetable(TimetableGrid(sessions, kGrades), kGrades)), sessions);
    const std::vector<Teacher> teachers = {
        {"张伟", {"语文", "数学"}, {"一(1)班"}, {"体育"}, {1, 2}, 3}, {"王芳", {}, {}, {}, {}, {}}};
    EXPECT_EQ(Parsed(ParseTeacherList(TeacherListGrid(teachers), kClasses, {1, 2})), teachers);
}

}  // namespace
}  // namespace quarnel::test
