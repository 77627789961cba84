// SPDX-License-Identifier: GPL-3.0-or-later
// Rosters as schools keep them, written by openpyxl, xlsxwriter and LibreOffice, imported and
// numbered through quarnel-cli as the operator would.
#include <gtest/gtest.h>

#include <set>

#include "cli/CliSession.h"
#include "support/ExamFixture.h"
#include "support/ExternalTools.h"
#include "xls/WorkbookFile.h"

namespace quarnel::test {
namespace {

namespace fs = std::filesystem;

// Each test starts with its own empty program folder and a second folder that SetUp fills with
// workbooks made by school_rosters.py. A test imports one of them through cli and compares the
// whole printed message. It then reads the outcome back by another route: the stored roster, a
// setting, the status text, or the label workbook and its PDF. The steps within a test build on
// one another, since numbers needs every student placed and the labels carry those numbers.
class CliSchoolRosters : public ::testing::Test {
  protected:
    // A failed ASSERT here keeps the test body from running, so no test goes on to import
    // workbooks that were never made.
    void SetUp() override {
        const CommandResult made = RunTool("school_rosters.py", {files.path().string()});
        ASSERT_EQ(made.exitCode, 0) << made.output;
    }
    std::string File(std::string_view name) const { return (files / name).string(); }

    CliSession cli;
    // Separate from cli.files, which CliSession keeps for itself; a bare files in these tests
    // means this one.
    TempFolder files;
};

TEST_F(CliSchoolRosters, TitleRowShuffledColumnsAndDirtyCellsFromEveryWriter) {
    const fs::path out = files / "converted";
    fs::create_directory(out);
    const fs::path xls = ConvertWithLibreOffice(files / "title.xlsx", "xls:MS Excel 97", out);
    const fs::path ods = ConvertWithLibreOffice(files / "title.xlsx", "ods", out);
    ASSERT_FALSE(xls.empty());
    ASSERT_FALSE(ods.empty());
    // One text serves all three formats, so converting the workbook must not shift a row or lose
    // the blank one.
    const std::string done =
        "导入完毕!\n表头在第2行.\n第8行的姓名\"陈 丽伟\"中间有空格,已照原样导入.\n"
        "跳过了1个空行.\n全校共有学生 40 人\n";
    std::vector<Student> first;
    for (const std::string& file : {File("title.xlsx"), xls.string(), ods.string()}) {
        SCOPED_TRACE(file);
        // The extension without its dot names the exam: title.xlsx goes into exam "xlsx", and the
        // converted files into "xls" and "ods". No import therefore meets the roster of an earlier
        // one.
        const std::string exam = fs::path(file).extension().string().substr(1);
        cli.ExpectDone({"import", exam, file}, done);
        EXPECT_EQ(cli.Setting(exam, "班级设置", "班级数"), "");
        const std::vector<Student> students = ReadRoster(cli.programFolder.path(), exam);
        ASSERT_EQ(students.size(), 40u);
        EXPECT_EQ(students[3].name, "赵敏伟");   // tab and no-break space trimmed
        EXPECT_EQ(students[5].name, "陈 丽伟");  // kept as written, the operator told
        EXPECT_EQ(students[7].seat, "16");       // "16.0"
        EXPECT_EQ(students[0].examNumber, "20260001");
        EXPECT_EQ(students[0].grade, 10);
        EXPECT_EQ(students[25].classNumber, 2);
        if (first.empty()) {
            first = students;
        } else {
            // Both lists have 40 entries, as the size is asserted before either is used, so
            // first[i] stays in range.
            for (std::size_t i = 0; i < students.size(); ++i) {
                EXPECT_EQ(students[i].name, first[i].name) << i;
                EXPECT_EQ(students[i].examNumber, first[i].examNumber) << i;
                EXPECT_EQ(students[i].seat, first[i].seat) << i;
            }
        }
        const std::string jilu = ReadFileBytes(cli.programFolder / "jilu.ini");
        EXPECT_EQ(jilu.find("身份证"), std::string::npos);
    }
}

TEST_F(CliSchoolRosters, OneSheetPerClassTakesItsClassFromTheSheetName) {
    cli.ExpectDone({"import", "期中", File("sheets.xlsx")},
                   "导入完毕!\n工作表\"高一(1)班\"表头在第1行.\n工作表\"高一(2)班\"表头在第1行.\n"
                   "工作表\"高一(3)班\"表头在第1行.\n全校共有学生 36 人\n");
    // The counts 11 and 13 leave 12 of the 36 students for the second class, which is not checked
    // by itself.
    const SeparateOutputs status = cli.Call({"status", "期中"});
    EXPECT_NE(status.out.find("高一(1)班  人数 11"), std::string::npos) << status.out;
    EXPECT_NE(status.out.find("高一(3)班  人数 13"), std::string::npos) << status.out;
    EXPECT_NE(status.out.find("待选班级: 高一(1)班,高一(2)班,高一(3)班"), std::string::npos);
}

TEST_F(CliSchoolRosters, JuniorAndSeniorFirstYearsStayApartUpToThePrintedLabels) {
    cli.ExpectDone({"import", "期中", File("mixed.xlsx")},
                   "导入完毕!\n表头在第1行.\n全校共有学生 24 人\n");
    const SeparateOutputs status = cli.Call({"status", "期中"});
    // One string holds all four classes, so their order is checked along with their names.
    EXPECT_NE(status.out.find("待选班级: 初一(1)班,高一(1)班,初一(3)班,高一(3)班"),
              std::string::npos)
        << status.out;
    // Grades are chosen by the names the school gives them.
    const SeparateOutputs senior =
        cli.Call({"auto", "期中", "--per-room", "30", "--grades", "高一", "--dry-run"});
    EXPECT_EQ(senior.exitCode, 0) << senior.err;
    EXPECT_NE(senior.out.find("高一(1)班 1-6"), std::string::npos) << senior.out;
    EXPECT_EQ(senior.out.find("初一"), std::string::npos) << senior.out;
    // Without --dry-run this time, because numbers refuses an exam whose classes are not all
    // placed.
    ASSERT_EQ(cli.Call({"auto", "期中", "--per-room", "30"}).exitCode, 0);
    // The number splits into 26, room 01 and 01 from the student. Nothing in it tells class 1 from
    // class 3, so two students in one room can get the same one.
    cli.ExpectRefused(
        {"numbers", "期中", "--pattern", "{年2}{考场2}{班级座号}"},
        "考号260101重复:初一(1)班刘艳磊和初一(3)班欧阳军磊的考号相同,请换一种考号格式!");
    cli.ExpectDone({"numbers", "期中", "--year", "2026"}, "生成考号24个\n");
    for (const char* room : {"1", "2"}) {
        ASSERT_EQ(cli.Call({"invigilate", "期中", room, "教室", "张老师"}).exitCode, 0);
    }
    const std::string labels = (files / "标签.xls").string();
    cli.ExpectDone({"labels", "期中", labels}, "导出完毕\n");
    const XlsReadResult read = ReadWorkbookFile(labels);
    ASSERT_EQ(read.outcome, OpenResult::Opened);
    // Sets, because a class name recurs on many labels; only the distinct texts matter.
    std::set<std::string> shown;
    std::set<std::string> numbers;
    for (const XlsSheetValues& sheet : read.sheets) {
        for (const XlsCellValue& cell : sheet.cells) {
            if (cell.text.ends_with("班")) shown.insert(cell.text);
            if (cell.text.starts_with("26") && cell.text.size() == 6) numbers.insert(cell.text);
        }
    }
    // Equality also fails on a cell ending in 班 that holds anything but these four names.
    EXPECT_EQ(shown, (std::set<std::string>{"初一(1)班", "初一(3)班", "高一(1)班", "高一(3)班"}));
    EXPECT_EQ(numbers.size(), 24u);  // every student's new number, each once
    EXPECT_TRUE(numbers.contains("260101") && numbers.contains("260102"));

    // Printed by a spreadsheet program, the labels read as the school names its classes.
    const fs::path pdf = ConvertWithLibreOffice(labels, "pdf", files / "pdf");
    ASSERT_FALSE(pdf.empty());
    const CommandResult text = RunCommand({"pdftotext", pdf.string(), "-"});
    ASSERT_EQ(text.exitCode, 0);
    // Spaces and line breaks are dropped so that a name the PDF text splits still matches. Going
    // byte by byte is sound in UTF-8, where neither byte occurs inside a Chinese character.
    std::string printed;
    for (const char c : text.output) {
        if (c != ' ' && c != '\n') printed += c;
    }
    for (const char* label : {"初一(1)班", "初一(3)班", "高一(1)班", "高一(3)班"}) {
        EXPECT_NE(printed.find(label), std::string::npos) << label;
    }
    EXPECT_NE(printed.find("260101"), std::string::npos);
}

TEST_F(CliSchoolRosters, TheTemplateKeepsItsPathAndTheChoicesTellWhatNamesDoNot) {
    // The exact text also shows that no header row is reported, unlike the other imports here.
    cli.ExpectDone({"import", "期中", File("template.xlsx")}, "导入完毕!\n全校共有学生 12 人\n");
    EXPECT_EQ(cli.Setting("期中", "班级设置", "班级数"), "");
    const std::vector<Student> students = ReadRoster(cli.programFolder.path(), "期中");
    ASSERT_EQ(students.size(), 12u);
    EXPECT_EQ(students[1].grade, 1);
    EXPECT_EQ(students[1].classNumber, 2);
    EXPECT_EQ(students[1].examNumber, "20260001");

    // A class teacher's list of 姓名 and 性别 names no class: --class gives it.
    const fs::path list = files / "名单.csv";
    WriteFileBytes(list, "说明:本班名单\n姓名,性别\n甲乙,男\n丙丁,女\n");
    cli.ExpectRefused({"import", "班级", list.string()},
                      "导入的表格有错误,没有班级列(班级、班号、班级名称、行政班、所在班级),"
                      "工作表名称\"名单\"也不是"
                      "班级名称;请指定班级列或这份名单的班级(如高一(3)班)!");
    cli.ExpectDone({"import", "班级", list.string(), "--class", "高二(4)班"},
                   "导入完毕!\n表头在第2行.\n全校共有学生 2 人\n");
    cli.ExpectRefused({"import", "班级", list.string(), "--map", "姓名=名字", "--append"},
                      "没有找到表头:指定的姓名列\"名字\"在第1至10行中没有找到!");
    // The class is still unplaced here, yet the pattern is what gets refused, so the pattern is
    // checked before the placement. The next call, with no pattern given, reaches the placement
    // check.
    cli.ExpectRefused({"numbers", "班级", "--pattern", "{年2}{号}"},
                      "考号格式中的\"{号}\"无法识别!考号格式只能由数字和{年2}、{年级1}、{年级2}、"
                      "{班级2}、{考场2}、{考场3}、{座号2}、{座号3}、{班级座号}组成.");
    cli.ExpectRefused({"numbers", "班级"},
                      "还有班级没有编排完考场(高二(4)班等),不能生成考号,请先把所有学生编排到考场!");
}

}  // namespace
}  // namespace quarnel::test
