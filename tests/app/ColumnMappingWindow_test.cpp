// SPDX-License-Identifier: GPL-3.0-or-later
// The column-mapping window the import opens when a roster's own names do not tell its columns
// or its class: choices, a preview as the rows would be stored, 确定 importing with them and
// remembering them for the exam, 取消 leaving the import refused as before.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <filesystem>

#include "app/ColumnMappingDialog.h"
#include "app/Controls.h"
#include "app/DialogForm.h"
#include "exam/ExamWorkspace.h"
#include "store/SettingsFile.h"
#include "support/ExamFixture.h"
#include "support/TestWindow.h"

namespace quarnel::test {
namespace {

namespace fs = std::filesystem;
constexpr const char* kExam = "期末";
// Why the names of the fixture's list do not tell its columns.
constexpr const char* kNoNameColumn =
    "导入的表格表头格式错误!请按本软件目录下的\"名册模板.xls\"表头格式填写.第1行应为表头"
    "\"年级、班号、姓名、座号、考号\",而A1是\"本班名单\"\n没有找到表头:第1至10行中没有姓名列"
    "(姓名、学生姓名、考生姓名).";

// The form as it opens over the fixture's list: header row 1, no column chosen.
const ControlRow kForm[] = {
    {"headerRowCaption", "QLabel", "表头所在行:", {12, 12, 88, 24}},
    {"headerRowBox", "QComboBox", "1", {104, 14, 64, 20}},
    {"nameColumnCaption", "QLabel", "姓名:", {12, 44, 40, 24}},
    {"nameColumnBox", "QComboBox", "(无)", {56, 46, 160, 20}},
    {"classColumnCaption", "QLabel", "班级:", {224, 44, 40, 24}},
    {"classColumnBox", "QComboBox", "(无)", {268, 46, 160, 20}},
    {"gradeColumnCaption", "QLabel", "年级:", {12, 72, 40, 24}},
    {"gradeColumnBox", "QComboBox", "(无)", {56, 74, 160, 20}},
    {"examNumberColumnCaption", "QLabel", "考号:", {224, 72, 40, 24}},
    {"examNumberColumnBox", "QComboBox", "(无)", {268, 74, 160, 20}},
    {"seatColumnCaption", "QLabel", "座号:", {12, 100, 40, 24}},
    {"seatColumnBox", "QComboBox", "(无)", {56, 102, 160, 20}},
    {"listClassCaption", "QLabel", "名单的班级:", {224, 100, 76, 24}},
    {"listClassBox", "QLineEdit", "", {300, 102, 128, 20}},
    {"previewTable", "QTableWidget", "", {12, 132, 416, 180}},
    {"previewStatus", "QLabel", kNoNameColumn, {12, 316, 416, 36}},
    {"importButton", "QPushButton", "确定", {256, 356, 80, 28}},
    {"cancelButton", "QPushButton", "取消", {348, 356, 80, 28}},
};

class ColumnMappingWindow : public ::testing::Test {
  protected:
    ColumnMappingWindow() {
        t.Start();
        t.TypeExamName(kExam);
        // A class teacher's own list: no 姓名 column by that name, classes without grade.
        WriteFileBytes(roster, "本班名单\n名字,组别,性别\n甲乙,3,男\n丙丁,3,女\n戊己,4,男\n");
    }
    void ImportWith(const std::function<void(ColumnMappingDialog&)>& script) {
        t.desktop.fileAnswers.push_back(QString::fromStdString(roster.string()));
        t.InDialog(t->按钮1, script);
    }
    std::string Jilu(const char* key) const {
        return SettingsFile::ReadItem(ExamWorkspace::JiluIni(t.programFolder()), kExam, key);
    }

    TestWindow t;
    TempFolder files;
    fs::path roster = files / "名单.csv";
};

TEST_F(ColumnMappingWindow, TheFormNamesEveryControlByItsRole) {
    ImportWith([&](ColumnMappingDialog& d) {
        EXPECT_EQ(d.objectName(), "ColumnMappingDialog");
        EXPECT_EQ(d.minimumSize(), d.maximumSize());
        ExpectControls(d, kForm);
        ExpectNoControlOutside(d, {kForm});
        // The field rows are the window's fields, in their order.
        for (std::size_t i = 0; i < d.fieldBoxes.size(); ++i) {
            EXPECT_EQ(d.fieldLabels[i], d.findChild<QLabel*>(Q(kForm[2 + 2 * i].name)));
            EXPECT_EQ(d.fieldBoxes[i], d.findChild<QComboBox*>(Q(kForm[3 + 2 * i].name)));
        }
        d.cancelButton->click();
    });
}

TEST_F(ColumnMappingWindow, ChoicesPreviewedImportedAndRemembered) {
    ImportWith([&](ColumnMappingDialog& d) {
        EXPECT_EQ(d.windowTitle(), Q("选择名册的列"));
        EXPECT_EQ(d.previewStatus->text(), Q(kNoNameColumn));
        d.headerRowBox->setCurrentIndex(1);      // row 2
        ASSERT_EQ(d.fieldBoxes[0]->count(), 4);  // (无), 名字, 组别, 性别
        d.fieldBoxes[0]->setCurrentText(Q("名字"));
        d.fieldBoxes[1]->setCurrentText(Q("组别"));
        EXPECT_EQ(d.previewStatus->text(),
                  Q("第3行中班级\"3\"没有写年级,请加上年级列,或把工作表名称改为年级(如高一)!"));
        d.listClassBox->setText(Q("高一(1)班"));  // the grade the list's classes belong to
        ASSERT_EQ(d.previewTable->rowCount(), 3);
        EXPECT_EQ(d.previewTable->item(0, 0)->text(), Q("甲乙"));
        EXPECT_EQ(d.previewTable->item(0, 1)->text(), Q("高一(3)班"));
        EXPECT_EQ(d.previewTable->item(2, 1)->text(), Q("高一(4)班"));
        EXPECT_EQ(d.previewStatus->text(), Q("共3名学生"));
        d.importButton->click();
    });
    EXPECT_EQ(t.desktop.messages.back(), Q("导入完毕!\n表头在第2行."));
    EXPECT_EQ(t->标签16->text(), Q("全校共有学生 3 人"));
    EXPECT_EQ(ReadRoster(t.programFolder(), kExam)[2].grade, 10);
    EXPECT_TRUE(t.desktop.openedDocuments.isEmpty());
    EXPECT_EQ(Jilu("列对应"), "姓名=名字,班级=组别");
    EXPECT_EQ(Jilu("表头行"), "2");
    EXPECT_EQ(Jilu("名单班级"), "高一(1)班");

    // The next list of the kind, the exam's roster to update, opens with those choices.
    t.desktop.choiceAnswers.push_back(0);  // 更新名册
    ImportWith([&](ColumnMappingDialog& d) {
        EXPECT_EQ(d.headerRowBox->currentIndex(), 1);
        EXPECT_EQ(d.fieldBoxes[0]->currentText(), Q("名字"));
        EXPECT_EQ(d.listClassBox->text(), Q("高一(1)班"));
        d.cancelButton->click();
    });
    EXPECT_EQ(t->标签16->text(), Q("全校共有学生 3 人"));
}

TEST_F(ColumnMappingWindow, CancelLeavesTheImportRefused) {
    ImportWith([&](ColumnMappingDialog& d) { d.cancelButton->click(); });
    ASSERT_FALSE(t.desktop.messages.isEmpty());
    EXPECT_TRUE(t.desktop.messages.back().startsWith(Q("导入的表格表头格式错误!")));
    EXPECT_EQ(t.desktop.openedDocuments.size(), 1);  // the template, as for every wrong header
    EXPECT_TRUE(ReadRoster(t.programFolder(), kExam).empty());
    EXPECT_EQ(Jilu("列对应"), "");
}

}  // namespace
}  // namespace quarnel::test
