// SPDX-License-Identifier: GPL-3.0-or-later
// The 按钮1 import, driven through the real main window: checks and messages, records,
// jilu.ini, 列表框2 and 标签16, on workbooks written by our own writer and by LibreOffice.
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Controls.h"
#include "exam/Exam.h"
#include "exam/ExamWorkspace.h"
#include "exam/ImportedRosters.h"
#include "roster/RosterTemplate.h"
#include "store/SettingsFile.h"
#include "support/ExamFixture.h"
#include "support/ExternalTools.h"
#include "support/FullDisk.h"
#include "support/SheetRows.h"
#include "support/TestWindow.h"

namespace quarnel::test {
namespace {

namespace fs = std::filesystem;

const SheetRow kHeader = {"年级", "班号", "姓名", "座号", "考号"};
const char* const kExam = "期中";
const QString kWrongHeaderMessage =
    "导入的表格表头格式错误!请按本软件目录下的\"名册模板.xls\"表头格式填写.";

std::vector<SheetRow> Roster(std::vector<SheetRow> students) {
    students.insert(students.begin(), kHeader);
    return students;
}

// n students of class 一(1)班 named 学生甲, numbered 2024001...
std::vector<SheetRow> Students(int n) {
    std::vector<SheetRow> rows;
    for (int i = 1; i <= n; ++i)
        rows.push_back({"一", "1", "学生甲", "", std::to_string(2024000 + i)});
    return rows;
}

std::vector<std::string> Names(const std::vector<Student>& students) {
    std::vector<std::string> names;
    for (const Student& s : students) names.push_back(s.name);
    return names;
}

class RosterImport : public ::testing::Test {
  protected:
    RosterImport() {
        t.Start();
        t.TypeExamName(kExam);
    }

    // Clicks 按钮1 and chooses file in the dialog.
    // Into an exam that has students, the operator answers 追加.
    void Import(const fs::path& file) {
        t.desktop.choiceAnswers.push_back(1);
        t.desktop.fileAnswers.push_back(QString::fromStdString(file.string()));
        t.Click(t->按钮1);
    }
    fs::path Workbook(const std::string& name, const std::vector<SheetRow>& rows) {
        const fs::path file = files / name;
        WriteSheetRows(file, 1, rows);
        return file;
    }
    std::string Composition() {
        return SettingsFile::ReadItem(ExamWorkspace::JiluIni(t.programFolder()), kExam, "班级组成");
    }
    std::vector<Student> Records() { return ReadRoster(t.programFolder(), kExam); }

    TestWindow t;
    TempFolder files;
};

TEST_F(RosterImport, ImportsCleanedRowsWithClassesInFirstSeenOrder) {
    Import(Workbook("名册.xls", Roster({
                                    {"初一", "3", " 张 三 ", "1", "20240101"},
                                    {"一年级", "3", "欧阳 司马 上官 诸葛 东方 西门", " 2 ",
                                     "1234567890 1234567890 12345"},
                                    {"二", "1", "王五", "", "20240201"},
                                })));

    EXPECT_EQ(t.desktop.messages, QStringList({"导入完毕!"}));
    const std::vector<Student> records = Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(Names(records),
              (std::vector<std::string>{"张三", "欧阳司马上官诸葛东方西门", "王五"}));
    EXPECT_EQ(records[0].grade, 1);
    EXPECT_EQ(records[1].grade, 1);
    EXPECT_EQ(records[2].grade, 2);
    EXPECT_EQ(records[0].classNumber, 3);
    EXPECT_EQ(records[2].classNumber, 1);
    EXPECT_EQ(records[1].seat, "2");
    EXPECT_EQ(records[1].examNumber, "1234567890123456789012345");  // longer than the 20 of 考号
    EXPECT_EQ(records[2].seat, "");
    EXPECT_EQ(Composition(), "一(3)班,二(1)班,");
    EXPECT_EQ(SettingsFile::ReadItem(ExamWorkspace::JiluIni(t.programFolder()), "操作记录",
                                     "最后操作考试"),
              kExam);
    EXPECT_EQ(ItemTexts(t->列表框2), QStringList({"一(3)班", "二(1)班"}));
    EXPECT_EQ(t->标签16->text(), "全校共有学生 3 人");

    ASSERT_EQ(t.desktop.dialogsShown.size(), 1u);
    const FileDialogState& shown = t.desktop.dialogsShown[0];
    EXPECT_EQ(shown.mode, FileDialogState::Mode::Open);
    EXPECT_EQ(shown.title, "请选择名册文件");
    EXPECT_EQ(shown.filter,
              "名册文件|*.xls;*.xlsx;*.ods;*.csv|Excel 97-2003工作簿|*.xls|Excel工作簿|*.xlsx|"
              "OpenDocument电子表格|*.ods|文本名单|*.csv;*.txt");
}

TEST_F(RosterImport, EmptyRowTwoImportsNoStudentAndEmptiesThePendingList) {
    t->列表框2->addItem("一(9)班");
    Import(Workbook("空.xls", Roster({{" ", "\u3000", "", "\u00A0", ""}})));
    EXPECT_EQ(t.desktop.messages, QStringList({"导入完毕!"}));
    EXPECT_TRUE(Records().empty());
    EXPECT_EQ(t->标签16->text(), "没有学生名册");
    EXPECT_EQ(Composition(), "");
    EXPECT_EQ(t->列表框2->count(), 0);
}

TEST_F(RosterImport, BlankRowsAreSkippedAndCounted) {
    std::vector<SheetRow> rows = Students(38);           // rows 2..39
    rows.push_back({"  ", "", "\u3000", "\u00A0", ""});  // row 40: only blanks
    rows.push_back({});                                  // row 41: empty
    const std::vector<SheetRow> later = Students(5);     // rows 42..46 are read too
    rows.insert(rows.end(), later.begin(), later.end());
    rows.push_back({});  // empty rows after the last student are no gap
    Import(Workbook("名册.xls", Roster(rows)));
    // The five later students repeat the first five's 考号: the import says so after it is done.
    ASSERT_EQ(t.desktop.messages.size(), 2);
    EXPECT_EQ(t.desktop.messages[0], "导入完毕!\n跳过了2个空行.");
    EXPECT_TRUE(t.desktop.messages[1].startsWith(
        "请注意:\n考号2024001重复: 一(1)班 学生甲(第2行), 一(1)班 学生甲(第42行)\n"));
    EXPECT_TRUE(t.desktop.messages[1].endsWith("\n请在生成标签和导出名册前改正."));
    EXPECT_EQ(Records().size(), 43u);
    EXPECT_EQ(t->标签16->text(), "全校共有学生 43 人");
}

// A grade dragged further down than the names, or a student without class or name, used to
// import as a student of a class such as 三()班 that nobody could place.
TEST_F(RosterImport, IncompleteRowIsARowErrorNotAStudentNorTheEnd) {
    struct Case {
        SheetRow row;
        QString message;
    };
    const Case cases[] = {
        {{"初三", "", "", "", ""}, "导入的表格有错误,第5行中班号、姓名为空!"},
        {{"  ", "1", "学生乙", "", "1"}, "导入的表格有错误,第5行中年级为空!"},
        {{"初三", "2", "\u3000", "3", "4"}, "导入的表格有错误,第5行中姓名为空!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        t.desktop.messages.clear();
        std::vector<SheetRow> rows = Students(3);  // rows 2..4
        rows.push_back(c.row);
        Import(Workbook("名册.xls", Roster(rows)));
        EXPECT_EQ(t.desktop.messages, QStringList({c.message}));
        EXPECT_TRUE(Records().empty());
        EXPECT_EQ(Composition(), "");
    }
}

TEST_F(RosterImport, ImportingTwiceAppendsAndCountsEveryRecord) {
    const fs::path file = Workbook("名册.xls", Roster({{"一", "1", "甲", "", "1"},
                                                       {"一", "2", "乙", "", "2"},
                                                       {"二", "1", "丙", "", "3"}}));
    Import(file);
    Import(file);
    EXPECT_EQ(t.desktop.messages, QStringList({"导入完毕!", "导入完毕!"}));
    ASSERT_EQ(t.desktop.choiceQuestions.size(), 1);
    EXPECT_TRUE(t.desktop.choiceQuestions[0].startsWith("本次考试已有3名学生."));
    EXPECT_TRUE(t.desktop.choiceQuestions[0].endsWith("|更新名册|追加|取消"));
    EXPECT_EQ(Names(Records()), (std::vector<std::string>{"甲", "乙", "丙", "甲", "乙", "丙"}));
    EXPECT_EQ(Composition(), "一(1)班,一(2)班,二(1)班,");
    EXPECT_EQ(ItemTexts(t->列表框2), QStringList({"一(1)班", "一(2)班", "二(1)班"}));
    EXPECT_EQ(t->标签16->text(), "全校共有学生 6 人");
}

TEST_F(RosterImport, RowErrorKeepsEarlierRecordsAndDropsThisImport) {
    struct Case {
        int earlierRecords;
        const char* status;
    };
    for (const Case c : {Case{0, "没有学生名册"}, Case{2, "全校共有学生 2 人"}}) {
        SCOPED_TRACE(c.earlierRecords);
        TestWindow fresh;
        fresh.Start();
        fresh.TypeExamName(kExam);
        if (c.earlierRecords > 0) {
            const fs::path earlier = files / "前.xls";
            WriteSheetRows(earlier, 1,
                           Roster({{"三", "1", "甲", "", "1"}, {"三", "1", "乙", "", "2"}}));
            fresh.desktop.fileAnswers.push_back(QString::fromStdString(earlier.string()));
            fresh.Click(fresh->按钮1);
        }
        const std::string compositionBefore = SettingsFile::ReadItem(
            ExamWorkspace::JiluIni(fresh.programFolder()), kExam, "班级组成");
        const QStringList pendingBefore = ItemTexts(fresh->列表框2);
        fresh.desktop.messages.clear();

        std::vector<SheetRow> rows = Students(5);     // rows 2..6
        rows.push_back({"一", "2", "张3", "", "9"});  // row 7
        const fs::path bad = files / "错.xls";
        WriteSheetRows(bad, 1, Roster(rows));
        fresh.desktop.choiceAnswers.push_back(1);
        fresh.desktop.fileAnswers.push_back(QString::fromStdString(bad.string()));
        fresh.Click(fresh->按钮1);

        EXPECT_EQ(fresh.desktop.messages,
                  QStringList({"导入的表格有错误,第7行中姓名不能含有阿拉伯数字!"}));
        const std::vector<Student> kept = ReadRoster(fresh.programFolder(), kExam);
        EXPECT_EQ(kept.size(), static_cast<std::size_t>(c.earlierRecords));
        for (const Student& s : kept) EXPECT_EQ(s.grade, 3);
        EXPECT_EQ(fresh->标签16->text(), c.status);
        EXPECT_EQ(SettingsFile::ReadItem(ExamWorkspace::JiluIni(fresh.programFolder()), kExam,
                                         "班级组成"),
                  compositionBefore);
        EXPECT_EQ(ItemTexts(fresh->列表框2), pendingBefore);
    }
}

// A class text that is no number would make a class no student belongs to: a row error, and
// nothing of the workbook is imported.
TEST_F(RosterImport, ClassTextThatIsNoNumberIsARowError) {
    Import(
        Workbook("名册.xls", Roster({{"一", "１", "甲", "", "1"}, {"一", "1,2", "乙", "", "2"}})));
    EXPECT_EQ(t.desktop.messages,
              QStringList({"导入的表格有错误,第3行中班号应为数字,而这里是\"1,2\"!"}));
    EXPECT_TRUE(Records().empty());
    EXPECT_EQ(Composition(), "");
}

TEST_F(RosterImport, WrongHeaderWritesAndOpensTheTemplate) {
    struct Case {
        SheetRow header;
        std::string found;
    };
    const std::string expectedHeader = "第1行应为表头\"年级、班号、姓名、座号、考号\",而";
    // No row names a name column either, so the file is no school's list.
    const Case cases[] = {
        {{"2026年期末考试名册", "", "", "", ""}, "A1是\"2026年期末考试名册\""},
        {{"序号", "年级", "班号", "名字", "座号"}, "A1是\"序号\""},
        {{"年级", "班号", "", "座号", "考号"}, "C1是空的"},
    };
    const std::string notFound = "\n没有找到表头:第1至10行中没有姓名列(姓名、学生姓名、考生姓名).";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.found);
        t.desktop.messages.clear();
        t.desktop.openedDocuments.clear();
        fs::remove(ExamWorkspace::TemplateFile(t.programFolder()));
        Import(Workbook("表头.xls", {c.header, {"一", "1", "甲", "", "1"}}));

        EXPECT_EQ(t.desktop.messages,
                  QStringList({kWrongHeaderMessage +
                               QString::fromStdString(expectedHeader + c.found + notFound)}));
        const fs::path templateFile = ExamWorkspace::TemplateFile(t.programFolder());
        EXPECT_EQ(t.desktop.openedDocuments,
                  QStringList({QString::fromStdString(templateFile.string())}));
        const fs::path expected = files / "expected.xls";
        EXPECT_TRUE(WriteRosterTemplate(expected));
        EXPECT_EQ(ReadFileBytes(templateFile), ReadFileBytes(expected));
        EXPECT_TRUE(Records().empty());
        EXPECT_EQ(Composition(), "");
    }
}

TEST_F(RosterImport, TheBlankTemplateImportsNoStudent) {
    const fs::path blank = files / "模板副本.xls";
    EXPECT_TRUE(WriteRosterTemplate(blank));
    Import(blank);
    EXPECT_EQ(t.desktop.messages, QStringList({"导入完毕!"}));
    EXPECT_EQ(t->标签16->text(), "没有学生名册");
    EXPECT_EQ(Composition(), "");
}

// A compound document holding the streams, as Excel 5.0/95 writes its "Book" stream and Excel
// an .xlsx with an open password its "EncryptionInfo" and "EncryptedPackage".
void WriteCompoundFile(const fs::path& file, std::initializer_list<const char*> streamNames) {
    GsfOutput* sink = gsf_output_stdio_new(file.c_str(), nullptr);
    ASSERT_NE(sink, nullptr);
    GsfOutfile* ole = gsf_outfile_msole_new(sink);
    g_object_unref(sink);
    for (const char* streamName : streamNames) {
        GsfOutput* stream = gsf_outfile_new_child(ole, streamName, FALSE);
        // BIFF5 BOF record: workbook globals, version 0x0500.
        const guint8 bof[] = {0x09, 0x08, 0x08, 0x00, 0x00, 0x05, 0x05, 0x00, 0, 0, 0, 0};
        gsf_output_write(stream, sizeof bof, bof);
        gsf_output_close(stream);
        g_object_unref(stream);
    }
    gsf_output_close(GSF_OUTPUT(ole));
    g_object_unref(ole);
}

TEST_F(RosterImport, FileThatIsNoReadableWorkbookIsNamedAsSuchAndChangesNothing) {
    const QString notXls =
        "无法读取所选文件,它不是有效的工作簿!请选择Excel 97-2003工作簿(.xls)、Excel工作簿(.xlsx)"
        "或OpenDocument电子表格(.ods).";
    const fs::path good = Workbook("好.xls", Roster(Students(3)));
    const std::string goodBytes = ReadFileBytes(good);
    WriteFileBytes(files / "空.xls", "");
    WriteFileBytes(files / "文本.xls", "年级,班号,姓名,座号,考号\n一,1,甲,,1\n");
    WriteFileBytes(files / "截断.xls", goodBytes.substr(0, goodBytes.size() / 2));
    WriteCompoundFile(files / "旧.xls", {"Book"});
    WriteCompoundFile(files / "加密.xlsx", {"EncryptionInfo", "EncryptedPackage"});
    fs::create_directory(files / "文件夹.xls");
    // Larger than any roster file: refused by its size, never read (the file is sparse).
    WriteFileBytes(files / "过大.xlsx", "");
    fs::resize_file(files / "过大.xlsx", (std::uintmax_t{128} << 20) + 1);
    struct Case {
        const char* file;
        QString message;
    };
    const Case cases[] = {
        {"空.xls", notXls},
        {"文本.xls", notXls},
        {"截断.xls",
         "所选工作簿已损坏,无法完整读取,名册没有导入!请在电子表格软件中打开它,另存一份后再导入."},
        {"旧.xls",
         "所选文件是Excel 5.0/95格式的工作簿,无法读取!请在Excel中将它另存为Excel "
         "97-2003工作簿(.xls)后再导入."},
        {"文件夹.xls", "所选的是一个文件夹,不是文件,请选择名册文件!"},
        {"加密.xlsx",
         "所选工作簿设有打开密码,无法读取!请在电子表格软件中打开它,取消打开密码后重新保存,"
         "再导入."},
        {"不存在.xls", "找不到所选文件,请重新选择!"},
        {"过大.xlsx", "所选文件过大,不是一份名册能有的大小(名册文件最大128 MB),无法导入!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        t.desktop.messages.clear();
        Import(files / c.file);
        EXPECT_EQ(t.desktop.messages, QStringList({c.message}));
        EXPECT_TRUE(t.desktop.openedDocuments.isEmpty());
        EXPECT_FALSE(fs::exists(ExamWorkspace::TemplateFile(t.programFolder())));
        EXPECT_TRUE(Records().empty());
        EXPECT_EQ(t->标签16->text(), "");
    }
}

TEST_F(RosterImport, ExamNameIsCheckedBeforeAnyFileIsTouched) {
    struct Case {
        const char* exam;
        QString message;
    };
    const Case cases[] = {{"", "请填入本次考试的名称!"},
                          {"../外面", "考试名称中不能含有\"/\",请修改考试名称!"},
                          {"期[中]", "考试名称中不能含有\"[\",请修改考试名称!"}};
    const fs::path roster = Workbook("名册.xls", Roster(Students(1)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exam);
        TempFolder parent;
        const fs::path programFolder = parent / "程序";
        fs::create_directory(programFolder);
        TestWindow w(programFolder);
        w.Start();
        w.TypeExamName(c.exam);
        w.desktop.fileAnswers.push_back(QString::fromStdString(roster.string()));
        w.Click(w->按钮1);
        EXPECT_EQ(w.desktop.messages, QStringList({c.message}));
        EXPECT_TRUE(w.desktop.dialogsShown.empty());
        EXPECT_TRUE(fs::is_empty(programFolder));
        EXPECT_EQ(std::distance(fs::directory_iterator(parent.path()), fs::directory_iterator()),
                  1);
    }
}

TEST_F(RosterImport, CancelledDialogMakesNoExamAndKeepsTheDialogSettings) {
    t->通用对话框1.initialFolder = "/某处";
    t->通用对话框1.fileName = "/某处/上次.xls";
    t.desktop.fileAnswers.push_back(std::nullopt);
    t.Click(t->按钮1);
    EXPECT_TRUE(t.desktop.messages.isEmpty());
    ASSERT_EQ(t.desktop.dialogsShown.size(), 1u);
    EXPECT_EQ(t.desktop.dialogsShown[0].initialFolder, "/某处");
    EXPECT_EQ(t.desktop.dialogsShown[0].fileName, "/某处/上次.xls");
    // Only an import that succeeds makes the exam: no folder, and the last exam stays as it was.
    EXPECT_FALSE(fs::exists(ExamWorkspace::Folder(t.programFolder(), kExam)));
    EXPECT_EQ(SettingsFile::ReadItem(ExamWorkspace::JiluIni(t.programFolder()), "操作记录",
                                     "最后操作考试"),
              "");
}

TEST_F(RosterImport, DatabaseFileThatCannotBeOpenedIsReportedAndKept) {
    const fs::path database = ExamWorkspace::RosterDatabase(t.programFolder(), kExam);
    fs::create_directories(database.parent_path());
    WriteFileBytes(database, "not a database");
    Import(Workbook("名册.xls", Roster(Students(2))));
    EXPECT_EQ(t.desktop.messages,
              QStringList({"无法打开本次考试的名册数据库mingce.mdb,名册没有导入!"}));
    EXPECT_TRUE(t.desktop.dialogsShown.empty());
    EXPECT_EQ(ReadFileBytes(database), "not a database");
    EXPECT_EQ(Composition(), "");
}

TEST_F(RosterImport, FailedWritesAreReportedAndUndone) {
    const fs::path earlier =
        Workbook("前.xls", Roster({{"三", "1", "甲", "", "1"}, {"三", "1", "乙", "", "2"}}));
    Import(earlier);
    const QString rosterListRefused =
        "无法在本次考试的文件夹中记录导入的名册文件,本次导入的学生已全部撤销,"
        "请检查是否有写入权限后重新导入!";
    const QString classListRefused =
        QString::fromStdString("无法保存文件" + ExamWorkspace::JiluIni(t.programFolder()).string() +
                               ",磁盘已满!本次导入的学生已全部撤销,请重新导入!");
    // A roster not imported before is remembered first, before the class list and the records;
    // a roster imported before (amended since) is remembered already, so the class list is the
    // first write the full disk refuses.
    const struct {
        fs::path roster;
        QString message;
    } cases[] = {{Workbook("名册.xls", Roster(Students(300))), rosterListRefused},
                 {earlier, classListRefused}};
    WriteSheetRows(earlier, 1, Roster(Students(300)));
    for (const auto& [roster, message] : cases) {
        SCOPED_TRACE(roster.filename().string());
        t.desktop.messages.clear();
        {
            FullDisk full;
            Import(roster);
        }
        EXPECT_EQ(t.desktop.messages, QStringList({message}));
        EXPECT_EQ(Names(Records()), (std::vector<std::string>{"甲", "乙"}));
        EXPECT_EQ(t->标签16->text(), "全校共有学生 2 人");
        EXPECT_EQ(Composition(), "三(1)班,");
        EXPECT_EQ(ImportedRosters(Exam(t.programFolder(), kExam)),
                  std::vector<fs::path>({earlier}));
    }
}

TEST_F(RosterImport, XlsxTallerThanAnXlsSheetImportsEveryRow) {
    constexpr int kRows = 65600;  // beyond the 65,536 rows of an .xls worksheet
    const fs::path roster = files / "联考.xlsx";
    const CommandResult made = RunTool("tall_roster.py", {roster.string(), std::to_string(kRows)});
    ASSERT_EQ(made.exitCode, 0) << made.output;
    Import(roster);
    EXPECT_EQ(t.desktop.messages, QStringList({"导入完毕!"}));
    const std::vector<Student> records = Records();
    ASSERT_EQ(records.size(), static_cast<std::size_t>(kRows));
    EXPECT_EQ(records.front().grade, 1);
    EXPECT_EQ(records.front().examNumber, "20240001");
    // Row 65,601 of the sheet: class 1,311 counted from 0, in the 66th block of 20 classes
    // (65 % 9 = 2: grade 三), its 12th class.
    EXPECT_EQ(records.back().grade, 3);
    EXPECT_EQ(records.back().classNumber, 12);
    EXPECT_EQ(records.back().seat, "");
    EXPECT_EQ(records.back().examNumber, std::to_string(20240000 + kRows));
    EXPECT_EQ(t->标签16->text(), "全校共有学生 65600 人");
}

TEST_F(RosterImport, RosterSavedByLibreOffice) {
    // Number cells in 班号, 座号 and 考号, text cells with blanks around names, an empty row
    // that is skipped.
    const fs::path csv = files / "名册.csv";
    WriteFileBytes(csv,
                   "年级,班号,姓名,座号,考号\n"
                   "初一,3,\" 张 三 \",5,20240101\n"
                   "一年级,3,李四,6,20240102\n"
                   "高二,1,王五,,20240201\n"
                   ",,,,\n"
                   "二,2,赵六,1,20240202\n");
    const fs::path xls =
        ConvertWithLibreOffice(csv, "xls:MS Excel 97", files / "out", "CSV:44,34,76,1");
    ASSERT_FALSE(xls.empty());
    const CommandResult types =
        RunCommand({"/usr/bin/python3", "-c",
                    "import sys, xlrd; s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0); "
                    "print(s.cell_type(1, 1), s.cell_type(1, 4), s.cell_type(1, 2))",
                    xls.string()});
    ASSERT_EQ(types.output, "2 2 1\n");  // number, number, text

    Import(xls);
    EXPECT_EQ(t.desktop.messages, QStringList({"导入完毕!\n跳过了1个空行."}));
    const std::vector<Student> records = Records();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(Names(records), (std::vector<std::string>{"张三", "李四", "王五", "赵六"}));
    EXPECT_EQ(records[0].classNumber, 3);
    EXPECT_EQ(records[0].seat, "5");
    EXPECT_EQ(records[0].examNumber, "20240101");
    EXPECT_EQ(records[2].grade, 2);
    EXPECT_EQ(records[2].seat, "");
    EXPECT_EQ(Composition(), "一(3)班,二(1)班,二(2)班,");
    EXPECT_EQ(t->标签16->text(), "全校共有学生 4 人");
}

}  // namespace
}  // namespace quarnel::test
