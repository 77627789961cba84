// SPDX-License-Identifier: GPL-3.0-or-later
// One exam made twice, in two program folders: once through quarnel-cli, once through the real
// window, step for step. Both must leave the same settings files byte for byte, the same roster
// records and workbooks with the same texts, so that the two front ends are one program.
#include <gtest/gtest.h>

#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>
#include "app/AllocationFixture.h"

#include "app/AutoAllocationDialog.h"
#include "app/InvigilationDialog.h"
#include "cli/CliSession.h"

namespace quarnel::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Records(const fs::path& programFolder) {
    std::vector<std::string> records;
    for (const Student& s : ReadRoster(programFolder, kExam)) {
        records.push_back(std::to_string(s.grade) + "|" + std::to_string(s.classNumber) + "|" +
                          s.name + "|" + s.seat + "|" + s.examNumber + "|" + s.room);
    }
    return records;
}

std::vector<std::pair<std::string, std::map<std::string, std::string>>> Texts(
    const fs::path& workbook) {
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> texts;
    for (const SheetTexts& sheet : ReadTextsWithXlrd(workbook)) {
        texts.emplace_back(sheet.name, sheet.cells);
    }
    return texts;
}

class CliAndWindow : public ::testing::Test, public AllocationSession, public CliSession {
  protected:
    void Answer(const fs::path& file) { t.desktop.fileAnswers.push_back(Q(file.string())); }
};

TEST_F(CliAndWindow, OneExamThroughBothLeavesTheSameFilesRecordsAndWorkbooks) {
    const std::string roster = WriteSmallRoster("名册.xls");
    const fs::path cliFolder = programFolder.path();
    const fs::path windowFolder = t.programFolder();

    ExpectDone({"template", (files / "空白名册1.xls").string()});
    ExpectDone({"import", kExam, roster}, "导入完毕!\n全校共有学生 11 人\n");
    ExpectDone({"rooms", kExam, "2"});
    ExpectDone({"assign", kExam, "第1考场", "一(1)班", "1", "4"});
    ExpectDone({"assign", kExam, "1", "一(2)班", "1", "3"});
    ExpectDone({"assign", kExam, "2", "二(1)班", "1", "2"});
    ExpectDone({"clear", kExam, "2"});
    ExpectDone({"assign", kExam, "2", "一(1)班", "5", "6"});
    ExpectDone({"assign", kExam, "2", "二(1)班", "1", "2"});
    ExpectDone({"invigilate", kExam, "1", "一(1)班", "张老师,李老师"}, "设置成功\n");
    ExpectDone({"invigilate", kExam, "2", "二(1)班", "王老师"}, "设置成功\n");
    ExpectDone({"export", kExam, (files / "导出1.xls").string()}, "导出完毕\n");
    ExpectDone({"labels", kExam, (files / "标签1.xls").string()}, "导出完毕\n");

    MainWindow& w = t.Start();
    Answer(files / "空白名册2.xls");
    t.Click(w.按钮6);
    t.TypeExamName(kExam);
    Answer(roster);
    t.Click(w.按钮1);
    t.ChooseRoomCount(2);
    Choose("第1考场", "一(1)班");
    Add("1", "4");
    Choose("第1考场", "一(2)班");
    Add("1", "3");
    Choose("第2考场", "二(1)班");
    Add("1", "2");
    Clear("第2考场");
    Choose("第2考场", "一(1)班");
    Add("5", "6");
    Choose("第2考场", "二(1)班");
    Add("1", "2");
    t.InInvigilationWindow(w.按钮5, [&](InvigilationDialog& d) {
        t.SetInvigilation(d, "第1考场", "一(1)班", "张老师", "李老师");
        t.SetInvigilation(d, "第2考场", "二(1)班", "王老师", "");
    });
    Answer(files / "导出2.xls");
    t.Click(w.按钮7);
    Answer(files / "标签2.xls");
    t.Click(w.按钮2);
    EXPECT_EQ(t.desktop.messages, QStringList({Q("导入完毕!"), Q("设置成功"), Q("设置成功"),
                                               Q("导出完毕"), Q("导出完毕")}));

    EXPECT_EQ(ReadFileBytes(ExamWorkspace::SetIni(cliFolder, kExam)),
              ReadFileBytes(ExamWorkspace::SetIni(windowFolder, kExam)));
    EXPECT_EQ(ReadFileBytes(ExamWorkspace::JiluIni(cliFolder)),
              ReadFileBytes(ExamWorkspace::JiluIni(windowFolder)));
    EXPECT_EQ(ReadFileBytes(ExamWorkspace::TemplateFile(cliFolder)),
              ReadFileBytes(ExamWorkspace::TemplateFile(windowFolder)));
    EXPECT_EQ(ReadFileBytes(files / "空白名册1.xls"), ReadFileBytes(files / "空白名册2.xls"));
    const std::vector<std::string> records = Records(cliFolder);
    EXPECT_EQ(records.size(), 11u);
    EXPECT_EQ(records, Records(windowFolder));
    EXPECT_EQ(Texts(files / "导出1.xls"), Texts(files / "导出2.xls"));
    EXPECT_EQ(Texts(files / "标签1.xls"), Texts(files / "标签2.xls"));
}

// The automatic allocation window's preview and quarnel-cli's dry run on the same exam show the
// same plan: each table row as the CLI's room line, the summary line as its last line.
TEST_F(CliAndWindow, DryRunPrintsWhatTheWindowPreviews) {
    std::vector<Student> first = MakeClass(1, 1, 33);
    for (int i = 0; i < 10; ++i) first[i].room = "第2考场";
    StartExam(Interleaved({first, MakeClass(1, 2, 28), MakeClass(1, 3, 41), MakeClass(2, 1, 17),
                           MakeClass(2, 2, 19)}),
              3);
    for (const bool single : {false, true}) {
        SCOPED_TRACE(single);
        std::string previewed;
        t.InDialog<AutoAllocationDialog>(t->按钮8, [&](AutoAllocationDialog& d) {
            d.studentsPerRoomBox->setText(QStringLiteral("24"));
            if (single) d.oneClassOption->click();
            t.Click(d.previewButton);
            for (int row = 0; row < d.previewTable->rowCount(); ++row) {
                auto cell = [&](int column) {
                    const QTableWidgetItem* item = d.previewTable->item(row, column);
                    return item ? Utf8(item->text()) : std::string();
                };
                previewed += cell(0) + ":";
                for (int side = 1; side <= 3 && !cell(side).empty(); side += 2) {
                    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on " " + text.
                    previewed.append(" ").append(cell(side)).append(" ");
                    previewed.append(cell(side + 1)).append(",");
                }
                previewed += " 共" + cell(5) + "人\n";
            }
            previewed += Utf8(d.previewSummary->text()) + "\n";
        });
        ASSERT_GT(previewed.size(), 1u);
        std::vector<std::string> arguments = {"auto", kExam, "--per-room", "24", "--dry-run"};
        if (single) arguments.push_back("--single");
        const SeparateOutputs dryRun = RunCli(t.programFolder(), arguments);
        EXPECT_EQ(dryRun.exitCode, 0) << dryRun.err;
        EXPECT_EQ(dryRun.out, previewed);
    }
}

}  // namespace
}  // namespace quarnel::test
