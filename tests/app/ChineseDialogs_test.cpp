// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts in the real dialogs the main window opens, over the real desktop: the buttons
// of a question box, the save dialog's labels and buttons and its replace question, all Chinese.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "app/ChineseQtTexts.h"
#include "app/ExamView.h"
#include "app/MainWindow.h"
#include "app/QtDesktop.h"
#include "exam/ExamWorkspace.h"
#include "support/ExamFixture.h"
#include "support/QtText.h"
#include "support/TempFolder.h"

namespace quarnel::test {
namespace {

namespace fs = std::filesystem;

// Runs act on the modal window of type Shown as soon as it is shown (checked every few
// milliseconds while the event loop runs); fails the test when none is shown within a second.
template <typename Shown>
void WhenShown(std::function<void(Shown&)> act) {
    auto* poll = new QTimer;
    auto waited = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, waited, act] {
        if (auto* shown = qobject_cast<Shown*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            act(*shown);
        } else if (++*waited > 200) {
            poll->stop();
            poll->deleteLater();
            ADD_FAILURE() << "no " << Shown::staticMetaObject.className() << " was shown";
            if (QWidget* other = QApplication::activeModalWidget()) other->close();
        }
    });
    poll->start(5);
}

QStringList ButtonTexts(const QMessageBox& box) {
    QStringList texts;
    for (const QAbstractButton* button : box.buttons()) texts << button->text();
    texts.sort();
    return texts;
}

QString LabelText(const QFileDialog& dialog, const char* name) {
    const auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(name));
    return label != nullptr ? label->text() : QString();
}

QStringList DialogButtonTexts(const QFileDialog& dialog) {
    QStringList texts;
    for (const QAbstractButton* button : dialog.findChild<QDialogButtonBox*>()->buttons()) {
        texts << button->text();
    }
    texts.sort();
    return texts;
}

class ChineseDialogs : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(texts.Loaded()) << "Qt's Chinese translations (qt6-translations-l10n)";
        // One class, nothing placed, one room: the labels ask before they are written.
        SeedExam(programFolder.path(), "期中", MakeClass(1, 1, 3));
        ASSERT_TRUE(
            ExamWorkspace::WriteSetting(programFolder.path(), "期中", "班级设置", "班级数", "1"));
        window.RunOperation(&RunStartup);
    }

    ChineseQtTexts texts;
    TempFolder programFolder;
    TempFolder files;
    QtDesktop desktop;
    MainWindow window{desktop, programFolder.path()};
};

TEST_F(ChineseDialogs, QuestionBoxHasChineseYesAndNo) {
    QStringList buttons;
    QString question;
    WhenShown<QMessageBox>([&](QMessageBox& box) {
        buttons = ButtonTexts(box);
        question = box.text();
        box.button(QMessageBox::No)->click();
    });
    window.按钮2->click();  // 生成标签 with a class not placed
    EXPECT_EQ(question, Q("一(1)班未设置完考场,确定要导出吗?"));
    EXPECT_EQ(buttons, QStringList({Q("否(&N)"), Q("是(&Y)")}));
}

TEST_F(ChineseDialogs, SaveDialogAndItsReplaceQuestionAreChinese) {
    const fs::path existing = files / "已有.xls";
    WriteFileBytes(existing, "an earlier workbook");
    QString lookIn, fileName, fileType, replaceQuestion;
    QStringList dialogButtons, replaceButtons;
    WhenShown<QFileDialog>([&](QFileDialog& dialog) {
        lookIn = LabelText(dialog, "lookInLabel");
        fileName = LabelText(dialog, "fileNameLabel");
        fileType = LabelText(dialog, "fileTypeLabel");
        dialogButtons = DialogButtonTexts(dialog);
        // The chosen name exists: the dialog asks whether to replace it; No keeps the dialog.
        WhenShown<QMessageBox>([&](QMessageBox& box) {
            replaceQuestion = box.text();
            replaceButtons = ButtonTexts(box);
            box.button(QMessageBox::No)->click();
            QTimer::singleShot(0, &dialog, &QFileDialog::reject);
        });
        dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(Q(existing.string()));
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
    });
    window.按钮7->click();  // 导出名册
    EXPECT_EQ(lookIn, Q("查找范围："));
    EXPECT_EQ(fileName, Q("文件名称(&N)："));
    EXPECT_EQ(fileType, Q("文件类型："));
    EXPECT_EQ(dialogButtons, QStringList({Q("保存(&S)"), Q("取消")}));
    EXPECT_EQ(replaceQuestion, Q("已有.xls 已存在。\n您想要替换它吗？"));
    EXPECT_EQ(replaceButtons, QStringList({Q("否(&N)"), Q("是(&Y)")}));
    EXPECT_EQ(ReadFileBytes(existing), "an earlier workbook");
}

}  // namespace
}  // namespace quarnel::test
