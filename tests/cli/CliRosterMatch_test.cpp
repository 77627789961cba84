// SPDX-License-Identifier: GPL-3.0-or-later
// How import --update matches a corrected list to the stored roster, case by case: a first list
// imported, what the office then did by hand, the corrected list, and what the update plans (the
// dry run, one student a line) and leaves in the roster once written.
#include <gtest/gtest.h>

#include "cli/CliSession.h"
#include "exam/ExamWorkspace.h"
#include "support/ExamFixture.h"

namespace quarnel::test {
namespace {

namespace fs = std::filesystem;

const char* const kExam = "期中";

// A school's own list: 班级, 姓名, 学号 and 考号.
const SheetRow kSchoolHeader = {"班级", "姓名", "学号", "考号", ""};
// Three students in 一(1)班 and one in 一(2)班. 学号 and 考号 each tell them apart, so a case can take
// either column away and show what the match falls back on. Unused cells are filled with empty
// text up to five a row.
const std::vector<SheetRow> kFirstList = {
    kSchoolHeader,
    {"一(1)班", "张三", "S01", "101", ""},
    {"一(1)班", "李四", "S02", "102", ""},
    {"一(1)班", "王五", "S03", "103", ""},
    {"一(2)班", "赵六", "S04", "201", ""},
};
// The first list without its 考号 column.
const std::vector<SheetRow> kWithoutExamNumbers = {
    {"班级", "姓名", "学号", "", ""},   {"一(1)班", "张三", "S01", "", ""},
    {"一(1)班", "李四", "S02", "", ""}, {"一(1)班", "王五", "S03", "", ""},
    {"一(2)班", "赵六", "S04", "", ""},
};

// The first list imported; then `byHand` (commands after the exam's name); then the dry run of
// the corrected list prints `preview`, and the update leaves `roster` (store order: class, name,
// 考号, and 退出 for a withdrawn student).
struct MatchCase {
    // States the rule the case shows. It appears in failure messages through PrintTo.
    const char* what;
    // The exam's name is left out here, as the test inserts it after the first word. The word
    // "{earlier}" is replaced by the path of a list the test writes on the spot.
    std::vector<std::vector<std::string>> byHand;
    // Includes the header row, because the columns present differ from case to case.
    std::vector<SheetRow> corrected;
    // Without the final line end, which the test adds.
    std::string preview;
    std::vector<std::string> roster;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// MatchCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const MatchCase& c, std::ostream* out) { *out << c.what; }

// Keeps the order of the students it is given, so a comparison checks order as well as content. 李四
// of grade 1, class 1 with 考号 102 gives "1-1 李四 102", and "1-1 李四 102 退出" once his status is not
// empty.
std::vector<std::string> RosterLines(const std::vector<Student>& students) {
    std::vector<std::string> lines;
    for (const Student& s : students) {
        lines.push_back(std::to_string(s.grade) + "-" + std::to_string(s.classNumber) + " " +
                        s.name + " " + s.examNumber + (s.status.empty() ? "" : " 退出"));
    }
    return lines;
}

// kFirstList as it is stored, and also the expected end of the cases whose roster comes out as it
// went in.
const std::vector<std::string> kFirstRoster = {"1-1 张三 101", "1-1 李四 102", "1-1 王五 103",
                                               "1-2 赵六 201"};

class CliRosterMatch : public ::testing::TestWithParam<MatchCase>, public CliSession {};

// The first import, the work by hand, the dry run, the update and the second dry run all act on
// one stored roster, so each step depends on those before it.
TEST_P(CliRosterMatch, TheUpdateMatchesAndKeepsWhatTheOfficeDid) {
    const MatchCase& c = GetParam();
    const fs::path first = files / "名单.xls";
    WriteSheetRows(first, 1, kFirstList);
    ExpectDone({"import", kExam, first.string()}, "导入完毕!\n表头在第1行.\n全校共有学生 4 人\n");
    for (const std::vector<std::string>& command : c.byHand) {
        // {"student", "withdraw", "一(1)班", "2"} becomes student 期中 withdraw 一(1)班 2. A command in
        // byHand must have at least one word, as front() and begin() + 1 rely on it.
        std::vector<std::string> arguments = {command.front(), kExam};
        arguments.insert(arguments.end(), command.begin() + 1, command.end());
        for (std::string& argument : arguments) {
            // The earlier list lacks 王五, so updating from it withdraws him. The restore that
            // follows in the same case then makes his return a decision of the office, which the
            // corrected list may not undo.
            if (argument == "{earlier}") {
                // argument is a reference, so the placeholder is overwritten in the command itself
                // before it runs.
                argument = (files / "早先更正.xls").string();
                WriteSheetRows(argument, 1,
                               {kSchoolHeader,
                                {"一(1)班", "张三", "S01", "101", ""},
                                {"一(1)班", "李四", "S02", "102", ""},
                                {"一(2)班", "赵六", "S04", "201", ""}});
            }
        }
        const SeparateOutputs run = Call(arguments);
        ASSERT_EQ(run.exitCode, 0) << Shown(arguments) << "\n" << run.err;
    }
    const fs::path corrected = files / "更正名单.xls";
    WriteSheetRows(corrected, 1, c.corrected);
    // Has to come before the real update, after which these differences are gone and the preview
    // could not be seen.
    ExpectDone({"import", kExam, corrected.string(), "--update", "--dry-run"}, c.preview + "\n");
    const SeparateOutputs updated = Call({"import", kExam, corrected.string(), "--update"});
    EXPECT_EQ(updated.exitCode, 0) << updated.err;
    // Read from the store and not from the command's output, so it shows what was really written.
    EXPECT_EQ(RosterLines(ReadRoster(programFolder.path(), kExam)), c.roster);
    // Written, the update finds nothing more to add, withdraw or change with the same list.
    const SeparateOutputs again =
        Call({"import", kExam, corrected.string(), "--update", "--dry-run"});
    // Only the three counts are compared, because a 保留 section may follow them for students kept
    // against the list.
    EXPECT_TRUE(again.out.starts_with("新增 0 人\n退出 0 人\n修改 0 人\n")) << again.out;
}

// A row is matched by 考号 or 学号 where the list has them, otherwise by name, and a new name by its
// place: 王伍 stands third in 一(1)班, where 王五 stood. A change of class is previewed as one edit but
// stored as two entries: "1-2 赵六 201 退出" stays behind and "1-1 赵六 201" is added at the end. A
// decision made by hand outweighs the list and is named under 保留, but a withdrawal by hand that
// was undone by hand leaves the student to the list again.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliRosterMatch,
    testing::Values(
        MatchCase{"the same 考号 under another name is an edit",
                  {},
                  {kSchoolHeader,
                   {"一(1)班", "张叁", "S01", "101", ""},
                   {"一(1)班", "李四", "S02", "102", ""},
                   {"一(1)班", "王五", "S03", "103", ""},
                   {"一(2)班", "赵六", "S04", "201", ""}},
                  "新增 0 人\n退出 0 人\n修改 1 人:\n  一(1)班 张叁(姓名 张三→张叁)",
                  {"1-1 张叁 101", "1-1 李四 102", "1-1 王五 103", "1-2 赵六 201"}},
        MatchCase{"the same 学号 in a list without 考号 is an edit, in any row, and every 考号 "
                  "stays",
                  {},
                  {{"班级", "姓名", "学号", "", ""},
                   {"一(1)班", "张三", "S01", "", ""},
                   {"一(1)班", "王五", "S03", "", ""},
                   {"一(2)班", "赵六", "S04", "", ""},
                   {"一(1)班", "李肆", "S02", "", ""}},
                  "新增 0 人\n退出 0 人\n修改 1 人:\n  一(1)班 李肆(姓名 李四→李肆)",
                  {"1-1 张三 101", "1-1 李肆 102", "1-1 王五 103", "1-2 赵六 201"}},
        MatchCase{"a list of names alone: a rename at the same place is an edit, 考号 stay",
                  {},
                  {{"班级", "姓名", "", "", ""},
                   {"一(1)班", "张三", "", "", ""},
                   {"一(1)班", "李四", "", "", ""},
                   {"一(1)班", "王伍", "", "", ""},
                   {"一(2)班", "赵六", "", "", ""}},
                  "新增 0 人\n退出 0 人\n修改 1 人:\n  一(1)班 王伍(姓名 王五→王伍)",
                  {"1-1 张三 101", "1-1 李四 102", "1-1 王伍 103", "1-2 赵六 201"}},
        MatchCase{"a list without 考号 and the same students changes nothing",
                  {},
                  kWithoutExamNumbers,
                  "新增 0 人\n退出 0 人\n修改 0 人",
                  kFirstRoster},
        MatchCase{
            "a student whose 考号 is in another class changed class: one edit, his 考号 "
            "goes with him",
            {},
            {kSchoolHeader,
             {"一(1)班", "张三", "S01", "101", ""},
             {"一(1)班", "李四", "S02", "102", ""},
             {"一(1)班", "王五", "S03", "103", ""},
             {"一(1)班", "赵六", "S04", "201", ""}},
            "新增 0 人\n退出 0 人\n修改 1 人:\n  一(1)班 赵六(班级 一(2)班→一(1)班)",
            {"1-1 张三 101", "1-1 李四 102", "1-1 王五 103", "1-2 赵六 201 退出", "1-1 赵六 201"}},
        MatchCase{
            "a name found only in another class, in a list of names alone, changed class",
            {},
            {{"班级", "姓名", "", "", ""},
             {"一(1)班", "张三", "", "", ""},
             {"一(1)班", "李四", "", "", ""},
             {"一(2)班", "王五", "", "", ""},
             {"一(2)班", "赵六", "", "", ""}},
            "新增 0 人\n退出 0 人\n修改 1 人:\n  一(2)班 王五(班级 一(1)班→一(2)班)",
            {"1-1 张三 101", "1-1 李四 102", "1-1 王五 103 退出", "1-2 赵六 201", "1-2 王五 103"}},
        MatchCase{
            "a row matching nobody is new, a student no row matches withdraws",
            {},
            {kSchoolHeader,
             {"一(1)班", "张三", "S01", "101", ""},
             {"一(1)班", "李四", "S02", "102", ""},
             {"一(2)班", "赵六", "S04", "201", ""},
             {"一(2)班", "孙七", "S05", "202", ""}},
            "新增 1 人:\n  一(2)班 孙七\n退出 1 人:\n  一(1)班 王五\n修改 0 人",
            {"1-1 张三 101", "1-1 李四 102", "1-1 王五 103 退出", "1-2 赵六 201", "1-2 孙七 202"}},
        MatchCase{"a student added by hand and missing from the list is kept",
                  {{"student", "add", "一(1)班", "刘九", "--exam-number", "104"}},
                  kFirstList,
                  "新增 0 人\n退出 0 人\n修改 0 人\n保留 1 人:\n"
                  "  一(1)班 刘九(手工添加,不在新名册中,仍参加考试)",
                  {"1-1 张三 101", "1-1 李四 102", "1-1 王五 103", "1-2 赵六 201", "1-1 刘九 104"}},
        MatchCase{"a student added by hand whom the list has is one of the list's",
                  {{"student", "add", "一(2)班", "孙七", "--exam-number", "202"}},
                  {kSchoolHeader,
                   {"一(1)班", "张三", "S01", "101", ""},
                   {"一(1)班", "李四", "S02", "102", ""},
                   {"一(1)班", "王五", "S03", "103", ""},
                   {"一(2)班", "赵六", "S04", "201", ""},
                   {"一(2)班", "孙七", "S05", "202", ""}},
                  "新增 0 人\n退出 0 人\n修改 0 人",
                  {"1-1 张三 101", "1-1 李四 102", "1-1 王五 103", "1-2 赵六 201", "1-2 孙七 202"}},
        MatchCase{"a student withdrawn by hand whom the list still has stays withdrawn",
                  {{"student", "withdraw", "一(1)班", "2"}},
                  kWithoutExamNumbers,
                  "新增 0 人\n退出 0 人\n修改 0 人\n保留 1 人:\n"
                  "  一(1)班 李四(手工退出考试,新名册中仍有,仍退出考试)",
                  {"1-1 张三 101", "1-1 李四 102 退出", "1-1 王五 103", "1-2 赵六 201"}},
        MatchCase{"a student withdrawn by hand and taken back is the list's again",
                  {{"student", "withdraw", "一(1)班", "2"}, {"student", "restore", "一(1)班", "2"}},
                  {kSchoolHeader,
                   {"一(1)班", "张三", "S01", "101", ""},
                   {"一(1)班", "王五", "S03", "103", ""},
                   {"一(2)班", "赵六", "S04", "201", ""}},
                  "新增 0 人\n退出 1 人:\n  一(1)班 李四\n修改 0 人",
                  {"1-1 张三 101", "1-1 李四 102 退出", "1-1 王五 103", "1-2 赵六 201"}},
        MatchCase{"a student an earlier list withdrew and the office took back is kept",
                  {{"import", "{earlier}", "--update"}, {"student", "restore", "一(1)班", "3"}},
                  {kSchoolHeader,
                   {"一(1)班", "张三", "S01", "101", ""},
                   {"一(1)班", "李四", "S02", "102", ""},
                   {"一(2)班", "赵六", "S04", "201", ""}},
                  "新增 0 人\n退出 0 人\n修改 0 人\n保留 1 人:\n"
                  "  一(1)班 王五(手工恢复参加考试,不在新名册中,仍参加考试)",
                  kFirstRoster}),
    [](const testing::TestParamInfo<MatchCase>& test) {
        // The text in what has spaces and punctuation, which a test name may not contain, so the
        // cases are numbered from 0 in the order above. Inserting one renumbers those after it.
        return "Case" + std::to_string(test.index);
    });

// For tests that write their own lists and need the session without a MatchCase.
class CliRosterMatchInputs : public ::testing::Test, public CliSession {};

// The file an update was read from joins the first list among the exam's inputs, and export then
// refuses to write over it.
TEST_F(CliRosterMatchInputs, TheUpdatingListIsAnInputOfTheExamThatNoOutputReplaces) {
    const fs::path first = files / "名单.xls";
    WriteSheetRows(first, 1, kFirstList);
    ExpectDone({"import", kExam, first.string()}, "导入完毕!\n表头在第1行.\n全校共有学生 4 人\n");
    const fs::path corrected = files / "更正名单.xls";
    WriteSheetRows(corrected, 1, kWithoutExamNumbers);
    // The list holds the same students, so nothing in the roster changes, yet the file must still
    // be recorded as an input.
    ExpectDone({"import", kExam, corrected.string(), "--update"},
               "新增 0 人\n退出 0 人\n修改 0 人\n名册更新完毕!新增0人,退出0人,修改0人.\n"
               "全校共有学生 4 人\n");
    const std::string list =
        ReadFileBytes(ExamWorkspace::Folder(programFolder.path(), kExam) / "导入的名册.txt");
    // One path a line in the order of import: the update appends its file and keeps the first one.
    EXPECT_EQ(list, first.string() + "\n" + corrected.string() + "\n");
    // Read before the refused export, to prove afterwards that the list is the same byte for byte.
    const std::string bytes = ReadFileBytes(corrected);
    ExpectRefused({"export", kExam, corrected.string()},
                  "不能保存为更正名单.xls,它是本次考试导入的学生名册,请换一个文件名!");
    EXPECT_EQ(ReadFileBytes(corrected), bytes);
}

// --map 学号=学籍号 makes the column 学籍号 serve as 学号. The same corrected list is tried with and without
// it, and the two previews pair the students differently.
TEST_F(CliRosterMatchInputs, AnIdColumnTheMappingNamesMatchesLikeTheStudentNumber) {
    const SheetRow header = {"班级", "姓名", "学籍号", "", ""};
    const fs::path first = files / "名单.xls";
    WriteSheetRows(first, 1,
                   {header, {"一(1)班", "张三", "G1", "", ""}, {"一(1)班", "李四", "G2", "", ""}});
    // The mapping is needed at the first import too, since G1 and G2 must be in the roster for a
    // later list to match them.
    ExpectDone({"import", kExam, first.string(), "--map", "学号=学籍号"},
               "导入完毕!\n表头在第1行.\n全校共有学生 2 人\n");
    // Both renamed and in the other order: only the 学籍号 tells who is who.
    const fs::path corrected = files / "更正名单.xls";
    // G2 now stands in the first row and G1 in the second, so matching by place and matching by
    // 学籍号 lead to opposite pairs.
    WriteSheetRows(corrected, 1,
                   {header, {"一(1)班", "李肆", "G2", "", ""}, {"一(1)班", "张叁", "G1", "", ""}});
    // With the mapping G2 leads to 李四 and G1 to 张三. Without it the first row is paired with the
    // first stored student, 张三→李肆, and the second row with the second, 李四→张叁. Both runs are dry,
    // so the second one starts from the same roster.
    ExpectDone(
        {"import", kExam, corrected.string(), "--update", "--dry-run", "--map", "学号=学籍号"},
        "新增 0 人\n退出 0 人\n修改 2 人:\n  一(1)班 李肆(姓名 李四→李肆)\n"
        "  一(1)班 张叁(姓名 张三→张叁)\n");
    // Without the mapping the column is passed over, and the names alone cannot tell.
    ExpectDone({"import", kExam, corrected.string(), "--update", "--dry-run"},
               "新增 0 人\n退出 0 人\n修改 2 人:\n  一(1)班 李肆(姓名 张三→李肆)\n"
               "  一(1)班 张叁(姓名 李四→张叁)\n");
}

}  // namespace
}  // namespace quarnel::test
