// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/ProgramFolderChoice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace quarnel {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// A folder in which no process can make a file, root included (permission bits do not stop root).
const fs::path kUnwritable = "/proc/self";

// A run's surroundings: the program's own folder, and a home folder without a Quarnel folder yet.
struct Surroundings {
    TempFolder scratch;
    fs::path own = scratch / "bin";
    fs::path home = scratch / "home";
    Surroundings() {
        fs::create_directory(own);
        fs::create_directory(home);
    }
    ProgramPlace Place(bool mayHoldExams = true) const { return {own, home, mayHoldExams}; }
};

TEST(ProgramFolderChoice, DefaultIsTheOwnFolderOnlyWhereItMayHoldExamsAndCanBeWritten) {
    const Surroundings s;
    EXPECT_EQ(DefaultProgramFolder(s.Place()), s.own);
    EXPECT_EQ(DefaultProgramFolder(s.Place(false)), s.home / "Quarnel");
    EXPECT_EQ(DefaultProgramFolder({kUnwritable, s.home, true}), s.home / "Quarnel");
    EXPECT_EQ(DefaultProgramFolder({s.scratch / "vanished", s.home, true}), s.home / "Quarnel");
    EXPECT_EQ(DefaultProgramFolder({kUnwritable, {}, true}), fs::path());
}

TEST(ProgramFolderChoice, CheckingAFolderLeavesNothingInIt) {
    const Surroundings s;
    test::WriteFileBytes(s.own / "jilu.ini", "x");
    const auto before = test::SnapshotTree(s.scratch.path());
    EXPECT_EQ(CheckFolder(s.own), FolderState::Usable);
    EXPECT_EQ(test::SnapshotTree(s.scratch.path()), before);
    EXPECT_EQ(CheckFolder(s.own / "jilu.ini"), FolderState::NotAFolder);
    EXPECT_EQ(CheckFolder(s.own / "absent"), FolderState::Missing);
    EXPECT_EQ(CheckFolder(kUnwritable), FolderState::NotWritable);
}

// The first start of an installed program makes ~/Quarnel without asking; later starts use it.
TEST(ProgramFolderChoice, FirstStartMakesTheHomeProgramFolder) {
    const Surroundings s;
    int asked = 0;
    const auto ask = [&](const fs::path&) { return ++asked, false; };
    for (int start = 0; start < 2; ++start) {
        const OpenedProgramFolder opened = OpenProgramFolder(s.Place(false), {}, ask, false);
        EXPECT_TRUE(opened.usable());
        EXPECT_TRUE(opened.isDefault);
        EXPECT_EQ(opened.folder, s.home / "Quarnel");
        EXPECT_EQ(opened.state, start == 0 ? FolderState::Missing : FolderState::Usable);
    }
    EXPECT_TRUE(fs::is_directory(s.home / "Quarnel"));
    EXPECT_EQ(asked, 0);
}

TEST(ProgramFolderChoice, ANamedFolderIsUsedAndIsDefaultOnlyWhenItIsTheDefaultOne) {
    const Surroundings s;
    fs::create_directory(s.scratch / "其他");
    const OpenedProgramFolder other =
        OpenProgramFolder(s.Place(), s.scratch / "其他", nullptr, false);
    EXPECT_TRUE(other.usable());
    EXPECT_EQ(other.folder, s.scratch / "其他");
    EXPECT_FALSE(other.isDefault);
    // The own folder named by another path to it.
    const OpenedProgramFolder same =
        OpenProgramFolder(s.Place(), s.scratch / "home" / ".." / "bin" / "", nullptr, false);
    EXPECT_TRUE(same.usable());
    EXPECT_TRUE(same.isDefault);
}

// A named folder that does not exist: the window asks and makes it on Yes (with the folders on
// the way), quarnel-cli refuses it; nothing is made unless the answer is Yes.
TEST(ProgramFolderChoice, AMissingNamedFolderIsMadeOnlyAfterAYes) {
    const struct {
        const char* name;
        std::optional<bool> answer;  // nullopt: no one to ask (quarnel-cli)
        bool made;
        std::optional<std::string> refusal;  // "{dir}" stands for the named folder
    } cases[] = {
        {"yes", true, true, std::nullopt},
        {"no", false, false, std::nullopt},
        {"no one to ask", std::nullopt, false, "找不到程序文件夹 {dir}."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Surroundings s;
        const fs::path named = s.scratch / "学校" / "考试";
        std::vector<fs::path> asked;
        std::function<bool(const fs::path&)> ask;
        if (c.answer)
            ask = [&](const fs::path& folder) { return asked.push_back(folder), *c.answer; };
        const OpenedProgramFolder opened = OpenProgramFolder(s.Place(), named, ask, false);
        EXPECT_EQ(opened.state, FolderState::Missing);
        EXPECT_EQ(opened.usable(), c.made);
        EXPECT_EQ(opened.declined, c.answer == false);
        EXPECT_EQ(fs::is_directory(named), c.made);
        EXPECT_EQ(asked, c.answer ? std::vector<fs::path>{named} : std::vector<fs::path>{});
        if (c.refusal) {
            std::string expected = *c.refusal;
            expected.replace(expected.find("{dir}"), 5, named.string());
            EXPECT_EQ(opened.refusal, expected);
        } else {
            EXPECT_FALSE(opened.refusal);
        }
    }
    EXPECT_EQ(MakeFolderQuestion("/srv/考试"), "程序文件夹 /srv/考试 不存在,要创建它吗?");
}

// Folders that cannot be the program folder are refused at the start with a message naming
// them, never a start that stores nothing; reading only needs no writing.
TEST(ProgramFolderChoice, UnusableFoldersAreRefusedNamingThem) {
    const Surroundings s;
    test::WriteFileBytes(s.scratch / "名册.xls", "x");
    test::WriteFileBytes(s.scratch / "主目录", "x");
    const ProgramPlace fileAsHome{kUnwritable, s.scratch / "主目录", true};
    const struct {
        const char* name;
        ProgramPlace place;
        std::optional<fs::path> named;
        bool forReadingOnly;
        std::optional<std::string> refusal;
    } cases[] = {
        {"unwritable", s.Place(), kUnwritable, false,
         "程序文件夹 /proc/self 不能写入,考试的设置和名册无法保存;请用 --folder "
         "指定可以写入的文件夹."},
        {"unwritable, only read", s.Place(), kUnwritable, true, std::nullopt},
        {"a file", s.Place(), s.scratch / "名册.xls", true,
         (s.scratch / "名册.xls").string() + " 不是文件夹,不能用作程序文件夹."},
        {"home folder a file", fileAsHome, std::nullopt, false,
         "无法创建程序文件夹 " + (s.scratch / "主目录" / "Quarnel").string() + "."},
        {"no home folder",
         {kUnwritable, {}, true},
         std::nullopt,
         false,
         "找不到用户的主文件夹,请用 --folder 指定程序文件夹."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OpenedProgramFolder opened = OpenProgramFolder(
            c.place, c.named, [](const fs::path&) { return true; }, c.forReadingOnly);
        EXPECT_EQ(opened.refusal, c.refusal);
        EXPECT_EQ(opened.usable(), !c.refusal);
    }
}

}  // namespace
}  // namespace quarnel
