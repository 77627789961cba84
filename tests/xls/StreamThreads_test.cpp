// SPDX-License-Identifier: GPL-3.0-or-later
// The Workbook stream built on several threads: the same bytes on any number of them, and the
// string table and XF numbering of one pass over every cell in sheet order.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "base/ParallelFor.h"
#include "support/TempFolder.h"
#include "xls/BiffScan.h"
#include "xls/BiffWorkbookWriter.h"
#include "xls/CompoundFile.h"
#include "xls/WorkbookStreamParts.h"
#include "xls/WriterFixture.h"
#include "xls/XlsGlobals.h"

namespace quarnel::test {
namespace {

constexpr std::uint16_t kSst = 0x00FC, kContinue = 0x003C, kLabelSst = 0x00FD, kBlank = 0x0201;
constexpr std::size_t kCellXfLimit = 4000;  // XF records the writer emits at most
constexpr std::uint16_t kFirstCellXf = 16, kDefaultCellXf = 15;

// More distinct formats than XF records can number: fills, alignments, wrap, a left line and
// three fonts in every combination.
std::vector<std::uint32_t> InternManyFormats(Workbook& book, int count) {
    const std::uint16_t fonts[] = {0, book.InternFont({"黑体", 240, kAutomaticFontColour}),
                                   book.InternFont({"宋体", 360, kAutomaticFontColour})};
    std::vector<std::uint32_t> ids;
    for (int i = 0; i < count; ++i) {
        CellFormat f;
        f.fill = static_cast<std::uint8_t>(8 + i % 56);
        f.hAlign = static_cast<HAlign>(i / 56 % 4);
        f.wrap = i / 224 % 2 == 1;
        const auto style = static_cast<std::uint8_t>(i / 448 % 4);
        f.lines[kLeft] = {style, style == 0 ? std::uint8_t{0} : kAutomaticLineColour};
        f.font = fonts[i / 1792 % 3];
        ids.push_back(book.InternFormat(f));
    }
    return ids;
}

std::string Repeat(std::string_view piece, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += piece;
    return s;
}

// Sheets of blanks and of texts used once, within a sheet and across sheets, ASCII, CJK, beyond
// the BMP and longer than a record; empty sheets, notes, merges, row heights, column widths, and
// one sheet heavier than the others together.
Workbook GeneratedBook() {
    Workbook book;
    const std::vector<std::uint32_t> formats = InternManyFormats(book, 4500);
    std::mt19937 random(2024);
    for (int s = 0; s < 60; ++s) {
        Sheet& sheet = book.sheets.emplace_back("第" + std::to_string(s + 1) + "考场");
        if (s % 9 == 4) continue;
        const int rows = s == 17 ? 4000 : 20 + static_cast<int>(random() % 60);
        for (int r = 0; r < rows; ++r) {
            const int cols = 1 + static_cast<int>(random() % 8);
            for (int c = 0; c < cols; ++c) {
                Cell& cell = sheet.CellAt(r, c);
                cell.format = random() % 7 == 0 ? 0 : formats[random() % formats.size()];
                const std::string n = std::to_string(random() % 300);
                switch (random() % 6) {
                    case 0:
                        break;  // blank
                    case 1:
                        SetText(book, cell, "一(" + std::to_string(r % 12 + 1) + ")班");
                        break;
                    case 2:
                        SetText(book, cell, "共用" + n);
                        break;
                    case 3:
                        SetText(book, cell, "学生" + std::to_string(s) + "-" + std::to_string(r));
                        break;
                    case 4:
                        SetText(book, cell, std::to_string(2024000000 + 100 * s + r * 8 + c));
                        break;
                    default:
                        SetText(book, cell, "\xF0\xA0\x80\x80名" + n);
                        break;  // U+20000
                }
            }
            if (r % 11 == 3) sheet.rows[r].heightPoints = 30;
        }
        if (s % 10 == 2) SetText(book, sheet.CellAt(rows, 0), Repeat("考", 3000 + 500 * s));
        if (s % 5 == 0) sheet.notes.push_back({1, 1, "备注\n第" + std::to_string(s) + "页"});
        if (s % 4 == 1) sheet.merges.push_back({0, 0, 1, 2});
        if (s % 3 == 0) sheet.SetColumnWidth(2, 12.5);
    }
    book.activeSheet = 3;
    return book;
}

std::string Joined(const WorkbookStreamParts& parts) {
    std::string stream;
    for (std::string_view piece : parts.Pieces()) stream += piece;
    return stream;
}

void ExpectSameBytes(const std::string& expected, const std::string& actual) {
    ASSERT_EQ(expected.size(), actual.size());
    const auto [at, _] = std::mismatch(expected.begin(), expected.end(), actual.begin());
    EXPECT_TRUE(at == expected.end()) << "first difference at byte " << at - expected.begin();
}

TEST(StreamThreads, AnyNumberOfThreadsWritesTheSameBytes) {
    const Workbook book = GeneratedBook();
    const std::string oneThread = Joined(BuildWorkbookStream(book, 1));
    for (unsigned threads : {2u, 3u, 5u, 8u, 64u}) {
        SCOPED_TRACE(threads);
        ExpectSameBytes(oneThread, Joined(BuildWorkbookStream(book, threads)));
    }
    ExpectSameBytes(oneThread, WorkbookStream(book));

    // Saved from the pieces as from the whole stream.
    const TempFolder folder;
    ASSERT_TRUE(SaveXlsFile(book, folder / "book.xls"));
    ExpectSameBytes(XlsFileBytes(book).value(), ReadFileBytes(folder / "book.xls"));
}

TEST(StreamThreads, AWorkbookOfSeveralWindowsIsSavedAsItsWholeStream) {
    // Sheets of 10,000 cells, half of them texts, more cells than three windows hold.
    Workbook book;
    const std::size_t sheets = 3 * kCellsPerStreamWindow / 10000 + 2;
    for (std::size_t s = 0; s < sheets; ++s) {
        Sheet& sheet = book.sheets.emplace_back("表" + std::to_string(s + 1));
        for (int r = 0; r < 100; ++r) {
            for (int c = 0; c < 100; ++c) {
                Cell& cell = sheet.CellAt(r, c);
                if ((r + c) % 2 == 0) SetText(book, cell, std::to_string(s * 10000 + r * 100 + c));
            }
        }
    }
    const std::string oneThread = Joined(BuildWorkbookStream(book, 1));
    ExpectSameBytes(oneThread, Joined(BuildWorkbookStream(book, 8)));
    // Written over its start in the file as it is assembled in memory.
    const TempFolder folder;
    ASSERT_TRUE(SaveXlsFile(book, folder / "book.xls"));
    ExpectSameBytes(CompoundFileWithWorkbook(oneThread).value(),
                    ReadFileBytes(folder / "book.xls"));
}

// Per cell record in stream order: row, column, XF and text ("" for a blank).
using CellRecord = std::tuple<int, int, std::uint16_t, std::string>;

TEST(StreamThreads, StringsAndFormatsAreNumberedInOrderOfFirstUseOverTheSheets) {
    const Workbook book = GeneratedBook();
    const std::string stream = Joined(BuildWorkbookStream(book, 4));

    // What one pass over every cell, sheet after sheet, numbers.
    std::vector<std::string> firstUses;
    std::unordered_set<std::string> seen;
    std::uint32_t textCells = 0;
    std::map<std::uint32_t, std::uint16_t> xfOfFormat{{0, kDefaultCellXf}};
    std::vector<std::vector<CellRecord>> expected;
    for (const Sheet& sheet : book.sheets) {
        std::vector<CellRecord>& cells = expected.emplace_back();
        for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
            for (const Cell& cell : sheet.rows[r].cells) {
                const std::string text(book.Text(cell));
                if (!text.empty()) {
                    ++textCells;
                    if (seen.insert(text).second) firstUses.push_back(text);
                }
                const std::size_t next = kFirstCellXf + xfOfFormat.size() - 1;
                const auto xf =
                    static_cast<std::uint16_t>(next < kCellXfLimit ? next : kDefaultCellXf);
                const std::uint16_t cellXf = xfOfFormat.try_emplace(cell.format, xf).first->second;
                cells.emplace_back(static_cast<int>(r), cell.col, cellXf, text);
            }
        }
    }

    XlsGlobals globals;
    ASSERT_EQ(OpenResult::Opened, ReadXlsGlobals(stream, globals));
    EXPECT_EQ(firstUses, globals.sharedStrings);
    const std::vector<BiffRecord> all = ScanRecords(stream);
    const std::vector<BiffRecord> sst = OfKind(all, kSst);
    ASSERT_EQ(1u, sst.size());
    EXPECT_EQ(textCells, U32At(sst[0].body, 0));
    const auto sstAt =
        std::find_if(all.begin(), all.end(), [](const BiffRecord& r) { return r.id == kSst; });
    ASSERT_EQ(kContinue, std::next(sstAt)->id);  // the table runs on into CONTINUE records
    ASSERT_EQ(kCellXfLimit, globals.xfZeroPadding.size());  // some formats fell back

    ASSERT_EQ(book.sheets.size(), globals.worksheets.size());
    for (std::size_t s = 0; s < book.sheets.size(); ++s) {
        std::vector<CellRecord> written;
        for (const BiffRecord& r : Substream(all, globals.worksheets[s].offset)) {
            if (r.id != kLabelSst && r.id != kBlank) continue;
            const std::string text =
                r.id == kBlank ? "" : globals.sharedStrings.at(U32At(r.body, 6));
            written.emplace_back(U16At(r.body, 0), U16At(r.body, 2), U16At(r.body, 4), text);
        }
        EXPECT_TRUE(expected[s] == written) << "sheet " << s;
    }
}

TEST(StreamThreads, SmallWorkbooksStayOnTheCallingThread) {
    Workbook book;
    for (const char* name : {"Sheet1", "Sheet2", "Sheet3"}) book.sheets.emplace_back(name);
    for (int r = 0; r < 40; ++r) SetText(book, book.sheets[0].CellAt(r, 0), "考号");
    EXPECT_EQ(1u, StreamThreadsFor(book));

    Sheet& big = book.sheets[1];
    for (std::size_t r = 0; r < 8 * kCellsPerStreamThread; ++r) big.CellAt(r / 4, r % 4);
    EXPECT_EQ(MaxParallelThreads(), StreamThreadsFor(book));
}

}  // namespace
}  // namespace quarnel::test
