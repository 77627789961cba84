// SPDX-License-Identifier: GPL-3.0-or-later
// The window's start on its program folder: the default one, or the one --folder names (asked
// about when it does not exist), refused with a message when it cannot be used; the title names a
// folder that is not the default one.
#include "app/ProgramFolderStart.h"

#include <gtest/gtest.h>

#include "support/TestWindow.h"

namespace quarnel::test {
namespace {

namespace fs = std::filesystem;

struct WindowStart : ::testing::Test {
    TempFolder scratch;
    // A build run from its own folder, and an installed program with a home folder.
    ProgramPlace build{scratch.path(), scratch / "home", true};
    ProgramPlace installed{"/usr/bin", scratch / "home", false};
    FakeDesktop desktop;

    std::optional<OpenedProgramFolder> Choose(const std::vector<std::string>& arguments,
                                              const ProgramPlace& place) {
        return ChooseWindowProgramFolder(desktop, arguments, place);
    }
    // The window started on the chosen folder as the program starts it; its title.
    QString TitleOn(const OpenedProgramFolder& opened) {
        TestWindow t(opened.folder);
        ShowProgramFolder(t.Start(), opened);
        return t->windowTitle();
    }
};

TEST_F(WindowStart, WithoutFolderABuildKeepsItsOwnFolderAndAnInstallMakesQuarnelAtHome) {
    const std::optional<OpenedProgramFolder> own = Choose({}, build);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->folder, scratch.path());
    EXPECT_EQ(TitleOn(*own), "Quarnel2.0");

    fs::create_directory(scratch / "home");
    const std::optional<OpenedProgramFolder> home = Choose({}, installed);
    ASSERT_TRUE(home);
    EXPECT_EQ(home->folder, scratch / "home" / "Quarnel");
    EXPECT_TRUE(fs::is_directory(scratch / "home" / "Quarnel"));
    EXPECT_EQ(TitleOn(*home), "Quarnel2.0");
    EXPECT_TRUE(desktop.questions.isEmpty());
    EXPECT_TRUE(desktop.messages.isEmpty());
}

TEST_F(WindowStart, AnotherFolderIsNamedInTheTitle) {
    fs::create_directory(scratch / "期末考试");
    const std::optional<OpenedProgramFolder> opened =
        Choose({"--folder", (scratch / "期末考试").string()}, installed);
    ASSERT_TRUE(opened);
    EXPECT_EQ(TitleOn(*opened), Q("Quarnel2.0 - 程序文件夹 " + (scratch / "期末考试").string()));
    EXPECT_TRUE(desktop.questions.isEmpty());
}

TEST_F(WindowStart, AMissingFolderIsMadeAfterYesAndNotAfterNo) {
    const fs::path named = scratch / "新学期";
    const QString question = Q("程序文件夹 " + named.string() + " 不存在,要创建它吗?");
    desktop.yesNoAnswers = {false};
    EXPECT_FALSE(Choose({"--folder", named.string()}, build));
    EXPECT_FALSE(fs::exists(named));

    desktop.yesNoAnswers = {true};
    const std::optional<OpenedProgramFolder> opened = Choose({"--folder", named.string()}, build);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(fs::is_directory(named));
    EXPECT_EQ(desktop.questions, QStringList({question, question}));
    EXPECT_TRUE(desktop.messages.isEmpty());
    EXPECT_EQ(opened->folder, named);
    EXPECT_FALSE(opened->isDefault);
}

TEST_F(WindowStart, WhatCannotStartSaysWhyAndStartsNoWindow) {
    test::WriteFileBytes(scratch / "名册.xls", "x");
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        QString message;
    } cases[] = {
        {"unwritable",
         {"--folder", "/proc/self"},
         "程序文件夹 /proc/self 不能写入,考试的设置和名册无法保存;请用 --folder "
         "指定可以写入的文件夹."},
        {"a file",
         {"--folder", (scratch / "名册.xls").string()},
         Q((scratch / "名册.xls").string() + " 不是文件夹,不能用作程序文件夹.")},
        {"folder without its value",
         {"--folder"},
         "--folder 后面缺少程序文件夹.\n用法: quarnel [--folder 程序文件夹]"},
        {"help", {"--help"}, "用法: quarnel [--folder 程序文件夹]"},
        {"unknown argument",
         {"--folder", scratch.path().string(), "期中"},
         "不认识的参数 期中.\n用法: quarnel [--folder 程序文件夹]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        desktop.messages.clear();
        EXPECT_FALSE(Choose(c.arguments, build));
        EXPECT_EQ(desktop.messages, QStringList({c.message}));
    }
    EXPECT_TRUE(desktop.questions.isEmpty());
}

}  // namespace
}  // namespace quarnel::test
