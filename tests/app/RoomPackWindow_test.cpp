// SPDX-License-Identifier: GPL-3.0-or-later
// 打印考务材料 (按钮9) driven through the real main window: the checks before its window opens,
// the window's form, the choices it hands on, the PDF saved through the save dialog and opened,
// the progress while it is drawn, and what it refuses.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "app/Controls.h"
#include "app/DialogForm.h"
#include "app/RoomPackDialog.h"
#include "exam/ExamTexts.h"
#include "support/ExamFixture.h"
#include "support/PdfPages.h"
#include "support/TestWindow.h"

namespace quarnel::test {
namespace {

constexpr const char* kExam = "期中";

const ControlRow kForm[] = {
    {"formsGroup", "QGroupBox", "", {12, 12, 168, 206}},
    {"roomListBox", "QCheckBox", "考场分布表", {24, 34, 148, 22}},
    {"doorLabelsBox", "QCheckBox", "门贴", {24, 59, 148, 22}},
    {"seatPlansBox", "QCheckBox", "座位表", {24, 84, 148, 22}},
    {"signInSheetsBox", "QCheckBox", "签到表", {24, 109, 148, 22}},
    {"roomRecordsBox", "QCheckBox", "考场情况记录表", {24, 134, 148, 22}},
    {"envelopesBox", "QCheckBox", "袋贴", {24, 159, 148, 22}},
    {"deskLabelsBox", "QCheckBox", "桌贴", {24, 184, 148, 22}},
    {"seatPlanGroup", "QGroupBox", "", {192, 12, 156, 206}},
    {"columnsCaption", "QLabel", "列数:", {204, 38, 44, 22}},
    {"columnsBox", "QSpinBox", "5", {252, 38, 80, 22}},
    {"rowsCaption", "QLabel", "行数:", {204, 70, 44, 22}},
    {"rowsBox", "QSpinBox", "自动", {252, 70, 80, 22}},
    {"snakeOrderOption", "QRadioButton", "蛇形", {204, 110, 132, 22}},
    {"columnOrderOption", "QRadioButton", "按列顺序", {204, 138, 132, 22}},
    {"generateButton", "QPushButton", "生成PDF", {184, 226, 80, 28}},
    {"cancelButton", "QPushButton", "取消", {268, 226, 80, 28}},
};

class RoomPackWindow : public ::testing::Test {
  protected:
    // 第1考场: 一(1)班 beside 一(2)班, 12 each; 第2考场: 一(3)班 of 8; 一(4)班 pending when asked.
    MainWindow& StartExam(bool pendingClass = false) {
        std::vector<Student> a = MakeClass(1, 1, 12), b = MakeClass(1, 2, 12),
                             c = MakeClass(1, 3, 8);
        for (Student& s : a) s.room = "第1考场";
        for (Student& s : b) s.room = "第1考场";
        for (Student& s : c) s.room = "第2考场";
        std::vector<Student> all = Interleaved({a, b, c});
        if (pendingClass) {
            for (const Student& s : MakeClass(1, 4, 3)) all.push_back(s);
        }
        SeedExam(t.programFolder(), kExam, all);
        PlanRooms(t.programFolder(), kExam,
                  {{"一(1)班,一(2)班,", "张老师,", "一号楼101"}, {"一(3)班,", "", ""}},
                  "一(1)班,一(2)班,一(3)班,");
        return t.Start();
    }
    // Clicks 按钮9 and runs script inside the window it opens.
    void InWindow(const std::function<void(RoomPackDialog&)>& script) {
        t.InDialog(t->按钮9, script);
    }
    std::filesystem::path Target() const { return files / "考务材料.pdf"; }

    TestWindow t;
    TempFolder files;
};

TEST_F(RoomPackWindow, TheWindowShowsEveryFormChosenAndTheDefaultGrid) {
    StartExam();
    InWindow([](RoomPackDialog& d) {
        EXPECT_EQ(d.windowTitle(), Q("打印考务材料"));
        EXPECT_EQ(d.minimumSize(), d.maximumSize());
        ExpectControls(d, kForm);
        ExpectNoControlOutside(d, {kForm});
        for (const QCheckBox* box : d.formBoxes) EXPECT_TRUE(box->isChecked());
        EXPECT_TRUE(d.snakeOrderOption->isChecked());
        EXPECT_EQ(d.formsGroup->title(), Q("打印内容"));
        EXPECT_EQ(d.seatPlanGroup->title(), Q("座位表"));
        d.cancelButton->click();  // 取消
    });
    EXPECT_TRUE(t.desktop.dialogsShown.empty());  // no save dialog after 取消
    EXPECT_TRUE(t.desktop.messages.isEmpty());
}

// The chosen forms and grid go into the PDF, saved where the save dialog says and opened; the
// progress label counts the pages while the window's buttons are off.
TEST_F(RoomPackWindow, WritesTheChosenFormsAndOpensThePdf) {
    StartExam();
    QStringList captions;
    bool buttonsOff = true;
    t.desktop.onPumpEvents = [&] {
        captions << t->标签17->text();
        buttonsOff = buttonsOff && !t->按钮9->isEnabled() && !t->标签17->isHidden();
    };
    t.desktop.fileAnswers.push_back(Q(Target().string()));
    t->通用对话框1.fileName = Q((files / "标签.xls").string());  // the label workbook's, last
    InWindow([](RoomPackDialog& d) {
        for (const std::size_t form : {0u, 1u, 4u, 5u, 6u}) d.formBoxes[form]->setChecked(false);
        d.columnsBox->setValue(3);
        d.rowsBox->setValue(4);
        d.columnOrderOption->setChecked(true);
        d.generateButton->click();
    });
    ASSERT_EQ(t.desktop.dialogsShown.size(), 1u);
    EXPECT_EQ(t.desktop.dialogsShown[0].filter, Q("*.pdf|*.pdf"));
    EXPECT_EQ(t.desktop.dialogsShown[0].mode, FileDialogState::Mode::Save);
    // Proposed under the pack's own name, not the label workbook's the dialog held.
    EXPECT_TRUE(t.desktop.dialogsShown[0].fileName.endsWith(Q("/期中_考务材料.pdf")))
        << t.desktop.dialogsShown[0].fileName.toStdString();
    EXPECT_EQ(t.desktop.messages, QStringList{Q(exam::kExported)});
    EXPECT_EQ(t.desktop.openedDocuments, QStringList{Q(Target().string())});
    EXPECT_TRUE(t->标签17->isHidden());
    EXPECT_TRUE(t->按钮9->isEnabled());
    EXPECT_TRUE(buttonsOff);
    EXPECT_TRUE(captions.contains(Q("4/4页"))) << Utf8(captions.join(' '));

    // 座位表 of both rooms, then 签到表 of both: 3 x 4 desks numbered by column.
    const std::vector<PdfPage> pages = ReadPdfPages(Target());
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_NE(pages[0].text.find("第1考场 座位表 (共24人)"), std::string::npos) << pages[0].text;
    EXPECT_NE(pages[3].text.find("签到表"), std::string::npos);
    // Two classes share each desk: desk 5's left seat is 09.
    const std::vector<PdfWord> first = pages[0].WordsReading("01"),
                               fifth = pages[0].WordsReading("09");
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(fifth.size(), 1u);
    EXPECT_NEAR(fifth[0].top, first[0].top, 1);  // 按列顺序: desk 5 at the front of column 2
    EXPECT_GT(fifth[0].left, first[0].right);
}

TEST_F(RoomPackWindow, RefusesBeforeTheSaveDialog) {
    StartExam();
    InWindow([](RoomPackDialog& d) {
        for (QCheckBox* box : d.formBoxes) box->setChecked(false);
        d.generateButton->click();
        EXPECT_NE(d.result(), QDialog::Accepted);
        d.formBoxes[2]->setChecked(true);  // 座位表 alone, in a grid too small for 第1考场
        d.columnsBox->setValue(2);
        d.rowsBox->setValue(5);
        d.generateButton->click();
        EXPECT_NE(d.result(), QDialog::Accepted);
        d.cancelButton->click();
    });
    EXPECT_EQ(t.desktop.messages,
              (QStringList{Q("请至少选择一种表格!"),
                           Q("第1考场有12个座位,座位表只有2列5行共10个座位,请增加列数或行数!")}));
    EXPECT_TRUE(t.desktop.dialogsShown.empty());
    EXPECT_FALSE(std::filesystem::exists(Target()));
}

TEST_F(RoomPackWindow, AsksAboutPendingClassesAndSaysWhenTheFileCannotBeSaved) {
    StartExam(true);
    t.Click(t->按钮9);  // the question answered No: nothing opens
    EXPECT_EQ(t.desktop.questions, QStringList{Q("一(4)班未设置完考场,确定要导出吗?")});
    EXPECT_EQ(t.desktop.modalCount, 0);

    t.desktop.yesNoAnswers.push_back(true);
    const std::string target = (files / "没有的文件夹" / "考务.pdf").string();
    t.desktop.fileAnswers.push_back(Q(target));
    InWindow([](RoomPackDialog& d) { d.generateButton->click(); });
    EXPECT_EQ(t.desktop.messages,
              QStringList{Q("无法保存文件" + target +
                            ",请检查文件夹是否存在、是否有写入权限,或文件是否正被其他程序打开!")});
    EXPECT_TRUE(t.desktop.openedDocuments.isEmpty());
}

TEST_F(RoomPackWindow, WithoutARosterNothingOpens) {
    t.Start();
    t.TypeExamName(kExam);
    t.Click(t->按钮9);
    EXPECT_EQ(t.desktop.messages, QStringList{Q(exam::kNoRoster)});
    EXPECT_EQ(t.desktop.modalCount, 0);
}

}  // namespace
}  // namespace quarnel::test
