// SPDX-License-Identifier: GPL-3.0-or-later
// 按钮6: the blank roster template saved under a name the operator chooses.
#include "app/RosterActions.h"

#include <gtest/gtest.h>

#include <QDir>
#include <filesystem>

#include "exam/ExamWorkspace.h"
#include "roster/RosterTemplate.h"
#include "support/TestWindow.h"

namespace quarnel::test {
namespace {

namespace fs = std::filesystem;

QString PathText(const fs::path& path) { return QString::fromStdString(path.string()); }

TEST(CreateRosterSheet, SavesTheTemplateBesideTheProgramAndUnderTheChosenNameThenOpensIt) {
    TestWindow t;
    t.Start();
    TempFolder target;
    const fs::path chosen = target / "一年级名册.xls";
    WriteFileBytes(chosen, "an older file of that name");
    t->通用对话框1.fileName = QStringLiteral("上次.xls");
    t.desktop.fileAnswers.push_back(PathText(chosen));

    t.Click(t->按钮6);

    ASSERT_EQ(1u, t.desktop.dialogsShown.size());
    const FileDialogState& shown = t.desktop.dialogsShown[0];
    EXPECT_EQ(FileDialogState::Mode::Save, shown.mode);
    EXPECT_EQ(QDir::homePath(), shown.initialFolder);
    EXPECT_EQ(QStringLiteral("*.xls|*.xls"), shown.filter);
    EXPECT_EQ(Q("请输入保存名册的文件名"), shown.title);
    // Proposed: the template's own name, not the file the dialog held from its last use.
    EXPECT_EQ(QDir(QDir::homePath()).filePath(Q("学生名册.xls")), shown.fileName);

    const std::string bytes = RosterTemplateBytes();
    EXPECT_EQ(bytes, ReadFileBytes(chosen));
    EXPECT_EQ(bytes, ReadFileBytes(ExamWorkspace::TemplateFile(t.programFolder())));
    EXPECT_EQ(QStringList{PathText(chosen)}, t.desktop.openedDocuments);
    EXPECT_TRUE(t.desktop.messages.isEmpty());
}

TEST(CreateRosterSheet, CancelOrAnEmptyNameWritesAndOpensNothing) {
    for (const std::optional<QString>& answer :
         {std::optional<QString>(), std::optional(QString())}) {
        TestWindow t;
        t.Start();
        t->通用对话框1.fileName = QStringLiteral("/tmp/earlier-use.xls");  // left by an earlier use
        t.desktop.fileAnswers.push_back(answer);
        t.Click(t->按钮6);
        EXPECT_EQ(1u, t.desktop.dialogsShown.size());
        EXPECT_FALSE(fs::exists(ExamWorkspace::TemplateFile(t.programFolder())));
        EXPECT_TRUE(t.desktop.openedDocuments.isEmpty());
        EXPECT_TRUE(t.desktop.messages.isEmpty());
    }
}

TEST(CreateRosterSheet, AChosenFileThatCannotBeWrittenIsReportedAndNotOpened) {
    TestWindow t;
    t.Start();
    TempFolder target;
    const fs::path chosen = target / "不存在的文件夹" / "名册.xls";
    t.desktop.fileAnswers.push_back(PathText(chosen));
    t.Click(t->按钮6);
    ASSERT_EQ(1, t.desktop.messages.size());
    EXPECT_TRUE(t.desktop.messages[0].startsWith(Q("无法保存文件")));
    EXPECT_TRUE(t.desktop.messages[0].contains(PathText(chosen)));
    EXPECT_TRUE(t.desktop.openedDocuments.isEmpty());
    EXPECT_FALSE(fs::exists(chosen.parent_path()));
}

}  // namespace
}  // namespace quarnel::test
