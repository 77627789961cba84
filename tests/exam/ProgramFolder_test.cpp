// SPDX-License-Identifier: GPL-3.0-or-later
#include "exam/ProgramFolder.h"

#include <gtest/gtest.h>

#include "exam/ExamList.h"
#include "exam/ExamRemovalJournal.h"
#include "exam/ExamWorkspace.h"
#include "store/SettingsFile.h"
#include "support/TempFolder.h"

namespace quarnel {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// Killed writes leave temporary files beside jilu.ini and beside an exam's set.ini and
// workbooks; the start removes those and nothing else, and looks no deeper than a workspace.
TEST(ProgramFolder, StartRemovesOnlyTheTemporaryFilesOfKilledWrites) {
    TempFolder program;
    fs::create_directories(program / "期中" / "存档");
    const struct {
        const char* file;
        bool removed;
    } cases[] = {
        {".jilu.ini.tmp-412-0", true},
        {"期中/.set.ini.tmp-412-3", true},
        {"期中/.考场安排.xls.tmp-9-1", true},
        {"jilu.ini", false},
        {".jilu.ini", false},
        {"期中/set.ini", false},
        {"期中/mingce.mdb-journal", false},
        {"期中/.set.ini.tmp-412", false},
        {"期中/set.ini.tmp-412-3", false},
        {"期中/存档/.set.ini.tmp-412-3", false},  // not a workspace: one level too deep
    };
    for (const auto& c : cases) test::WriteFileBytes(program / c.file, "x");
    fs::create_directory(program / ".jilu.ini.tmp-1-1");  // a folder of that name stays

    RemoveLeftoverTemporaryFiles(program.path());
    for (const auto& c : cases) EXPECT_EQ(fs::exists(program / c.file), !c.removed) << c.file;
    EXPECT_TRUE(fs::is_directory(program / ".jilu.ini.tmp-1-1"));
}

TEST(ProgramFolder, AMissingProgramFolderIsLeftAlone) {
    TempFolder scratch;
    RemoveLeftoverTemporaryFiles(scratch / "absent");
    EXPECT_FALSE(fs::exists(scratch / "absent"));
}

}  // namespace
}  // namespace quarnel

namespace quarnel {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// A removal killed between its steps: the start completes it when the folder was moved, and
// leaves the exam as it was when it was not; a journal naming a path outside is ignored.
TEST(ProgramFolder, StartCompletesAnInterruptedRemovalOrFindsItNotBegun) {
    const struct {
        const char* name;
        RemovalJournal journal;
        bool moved;
        bool forgotten;
    } cases[] = {
        {"moved", {"期中", "期中", "期中(2)"}, true, true},
        {"not moved", {"期中", "期中", "期中(2)"}, false, false},
        {"outside", {"期中", "..", "期中(2)"}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder program;
        const fs::path jilu = ExamWorkspace::JiluIni(program.path());
        ASSERT_TRUE(SettingsFile::WriteItem(jilu, "期中", "班级组成", "初一(1)班,"));
        ASSERT_TRUE(SettingsFile::WriteItem(jilu, "操作记录", "最后操作考试", "期中"));
        fs::create_directories(program / "期中");
        if (c.moved) {
            fs::create_directories(program / kRemovedExamsFolder);
            fs::rename(program / "期中", program / kRemovedExamsFolder / "期中(2)");
        }
        ASSERT_TRUE(WriteRemovalJournal(program.path(), c.journal));

        RecoverKilledRuns(program.path());
        EXPECT_FALSE(fs::exists(RemovalJournalFile(program.path())));
        EXPECT_EQ(SettingsFile::ReadItem(jilu, "期中", "班级组成"),
                  c.forgotten ? "" : "初一(1)班,");
        EXPECT_EQ(SettingsFile::ReadItem(jilu, "操作记录", "最后操作考试"),
                  c.forgotten ? "" : "期中");
        EXPECT_EQ(fs::exists(program / kRemovedExamsFolder), c.moved);
    }
}

}  // namespace
}  // namespace quarnel
