// SPDX-License-Identifier: GPL-3.0-or-later
// The timetable and the teacher list as offices and other programs really write them, through
// quarnel-cli: blank rows, characters pasted in unseen, numbers written as words, formulas without
// a result, lists taller than an .xls sheet, damaged files and schedules too large to plan. Each is
// read exactly or refused with its message, and a refusal changes no byte.
#include <gtest/gtest.h>

#include "cli/CliDutySession.h"
#include "rota/RotaLimits.h"
#include "support/ExternalTools.h"

namespace quarnel::test {
namespace {

namespace fs = std::filesystem;

const char* const kExam = kRotaExam;

const std::vector<std::string> kTimetableHeading = {"场次", "日期", "开始", "结束", "一", "二"};
const GridRows kTimetable = {kTimetableHeading,
                             {"1", "2027-01-12", "8:00", "9:30", "语文", "数学"},
                             {"2", "2027-01-12", "10:00", "11:30", "数学", "语文"}};

// What is stored, as duty-status --json gives it: a session a line (number, then each grade's
// subject) and a teacher a line (name, subjects, excluded sessions, cap).
constexpr const char* kStoredScript =
    "import json,sys\nd=json.load(open(sys.argv[1]))\n"
    "for s in d['sessions']: print(s['number'],*(g+'='+t for g,t in "
    "sorted(s['subjects'].items())))\n"
    "for t in d['teachers']: print(t['name'],','.join(t['subjects']),"
    "','.join(map(str,t['excluded_sessions'])),t['cap'])";

// One workbook of a table: read, with the import's output and what is then stored, or refused.
struct ListCase {
    const char* what;
    GridRows rows;
    const char* message;  // the refusal; nullptr when read
    const char* done;     // the import's output when read
    const char* stored;   // what is then stored after storedBefore
};

class CliDutyInputs : public CliDutySession {
  protected:
    std::string Stored() const {
        const SeparateOutputs status = Call({"duty-status", kExam, "--json"});
        EXPECT_EQ(status.exitCode, 0) << status.err;
        WriteFileBytes(files / "status.json", status.out);
        const CommandResult read =
            RunCommand({"/usr/bin/python3", "-c", kStoredScript, (files / "status.json").string()});
        EXPECT_EQ(read.exitCode, 0) << read.output;
        return read.output;
    }
    // Each case's rows saved as file and imported by command.
    void ExpectEach(const char* command, const char* file, const std::vector<ListCase>& cases,
                    const std::string& storedBefore = {}) const {
        for (const ListCase& c : cases) {
            SCOPED_TRACE(c.what);
            const std::string path = Workbook(file, c.rows);
            if (c.message) {
                ExpectRefusedUnchanged({command, kExam, path}, c.message);
                continue;
            }
            ExpectDone({command, kExam, path}, c.done);
            EXPECT_EQ(Stored(), storedBefore + c.stored);
        }
    }
    // The command refused with message, the program folder byte for byte as before.
    void ExpectRefusedUnchanged(const std::vector<std::string>& arguments,
                                const std::string& message) const {
        const auto before = SnapshotTree(programFolder.path());
        ExpectRefused(arguments, message);
        EXPECT_TRUE(SnapshotTree(programFolder.path()) == before) << Shown(arguments);
    }
};

// A workbook package whose archive cannot be opened: it must not read as an empty list.
std::string DamagedPackage(const fs::path& file) {
    WriteFileBytes(file, std::string("PK\x03\x04", 4) + std::string(200, '\x7F'));
    return file.string();
}

TEST_F(CliDutyInputs, TimetablesAreReadExactlyOrRefusedWithTheirMessage) {
    ExpectEach(
        "sessions", "场次.xls",
        {
            {"blank rows between sessions are skipped and counted, those after the last are not",
             {kTimetableHeading,
              {"1", "2027-01-12", "8:00", "9:30", "语文", ""},
              {"", "", "", "", "", ""},
              {"2", "2027-01-12", "10:00", "11:30", "数学", ""},
              {"", "", "", "", "", ""},
              {"\u3000", "", "", "", "", "\u200B"},
              {"3", "2027-01-13", "8:00", "9:30", "", "英语"},
              {"", "", "", "", "", ""}},
             nullptr,
             "已导入考试场次3场\n跳过了3个空行.\n",
             "1 一=语文\n2 一=数学\n3 二=英语\n"},
            {"characters pasted in unseen are taken out of subjects and headings",
             {{"场次", "日期", "开始", "结束", "\u200B一", "二\uFEFF"},
              {"\u00A01", "2027-01-12\u3000", "8:00", "9:30", "语\u200B文", "\u202A数学\u202C"},
              {"2\u2060", "2027-01-12", "10:00", "11:30", "\u200E数\u200D学\u200F", "语文"}},
             nullptr,
             "已导入考试场次2场\n",
             "1 一=语文 二=数学\n2 一=数学 二=语文\n"},
            {"full-width digits are digits",
             {kTimetableHeading, {"１２", "2027-01-12", "8:00", "9:30", "语文", ""}},
             nullptr,
             "已导入考试场次1场\n",
             "12 一=语文\n"},
            {"a session numbered in words",
             {kTimetableHeading, {"一", "2027-01-12", "8:00", "9:30", "语文", ""}},
             "考试场次表第2行A列的场次\"一\"不是场次号,应为1、2、3…",
             nullptr,
             nullptr},
            {"a session number with a fraction",
             {kTimetableHeading,
              {"1", "2027-01-12", "8:00", "9:30", "语文", ""},
              {"", "", "", "", "", ""},
              {"2.5", "2027-01-12", "10:00", "11:30", "数学", ""}},
             "考试场次表第4行A列的场次\"2.5\"不是场次号,应为1、2、3…",
             nullptr,
             nullptr},
        });
}

TEST_F(CliDutyInputs, TeacherListsAreReadExactlyOrRefusedWithTheirMessage) {
    ExpectDone({"sessions", kExam, Workbook("场次.xls", kTimetable)}, "已导入考试场次2场\n");
    const std::vector<std::string> heading = {"姓名", "学科", "不监考场次", "监考上限"};
    ExpectEach("teachers", "教师.xls",
               {
                   {"a blank row does not end the list",
                    {heading,
                     {"张老师", "语文", "", ""},
                     {"", "", "", ""},
                     {"王老师", "", "", ""},
                     {"\u00A0", "\u200B", "", ""},
                     {"", "", "", ""},
                     {"李老师", "", "", ""}},
                    nullptr,
                    "已导入教师3人\n跳过了3个空行.\n",
                    "张老师 语文  None\n王老师   None\n李老师   None\n"},
                   // Without the characters taken out, 语\u200B文 would be a subject no session
                   // sits, and 本学科回避 would not keep the teacher from invigilating 语文.
                   {"characters pasted in unseen are taken out of names and subjects",
                    {heading,
                     {"张\u200B老师", "语\u200B文、\uFEFF数学", "", ""},
                     {"\u202B王老师\u202C", "数学\u00A0", "", ""}},
                    nullptr,
                    "已导入教师2人\n",
                    "张老师 语文,数学  None\n王老师 数学  None\n"},
                   {"a name that differs from another only unseen is the same name",
                    {heading, {"张老师", "", "", ""}, {"张老\u200D师", "", "", ""}},
                    "教师名单第3行A列的姓名\"张老师\"与第2行重复,教师姓名不能重复!",
                    nullptr,
                    nullptr},
                   {"full-width digits are digits",
                    {heading, {"张老师", "", "２", "３"}},
                    nullptr,
                    "已导入教师1人\n",
                    "张老师  2 3\n"},
                   {"a cap in words",
                    {heading, {"张老师", "", "", "多"}},
                    "教师名单第2行D列的监考上限\"多\"不是数字,应填写0、1、2…",
                    nullptr,
                    nullptr},
                   {"a negative cap",
                    {heading, {"张老师", "", "", "-1"}},
                    "教师名单第2行D列的监考上限\"-1\"不是数字,应填写0、1、2…",
                    nullptr,
                    nullptr},
                   {"an excluded session in words",
                    {heading, {"张老师", "", "一", ""}},
                    "教师名单第2行C列的不监考场次\"一\"不是考试场次表中的场次号!",
                    nullptr,
                    nullptr},
               },
               "1 一=语文 二=数学\n2 一=数学 二=语文\n");
}

TEST_F(CliDutyInputs, FilesNoOperatorMeantAreRefusedNamingWhatTheyAre) {
    const CommandResult made = RunTool("duty_hostile_lists.py", {files.path().string(), "70000"});
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const char* const damaged =
        "所选工作簿已损坏,无法完整读取,%s没有导入!请在电子表格软件中打开它,另存一份后再导入.";
    const auto named = [&](const char* what) {
        std::string message = damaged;
        return message.replace(message.find("%s"), 2, what);
    };
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"sessions", kExam, DamagedPackage(files / "坏场次.xlsx")}, named("考试场次表")},
        {{"teachers", kExam, DamagedPackage(files / "坏教师.xlsx")}, named("教师名单")},
        {{"teachers", kExam, (files / "公式上限.xlsx").string()},
         "教师名单第2行D列的公式没有计算结果,请在表格程序中打开并保存一次后再导入!"},
        // Taller than an .xls sheet: every row is read, and the list is refused for its size.
        {{"teachers", kExam, (files / "长名单.xlsx").string()},
         "教师名单有70000位教师,一次考试最多" + std::to_string(kMaxRotaTeachers) +
             "位,教师名单没有导入!"},
        {{"sessions", kExam, files.path().string()},
         "所选的是一个文件夹,不是文件,请选择考试场次表文件!"},
    };
    for (const auto& c : cases) ExpectRefusedUnchanged(c.arguments, c.message);
}

// Sessions on days of their own, one a day from 2027-01-01, each sat by grade 一.
GridRows ManySessions(std::size_t count) {
    GridRows rows = {kTimetableHeading};
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t month = 1 + i / 28, day = 1 + i % 28;
        rows.push_back({std::to_string(i + 1),
                        "2027-" + std::to_string(month) + "-" + std::to_string(day), "8:00", "9:30",
                        "语文", ""});
    }
    return rows;
}

TEST_F(CliDutyInputs, SchedulesBeyondTheLimitsAreRefusedBeforePlanning) {
    ExpectRefusedUnchanged(
        {"sessions", kExam, Workbook("场次.xls", ManySessions(kMaxRotaSessions + 1))},
        "考试场次表有" + std::to_string(kMaxRotaSessions + 1) + "场考试,一次考试最多" +
            std::to_string(kMaxRotaSessions) + "场,考试场次没有导入!");
    ExpectDone({"sessions", kExam, Workbook("场次.xls", ManySessions(kMaxRotaSessions))},
               "已导入考试场次" + std::to_string(kMaxRotaSessions) + "场\n");
    // Within the list's own limit, but too many for planning every session.
    const std::size_t teachers = kMaxRotaTeacherSessions / kMaxRotaSessions + 1;
    GridRows list = {{"姓名"}};
    for (std::size_t i = 0; i < teachers; ++i) list.push_back({"教师" + std::to_string(i)});
    ExpectDone({"teachers", kExam, Workbook("教师.xls", list)},
               "已导入教师" + std::to_string(teachers) + "人\n");
    const std::string limit =
        std::to_string(teachers) + "位教师×" + std::to_string(kMaxRotaSessions) +
        "场=" + std::to_string(teachers * kMaxRotaSessions) + "人次,自动安排最多" +
        std::to_string(kMaxRotaTeacherSessions) + "人次(约需内存";
    const auto before = SnapshotTree(programFolder.path());
    for (const char* mode : {"--dry-run", "--allow-missing"}) {
        const SeparateOutputs run = Call({"duty-auto", kExam, mode});
        EXPECT_EQ(run.exitCode, 1) << mode;
        EXPECT_TRUE(run.err.starts_with(limit) &&
                    run.err.ends_with(" MB),无法安排监考!请减少教师名单中的教师或考试场次.\n"))
            << run.err;
        EXPECT_TRUE(SnapshotTree(programFolder.path()) == before) << mode;
    }
}

}  // namespace
}  // namespace quarnel::test
