// Saving a workbook: the file appears whole under its name or not at all.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempFolder.h"
#include "xls/WriterFixture.h"

namespace quarnel::test {
namespace {

namespace fs = std::filesystem;

std::size_t EntriesIn(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
}

TEST(SaveAs, ReplacesAnExistingFileAndLeavesNothingElse) {
    TempFolder folder;
    const fs::path target = folder / "名册.xls";
    WriteFileBytes(target, "old contents");
    NewBook b;
    b.Range("A1");
    b.sheet.SetValue("新");
    ASSERT_TRUE(b.sheet.SaveAs(target));
    EXPECT_EQ(XlsFileBytes(b.book()).value(), ReadFileBytes(target));
    EXPECT_EQ(1u, EntriesIn(folder.path()));
    EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write,
              fs::status(target).permissions() & (fs::perms::owner_read | fs::perms::owner_write));
}

TEST(SaveAs, TargetsThatCannotBeWrittenReportFailureAndTouchNothing) {
    TempFolder folder;
    WriteFileBytes(folder / "plain-file", "x");
    fs::create_directory(folder / "a-folder");
    WriteFileBytes(folder / "a-folder" / "inside", "kept");
    NewBook b;
    for (const fs::path& target : {folder / "gone" / "x.xls", folder / "plain-file" / "x.xls",
                                   folder / "a-folder", fs::path()}) {
        EXPECT_FALSE(b.sheet.SaveAs(target)) << target;
    }
    EXPECT_EQ("x", ReadFileBytes(folder / "plain-file"));
    EXPECT_EQ("kept", ReadFileBytes(folder / "a-folder" / "inside"));
    EXPECT_EQ(2u, EntriesIn(folder.path()));
    EXPECT_EQ(1u, EntriesIn(folder / "a-folder"));

    b.sheet.CloseWorkbook();
    EXPECT_FALSE(b.sheet.SaveAs(folder / "none.xls"));  // no workbook to save
    EXPECT_FALSE(fs::exists(folder / "none.xls"));
}

// The workbook is freed while its file is written: the same bytes, no workbook left, also when
// the file cannot be written.
TEST(SaveAs, SaveAsAndCloseWritesTheSameBytesAndClosesTheWorkbook) {
    TempFolder folder;
    NewBook b;
    for (int row = 0; row < 2000; ++row) {
        b.sheet.SetRange(CellAddress{row, 0}, CellAddress{row, 2});
        b.sheet.SetValue("学生" + std::to_string(row));
    }
    const std::string expected = XlsFileBytes(b.book()).value();
    ASSERT_TRUE(b.sheet.SaveAsAndClose(folder / "x.xls"));
    EXPECT_EQ(ReadFileBytes(folder / "x.xls"), expected);
    EXPECT_EQ(b.sheet.CurrentWorkbook(), nullptr);

    NewBook failing;
    EXPECT_FALSE(failing.sheet.SaveAsAndClose(folder / "gone" / "x.xls"));
    EXPECT_EQ(failing.sheet.CurrentWorkbook(), nullptr);
    EXPECT_FALSE(b.sheet.SaveAsAndClose(folder / "y.xls"));  // no workbook to save
    EXPECT_EQ(1u, EntriesIn(folder.path()));
}

TEST(SaveAs, ReadOnlyFolderIsRefused) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    TempFolder folder;
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
    NewBook b;
    EXPECT_FALSE(b.sheet.SaveAs(folder / "x.xls"));
    fs::permissions(folder.path(), fs::perms::owner_all);
    EXPECT_EQ(0u, EntriesIn(folder.path()));
}

}  // namespace
}  // namespace quarnel::test
