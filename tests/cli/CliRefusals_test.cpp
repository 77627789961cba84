// SPDX-License-Identifier: GPL-3.0-or-later
// What quarnel-cli refuses, one row per kind: the window's message (or, for an operand that
// names nothing the window would list, one naming it) on standard error, exit status 1, nothing
// on standard output, and the program folder exactly as it was. Then the command lines that are
// none: what is wrong and the usage text, exit status 2.
#include <gtest/gtest.h>

#include "cli/CliSession.h"
#include "exam/ExamTexts.h"
#include "support/ExamFixture.h"

namespace quarnel::test {
namespace {

using Arguments = std::vector<std::string>;

// One row of the table: the commands in before bring the seeded exam to the state in question,
// then refused must fail with message. The name becomes part of the test's name, so it has to be
// unique and made of letters, digits or underscores.
struct RefusalCase {
    const char* name;
    std::vector<Arguments> before;  // run first, each must succeed
    Arguments refused;
    std::string message;
};

// "{folder}" in an argument stands for the program folder.
Arguments InFolder(Arguments arguments, const std::filesystem::path& folder) {
    // Only the first placeholder in each argument is replaced, which is enough for paths that
    // begin with it. An argument without one passes through unchanged, so any command line can be
    // sent through here.
    for (std::string& argument : arguments) {
        if (const std::size_t at = argument.find("{folder}"); at != std::string::npos) {
            // 8 is the length of "{folder}": with the folder /tmp/q, "{folder}/标签.xls" becomes
            // "/tmp/q/标签.xls".
            argument.replace(at, 8, folder.string());
        }
    }
    return arguments;
}

// The first step of many rows. It sets two rooms, which is why the messages about 第3考场, 第0考场 and
// 第5考场 end with 共有2个考场.
const Arguments kTwoRooms = {"rooms", "期中", "2"};

// The numbers follow from the exam the test seeds, 期中 with six students in 一(1)班 and three in
// 一(2)班. So 1 to 7 runs past the end of 一(1)班, 3 to 6 collides with a placed 1 to 3 at student 3,
// a grid of 1 column and 5 rows is one seat short for six, and the import counts 6 + 3 = 9
// students. 期末 is not seeded and serves the rows that need an exam without a roster.
const RefusalCase kRefusals[] = {
    {"NoExamName", {}, {"status", ""}, exam::kNoExamName},
    {"UnusableExamName", {}, {"rooms", "期中/..", "2"}, "考试名称中不能含有\"/\",请修改考试名称!"},
    {"NoRoster", {}, {"rooms", "期末", "2"}, exam::kNoRoster},
    {"RoomCountNotAChoice", {}, {"rooms", "期中", "101"}, "考场数只能是1到100之间的整数!"},
    {"NoRoomsYet", {}, {"assign", "期中", "1", "一(1)班", "1", "6"}, exam::kSetRoomCountFirst},
    {"RoomNotOfTheExam",
     {kTwoRooms},
     {"assign", "期中", "第3考场", "一(1)班", "1", "6"},
     "本次考试没有第3考场,共有2个考场!"},
    {"ClassNotInTheRoster",
     {kTwoRooms},
     {"assign", "期中", "1", "二(1)班", "1", "2"},
     "二(1)班不是待选班级,请用 status 查看待选班级!"},
    {"ClassAlreadyPlaced",
     {kTwoRooms, {"assign", "期中", "1", "一(2)班", "1", "3"}},
     {"assign", "期中", "2", "一(2)班", "1", "3"},
     "一(2)班不是待选班级,请用 status 查看待选班级!"},
    {"RangeBeyondTheClass",
     {kTwoRooms},
     {"assign", "期中", "1", "一(1)班", "1", "7"},
     "终止人数不能大于6"},
    {"RangeNotDigits",
     {kTwoRooms},
     {"assign", "期中", "1", "一(1)班", "1", "六"},
     "起止人数只能填写数字!"},
    {"RangeAlreadySet",
     {kTwoRooms, {"assign", "期中", "1", "一(1)班", "1", "3"}},
     {"assign", "期中", "2", "一(1)班", "3", "6"},
     "第3人已安排在第1考场,请重新设置起止!"},
    {"ClearRoomNotOfTheExam",
     {kTwoRooms},
     {"clear", "期中", "第0考场"},
     "本次考试没有第0考场,共有2个考场!"},
    // An empty operand selects nothing, as no selection in the window does.
    {"AssignToNoRoom",
     {kTwoRooms},
     {"assign", "期中", "", "一(1)班", "1", "6"},
     exam::kNoRoomSelected},
    {"ClearNoRoom", {kTwoRooms}, {"clear", "期中", ""}, exam::kNoRoomSelected},
    {"InvigilateNoRoom",
     {kTwoRooms},
     {"invigilate", "期中", "", "", "张老师"},
     exam::kNoRoomSelected},
    {"InvigilationBeforeRooms",
     {},
     {"invigilate", "期中", "1", "", "张老师"},
     exam::kChooseRoomCount},
    {"NoInvigilator", {kTwoRooms}, {"invigilate", "期中", "1", "", ""}, "请填入监考老师!"},
    {"ThreeInvigilators",
     {kTwoRooms},
     {"invigilate", "期中", "1", "", "张老师,李老师,王老师"},
     "每个考场最多填入两位监考老师!"},
    {"InvigilationRoomNotOfTheExam",
     {kTwoRooms},
     {"invigilate", "期中", "5", "", "张老师"},
     "本次考试没有第5考场,共有2个考场!"},
    // Without --yes the question is the answer: the labels are not written.
    {"LabelsWithoutInvigilators",
     {kTwoRooms,
      {"assign", "期中", "1", "一(1)班", "1", "6"},
      {"assign", "期中", "2", "一(2)班", "1", "3"}},
     {"labels", "期中", "{folder}/标签.xls"},
     "第1考场,第2考场未设置监考老师,门贴上的监考老师将留空,仍要生成吗?"},
    {"LabelsWithoutRooms", {}, {"labels", "期中", "{folder}/标签.xls"}, exam::kChooseRoomCount},
    {"PackWithoutRoster", {}, {"pack", "期末", "{folder}/考务.pdf"}, exam::kNoRoster},
    {"PackWithoutRooms", {}, {"pack", "期中", "{folder}/考务.pdf"}, exam::kChooseRoomCount},
    {"PackWithClassesPending",
     {kTwoRooms},
     {"pack", "期中", "{folder}/考务.pdf"},
     "一(1)班,一(2)班未设置完考场,确定要导出吗?"},
    {"PackRoomLargerThanTheGrid",
     {kTwoRooms, {"assign", "期中", "2", "一(1)班", "1", "6"}},
     {"pack", "期中", "{folder}/考务.pdf", "--yes", "--columns", "1", "--rows", "5"},
     "第2考场有6个座位,座位表只有1列5行共5个座位,请增加列数或行数!"},
    {"PackColumnsBeyondTwenty",
     {kTwoRooms},
     {"pack", "期中", "{folder}/考务.pdf", "--yes", "--columns", "21"},
     "座位表的列数只能是1到20之间的整数!"},
    {"PackRowsNotANumber",
     {kTwoRooms},
     {"pack", "期中", "{folder}/考务.pdf", "--yes", "--rows", "六"},
     "座位表的行数只能是1到20之间的整数!"},
    {"PackUnknownForm",
     {kTwoRooms},
     {"pack", "期中", "{folder}/考务.pdf", "--forms", "座位表,考场表"},
     "没有表格\"考场表\",可选的表格有: 分布表,门贴,座位表,签到表,记录表,袋贴,桌贴"},
    {"PackIntoNoFolder",
     {kTwoRooms, {"assign", "期中", "1", "一(1)班", "1", "6"}},
     {"pack", "期中", "没有的文件夹/考务.pdf", "--yes"},
     "无法保存文件没有的文件夹/"
     "考务.pdf,请检查文件夹是否存在、是否有写入权限,或文件是否正被其他程序打开!"},
    {"ImportOfNoFile",
     {},
     {"import", "期中", "{folder}/没有的名册.xls", "--append"},
     "找不到所选文件,请重新选择!"},
    {"ImportIntoAnExamWithStudentsWithoutAChoice",
     {},
     {"import", "期中", "{folder}/没有的名册.xls"},
     "本次考试已有9名学生,请选择: 加 --update 按新名册更新(已安排的学生考场和座位不变), 加 "
     "--append "
     "把新名册追加到现有学生之后."},
    {"ImportBothUpdatingAndAppending",
     {},
     {"import", "期中", "{folder}/没有的名册.xls", "--update", "--append"},
     "--update 和 --append 只能选一个!"},
    {"ImportDryRunWithoutUpdate",
     {},
     {"import", "期中", "{folder}/没有的名册.xls", "--append", "--dry-run"},
     "--dry-run 只能与 --update 一起使用!"},
    {"ExportIntoNoFolder",
     {},
     {"export", "期中", "没有的文件夹/名册.xls"},
     "无法保存文件没有的文件夹/"
     "名册.xls,请检查文件夹是否存在、是否有写入权限,或文件是否正被其他程序打开!"},
    // The template beside the program is saved first, so only the chosen file is missing.
    {"TemplateIntoNoFolder",
     {{"template", "{folder}/名册模板.xls"}},
     {"template", "没有的文件夹/名册.xls"},
     "无法保存文件没有的文件夹/"
     "名册.xls,请检查文件夹是否存在、是否有写入权限,或文件是否正被其他程序打开!"},
};

class CliRefusal : public ::testing::TestWithParam<RefusalCase>, public CliSession {};

TEST_P(CliRefusal, SaysWhyOnStandardErrorAndChangesNothing) {
    const RefusalCase& c = GetParam();
    // Seeded for every row, even those about 期末, so the folder holds an exam in each case and the
    // refusal concerns the one that was named.
    SeedExam(programFolder.path(), "期中", Interleaved({MakeClass(1, 1, 6), MakeClass(1, 2, 3)}));
    // ASSERT ends the test at a failed step, since a refusal from a half-prepared exam would prove
    // nothing about the row.
    for (const Arguments& step : c.before) {
        ASSERT_EQ(Call(InFolder(step, programFolder.path())).exitCode, 0) << Shown(step);
    }
    // Taken after the preparing steps, so their changes are not counted and a difference can only
    // come from the refused command.
    const auto before = SnapshotTree(programFolder.path());
    ExpectRefused(InFolder(c.refused, programFolder.path()), c.message);
    EXPECT_EQ(SnapshotTree(programFolder.path()), before);
}

// The generator names each test after its row, for example
// Kinds/CliRefusal.SaysWhyOnStandardErrorAndChangesNothing/NoRoster.
INSTANTIATE_TEST_SUITE_P(Kinds, CliRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& test) { return std::string(test.param.name); });

// Unlike a RefusalCase, a row spells out --folder itself, because its place and its missing value
// are among the things tested.
struct UsageCase {
    const char* name;
    Arguments arguments;  // the whole command line after the program's name
    // May hold "{folder}" too, as in NoSuchFolder, and is expanded in the same way as the
    // arguments.
    std::string problem;  // the first line on standard error
};

// --folder and --today count as options only before the command. After it they are taken as
// operands: status --folder {folder} 期中 has three where one is wanted. Likewise --yes is one
// operand too many for export. 2027-02-30 has the form of a date but is no day of the calendar, so
// it is refused like a missing one.
const UsageCase kUsageErrors[] = {
    {"NoCommand", {"--folder", "{folder}"}, "缺少命令."},
    {"UnknownCommand", {"--folder", "{folder}", "allocate", "期中"}, "没有命令 allocate."},
    {"TooFewOperands",
     {"--folder", "{folder}", "assign", "期中", "1", "一(1)班", "1"},
     "assign 的参数应为: 考试名称 考场 班级 起始人数 终止人数"},
    {"TooManyOperands",
     {"--folder", "{folder}", "status", "期中", "期末"},
     "status 的参数应为: 考试名称"},
    {"YesOfAnotherCommand",
     {"--folder", "{folder}", "export", "期中", "名册.xls", "--yes"},
     "export 的参数应为: 考试名称 文件.xls"},
    {"FolderAfterTheCommand",
     {"status", "--folder", "{folder}", "期中"},
     "status 的参数应为: 考试名称"},
    {"FolderWithoutItsValue", {"--folder"}, "--folder 后面缺少程序文件夹."},
    {"TodayWithoutItsValue",
     {"--folder", "{folder}", "--today"},
     "--today 后面应为日期,如2027-01-04."},
    {"TodayNotADate",
     {"--today", "2027-02-30", "--folder", "{folder}", "status", "期中"},
     "--today 后面应为日期,如2027-01-04."},
    {"NoSuchFolder",
     {"--folder", "{folder}/没有的文件夹", "status", "期中"},
     "找不到程序文件夹 {folder}/没有的文件夹."},
};

class CliUsageError : public ::testing::TestWithParam<UsageCase>, public CliSession {};

TEST_P(CliUsageError, ShowsTheProblemAndTheUsageWithStatus2) {
    const UsageCase& c = GetParam();
    Arguments argv = {QUARNEL_CLI};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    // Started with the row's own command line and not through Call, so the row alone decides what
    // stands before the command.
    const SeparateOutputs run = RunCommandApart(InFolder(argv, programFolder.path()));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    // Only the first line has to equal the problem, as the usage text follows it. InFolder works
    // on a list, so the message is wrapped in one and taken out again with front().
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')),
              InFolder({c.problem}, programFolder.path()).front());
    EXPECT_NE(run.err.find("用法: quarnel-cli [--folder 程序文件夹] [--today 日期] 命令 参数..."),
              std::string::npos);
    // One line of the command list, matched with its indent and line end, shows that the usage
    // goes on beyond its heading.
    EXPECT_NE(run.err.find("  labels 考试名称 文件.xls [--yes]\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(CommandLines, CliUsageError, ::testing::ValuesIn(kUsageErrors),
                         [](const auto& test) { return std::string(test.param.name); });

// A program folder that cannot be used is refused at the start with a message naming it, exit
// status 1 and no usage text (the command line is right); a folder that cannot be written still
// serves the commands that only read.
TEST(CliProgramFolder, AFolderThatCannotBeUsedIsRefusedNamingIt) {
    // A plain TEST has no fixture, so the session is a local object. It has to live through the
    // loop, because one row uses a file in its files folder.
    const CliSession s;
    // The content does not matter; the path only has to name an ordinary file where a folder is
    // expected.
    WriteFileBytes(s.files / "名册.xls", "x");
    const std::string file = (s.files / "名册.xls").string();
    // On Linux /proc/self can be read, but no file can be created in it whatever the user's
    // rights, so it serves as an unwritable folder without any change of permissions. rooms has to
    // write and is turned away because of the folder. status and auto with --dry-run get past that
    // check and fail later, on the exam that is not there.
    const struct {
        const char* name;
        Arguments arguments;
        int exitCode;
        // All of standard error with its line end, so the exact comparison also proves that no
        // usage text follows.
        std::string err;
    } cases[] = {
        {"unwritable",
         {"--folder", "/proc/self", "rooms", "期中", "2"},
         1,
         "程序文件夹 /proc/self 不能写入,考试的设置和名册无法保存;请用 --folder "
         "指定可以写入的文件夹.\n"},
        // Refused by status itself: the folder holds no such exam.
        {"unwritable, only read",
         {"--folder", "/proc/self", "status", "期中"},
         1,
         "没有名为期中的考试,请先导入该考试的学生名册!\n"},
        {"unwritable, dry run",
         {"--folder", "/proc/self", "auto", "期中", "--per-room", "30", "--dry-run"},
         1,
         std::string(exam::kNoRoster) + "\n"},
        {"a file",
         {"--folder", file, "status", "期中"},
         1,
         file + " 不是文件夹,不能用作程序文件夹.\n"},
    };
    for (const auto& c : cases) {
        // Names the row in a failure message, as the rows share one test. The EXPECT checks let
        // the remaining rows run after a failure.
        SCOPED_TRACE(c.name);
        Arguments argv = {QUARNEL_CLI};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        const SeparateOutputs run = RunCommandApart(argv);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.err, c.err);
    }
}

TEST(CliHelp, PrintsTheUsageOnStandardOutput) {
    const SeparateOutputs run = RunCommandApart({QUARNEL_CLI, "--help"});
    EXPECT_EQ(run.exitCode, 0);
    // rfind from position 0 can match only at the very start, so nothing may be printed before the
    // usage.
    EXPECT_EQ(run.out.rfind("用法: quarnel-cli", 0), 0u);
    EXPECT_EQ(run.err, "");
}

}  // namespace
}  // namespace quarnel::test
