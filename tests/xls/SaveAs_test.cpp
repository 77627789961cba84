// SPDX-License-Identifier: GPL-3.0-or-later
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

// Whatever a writer asked for that the workbook refused, the workbook is not saved, in every
// build: neither as a file nor as bytes, and an earlier file of the name stays.
TEST(SaveAs, AWorkbookThatRefusedAnOperationIsNotSaved) {
    struct Case {
        const char* title;
        void (*ask)(SheetAutomation&);
    };
    const Case cases[] = {
        {"an unknown page setup name",
         [](SheetAutomation& s) { s.WorksheetObject().Property("PageSetup").Put("Paper", 9.0); }},
        {"a page setup value of the wrong kind",
         [](SheetAutomation& s) {
             s.WorksheetObject().Property("PageSetup").Put("Orientation", std::string("1"));
         }},
        {"a page setup value out of range",
         [](SheetAutomation& s) {
             s.WorksheetObject().Property("PageSetup").Put("TopMargin", -1.0);
         }},
        {"a put on what is no page setup",
         [](SheetAutomation& s) { s.WorksheetObject().Put("PaperSize", 9.0); }},
        {"a font size out of range", [](SheetAutomation& s) { s.FontSize(0); }},
        {"a font colour out of range", [](SheetAutomation& s) { s.FontColour(256, 0, 0); }},
        {"a fill colour out of range", [](SheetAutomation& s) { s.FillColour(0, -1, 0); }},
        {"an empty font name", [](SheetAutomation& s) { s.FontName(""); }},
        {"an unknown alignment", [](SheetAutomation& s) { s.HorizontalAlignment(7); }},
        {"a row too high", [](SheetAutomation& s) { s.RowHeight(410); }},
        {"a column too wide", [](SheetAutomation& s) { s.ColumnWidth(256); }},
        {"a cell outside the sheet", [](SheetAutomation& s) { s.SetRange("A0", "A1"); }},
    };
    TempFolder folder;
    const fs::path target = folder / "名册.xls";
    WriteFileBytes(target, "earlier");
    for (const Case& c : cases) {
        NewBook b;
        b.Range("A1");
        b.sheet.SetValue("甲");
        ASSERT_FALSE(b.sheet.RefusedInWorkbook()) << c.title;
        c.ask(b.sheet);
        EXPECT_TRUE(b.sheet.RefusedInWorkbook()) << c.title;
        EXPECT_EQ(b.sheet.Rejected(), 1) << c.title;
        EXPECT_FALSE(b.sheet.FileBytes()) << c.title;
        EXPECT_FALSE(b.sheet.SaveAs(target)) << c.title;
        EXPECT_FALSE(b.sheet.SaveAsAndClose(target)) << c.title;
        EXPECT_EQ(ReadFileBytes(target), "earlier") << c.title;
        EXPECT_EQ(1u, EntriesIn(folder.path())) << c.title;
    }
}

// Every value the page setup takes is accepted; a new workbook starts without the refusals of
// the one before.
TEST(SaveAs, AcceptedPageSetupsAndANewWorkbookSave) {
    TempFolder folder;
    NewBook b;
    const AutomationObject page = b.sheet.WorksheetObject().Property("PageSetup");
    const std::pair<const char*, PropertyValue> accepted[] = {
        {"PaperSize", 9.0},
        {"Orientation", 2.0},
        {"CenterHorizontally", true},
        {"TopMargin", 42.0},
        {"BottomMargin", 0.0},
        {"LeftMargin", 36.0},
        {"RightMargin", 36.0},
        {"FooterMargin", 20.0},
        {"CenterFooter", std::string("x")},
        {"Zoom", false},
        {"FitToPagesWide", 1.0},
        {"FitToPagesTall", false},
        {"PrintTitleRows", std::string("$1:$2")},
        {"PrintTitleRows", std::string()},
    };
    for (const auto& [name, value] : accepted) {
        page.Put(name, value);
        EXPECT_EQ(b.sheet.Rejected(), 0) << name;
    }
    ASSERT_TRUE(b.sheet.FileBytes());
    EXPECT_TRUE(b.sheet.SaveAs(folder / "a.xls"));

    page.Put("Zoom", true);  // a zoom percentage is not kept
    EXPECT_FALSE(b.sheet.SaveAs(folder / "b.xls"));
    b.sheet.NewWorkbook();
    EXPECT_FALSE(b.sheet.RefusedInWorkbook());
    EXPECT_TRUE(b.sheet.SaveAs(folder / "b.xls"));
    EXPECT_EQ(b.sheet.Rejected(), 1);  // counted since the application started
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
