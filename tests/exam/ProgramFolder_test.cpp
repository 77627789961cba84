#include "exam/ProgramFolder.h"

#include <gtest/gtest.h>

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
