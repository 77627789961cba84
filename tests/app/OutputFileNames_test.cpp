// SPDX-License-Identifier: GPL-3.0-or-later
// Where the outputs are saved, through the real main window: each proposes its own name in the
// folder last saved to, a name without the extension gets it, another kind's extension is
// refused, and the roster the exam was imported from is never saved over.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>

#include "app/InvigilationDialog.h"
#include "support/SheetRows.h"
#include "support/TestWindow.h"

namespace quarnel::test {
namespace {

namespace fs = std::filesystem;

const std::vector<SheetRow> kRoster = {{"年级", "班号", "姓名", "座号", "考号"},
                                       {"一", "1", "张三", "1", "2024101"},
                                       {"一", "1", "李四", "2", "2024102"}};
constexpr const char* kExported = "导出完毕";

// 期中 imported through 按钮1 from files/示例名册.xls, one room holding the class, with an
// invigilator and a location, so that both workbooks can be written without a question.
class OutputFileNames : public ::testing::Test {
  protected:
    OutputFileNames() {
        WriteSheetRows(roster, 1, kRoster);
        rosterBytes = ReadFileBytes(roster);
        MainWindow& w = t.Start();
        t.TypeExamName("期中");
        Answer(roster);
        t.Click(w.按钮1);
        t.ChooseRoomCount(1);
        t.SelectText(w.列表框1, "第1考场");
        t.SelectText(w.列表框2, "一(1)班");
        w.编辑框3->setText("1");
        w.编辑框4->setText("2");
        t.Click(w.按钮3);
        t.InInvigilationWindow(w.按钮5, [this](InvigilationDialog& d) {
            t.SetInvigilation(d, "第1考场", "一(1)班", "张老师", "");
        });
        EXPECT_EQ(w.列表框2->count(), 0);  // every class placed, every room invigilated
        EXPECT_EQ(t.desktop.messages, QStringList({"导入完毕!", "设置成功"}));
        t.desktop.messages.clear();
    }

    void Answer(const fs::path& file) { t.desktop.fileAnswers.push_back(Q(file.string())); }
    // Clicks the button, answers its save dialog with file and returns the dialog as shown.
    FileDialogState SaveWith(QPushButton* button, const fs::path& file) {
        Answer(file);
        const std::size_t shown = t.desktop.dialogsShown.size();
        t.Click(button);
        EXPECT_EQ(t.desktop.dialogsShown.size(), shown + 1);
        return t.desktop.dialogsShown.back();
    }

    TempFolder files;
    const fs::path roster = files / "示例名册.xls";
    std::string rosterBytes;
    TestWindow t;
};

TEST_F(OutputFileNames, EachOutputProposesItsOwnNameInTheFolderLastSavedTo) {
    const fs::path out = files / "打印";
    fs::create_directories(out);

    // Before any save: the roster's folder.
    const FileDialogState first = SaveWith(t->按钮7, out / "名册");
    EXPECT_EQ(first.initialFolder, Q(files.path().string()));
    EXPECT_EQ(first.fileName, Q((files / "期中_名册导出.xls").string()));
    EXPECT_EQ(first.filter, "*.xls|*.xls");
    // The name typed without an extension got it.
    EXPECT_EQ(t.desktop.messages, QStringList({kExported}));
    EXPECT_EQ(t.desktop.openedDocuments, QStringList({Q((out / "名册.xls").string())}));
    EXPECT_TRUE(fs::exists(out / "名册.xls"));
    EXPECT_FALSE(fs::exists(out / "名册"));

    // Then where that save went, under the labels' own name, never the roster's.
    const FileDialogState second = SaveWith(t->按钮2, out / "期中_标签.xls");
    EXPECT_EQ(second.initialFolder, Q(out.string()));
    EXPECT_EQ(second.fileName, Q((out / "期中_标签.xls").string()));
    EXPECT_EQ(t.desktop.messages, QStringList({kExported, kExported}));
    EXPECT_TRUE(fs::exists(out / "期中_标签.xls"));
    EXPECT_EQ(ReadFileBytes(roster), rosterBytes);
}

TEST_F(OutputFileNames, TheImportedRosterIsNeverSavedOver) {
    const fs::path link = files / "链接.xls";
    fs::create_symlink(roster, link);
    const QString refusal = Q("不能保存为示例名册.xls,它是本次考试导入的学生名册,请换一个文件名!");
    const struct {
        const char* how;
        QPushButton* button;
        fs::path answer;
        QString message;
    } cases[] = {
        {"labels under the roster's name", t->按钮2, roster, refusal},
        {"export under the roster's name", t->按钮7, roster, refusal},
        {"the roster's name without its extension", t->按钮7, files / "示例名册", refusal},
        {"a link to the roster", t->按钮2, link,
         Q("不能保存为链接.xls,它是本次考试导入的学生名册,请换一个文件名!")},
        {"the template's button", t->按钮6, roster, refusal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        t.desktop.messages.clear();
        SaveWith(c.button, c.answer);
        EXPECT_EQ(t.desktop.messages, QStringList({c.message}));
        EXPECT_TRUE(t.desktop.openedDocuments.isEmpty());
        EXPECT_TRUE(t.desktop.questions.isEmpty());
        EXPECT_EQ(ReadFileBytes(roster), rosterBytes);
    }
}

TEST_F(OutputFileNames, AnotherKindsExtensionIsRefusedAndAnAddedOneAsksBeforeReplacing) {
    SaveWith(t->按钮7, files / "名册导出.xlsx");
    EXPECT_EQ(
        t.desktop.messages,
        QStringList({Q("不能保存为名册导出.xlsx,导出的文件扩展名应为.xls,请重新输入文件名!")}));
    EXPECT_FALSE(fs::exists(files / "名册导出.xlsx"));
    EXPECT_FALSE(fs::exists(files / "名册导出.xlsx.xls"));

    // 旧 names no file, but 旧.xls does: the dialog could not ask, so the window does.
    const fs::path earlier = files / "旧.xls";
    WriteFileBytes(earlier, "an earlier workbook");
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        t.desktop.messages.clear();
        t.desktop.questions.clear();
        t.desktop.yesNoAnswers = {replace};
        SaveWith(t->按钮7, files / "旧");
        EXPECT_EQ(t.desktop.questions, QStringList({Q("旧.xls已存在,要替换它吗?")}));
        EXPECT_EQ(ReadFileBytes(earlier) == "an earlier workbook", !replace);
        EXPECT_EQ(t.desktop.messages, replace ? QStringList({kExported}) : QStringList());
    }
    // A name with the extension was asked about by the dialog itself.
    t.desktop.questions.clear();
    SaveWith(t->按钮7, earlier);
    EXPECT_TRUE(t.desktop.questions.isEmpty());
}

}  // namespace
}  // namespace quarnel::test
