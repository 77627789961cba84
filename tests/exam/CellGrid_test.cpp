// SPDX-License-Identifier: GPL-3.0-or-later
// A workbook read into a grid of texts gives the grid or the refusal in its place, and a refusal
// keeps the reader's outcome beside its message, so a caller can act on why without reading the
// message's words.
#include <gtest/gtest.h>

#include <filesystem>

#include "exam/CellGrid.h"
#include "exam/RosterOpenMessages.h"
#include "support/SheetRows.h"
#include "support/TempFolder.h"

namespace quarnel::test {
namespace {

namespace fs = std::filesystem;

TEST(CellGrid, AWorkbookThatDoesNotOpenIsRefusedWithTheReadersOutcomeAsItsCause) {
    const TempFolder folder;
    WriteFileBytes(folder / "文本.xls", "场次,日期\n1,2027-01-12\n");
    fs::create_directory(folder / "文件夹.xls");
    const std::pair<fs::path, OpenResult> cases[] = {
        {folder / "没有.xls", OpenResult::NoSuchFile},
        {folder / "文本.xls", OpenResult::NotAWorkbook},
        {folder / "文件夹.xls", OpenResult::NotAFile},
    };
    for (const auto& [file, opening] : cases) {
        const Expected<CellGrid> grid = ReadCellGrid(file, "考试场次表");
        ASSERT_FALSE(grid.ok()) << file;
        EXPECT_FALSE(grid.refusal().ok) << file;
        EXPECT_EQ(grid.message(), WorkbookOpenFailureMessage(opening, "考试场次表")) << file;
        EXPECT_EQ(grid.refusal().cause, (Cause{.opening = opening})) << file;
    }
}

TEST(CellGrid, AReadableWorkbookGivesItsCellsAndNoRefusal) {
    const TempFolder folder;
    WriteSheetRows(folder / "场次.xls", 1, {{"场次", "日期"}, {"1", "2027-01-12"}});
    const Expected<CellGrid> grid = ReadCellGrid(folder / "场次.xls", "考试场次表");
    ASSERT_TRUE(grid.ok()) << grid.message();
    EXPECT_EQ(grid->rows,
              (std::vector<std::vector<std::string>>{{"场次", "日期"}, {"1", "2027-01-12"}}));
    EXPECT_TRUE(grid.refusal().ok);
    EXPECT_EQ(grid.message(), "");
}

TEST(Expected, AnOutcomeInPlaceOfAValueIsARefusalEvenWhenItSaysDone) {
    const Expected<int> fromDone = Outcome::Done("设置成功");
    EXPECT_FALSE(fromDone.ok());
    EXPECT_FALSE(fromDone.refusal().ok);
    EXPECT_EQ(fromDone.message(), "设置成功");
    const Expected<int> refused = Expected<int>::Refused("无法读取", Cause{.error = 28});
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.refusal().cause.error, 28);
    const Expected<int> value = 7;
    ASSERT_TRUE(value.ok());
    EXPECT_EQ(*value, 7);
}

}  // namespace
}  // namespace quarnel::test
