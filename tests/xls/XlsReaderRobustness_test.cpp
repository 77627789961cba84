// SPDX-License-Identifier: GPL-3.0-or-later
// The value reader on damaged and hostile input: cut-off and bit-flipped copies of a good
// workbook, and paths that are no readable file. Every case must end in a clean outcome under
// the sanitizers, and a workbook that opens must never be a partial one.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <glib.h>

#include <random>

#include "support/TempFolder.h"
#include "xls/XlsReader.h"
#include "xls/XlsTestBytes.h"

namespace quarnel::test {
namespace {

constexpr int kRosterRows = 50;

// Two sheets using every value record, a shared string table split over several CONTINUE
// records, and a stream past the mini-stream cutoff so that the container uses full sectors.
std::string GoodWorkbookStream() {
    std::vector<std::u16string> strings;
    std::string roster;
    for (int row = 0; row < kRosterRows; ++row) {
        strings.push_back(u"学生" + std::u16string(static_cast<std::size_t>(row % 9), u'名') +
                          static_cast<char16_t>(u'0' + row % 10));
        roster += LabelSst(row, 0, static_cast<std::uint32_t>(row)) + Rk(row, 1, (row << 2) | 2) +
                  Number(row, 2, 2024000000.0 + row) + Label(row, 3, u"初一") +
                  MulRk(row, 4, {(3u << 2) | 2, (250u << 2) | 3});
    }
    const std::string other = FormulaNumber(0, 0, 0.1) + FormulaSpecial(1, 0, 0) +
                              StringResult(u"一(3)班") + BoolErr(2, 0, 1, false) + Blank(3, 0);
    return WorkbookStream({{u"名册", roster}, {u"第二页", other}}, SplitSst(strings, 512));
}

// libgsf warns on stderr about every broken container; thousands of them only slow the loops.
class QuietLibgsf {
  public:
    QuietLibgsf() : previous_(g_log_set_default_handler(Drop, nullptr)) {}
    ~QuietLibgsf() { g_log_set_default_handler(previous_, nullptr); }

  private:
    static void Drop(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}
    GLogFunc previous_;
};

bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80       ? 1
                                   : lead >> 5 == 6  ? 2
                                   : lead >> 4 == 14 ? 3
                                   : lead >> 3 == 30 ? 4
                                                     : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        i += length;
    }
    return true;
}

// What is wrong with a result whatever the input ("" when nothing): sheets only when opened,
// cells in range, sorted, non-empty, UTF-8.
std::string Malformation(const XlsReadResult& result) {
    if (result.outcome != OpenResult::Opened) return result.sheets.empty() ? "" : "sheets";
    for (const XlsSheetValues& sheet : result.sheets) {
        if (!IsUtf8(sheet.name)) return "sheet name";
        for (std::size_t i = 0; i < sheet.cells.size(); ++i) {
            const XlsCellValue& cell = sheet.cells[i];
            if (cell.row < 0 || cell.row >= 65536 || cell.col < 0 || cell.col >= 256) {
                return "position";
            }
            if (cell.text.empty() || !IsUtf8(cell.text)) return "text";
            if (i > 0) {
                const XlsCellValue& before = sheet.cells[i - 1];
                if (before.row > cell.row || (before.row == cell.row && before.col >= cell.col)) {
                    return "order";
                }
            }
        }
    }
    return "";
}

bool SameValues(const XlsReadResult& a, const XlsReadResult& b) {
    if (a.sheets.size() != b.sheets.size()) return false;
    for (std::size_t s = 0; s < a.sheets.size(); ++s) {
        const auto& x = a.sheets[s];
        const auto& y = b.sheets[s];
        if (x.name != y.name || x.cells.size() != y.cells.size()) return false;
        for (std::size_t i = 0; i < x.cells.size(); ++i) {
            if (x.cells[i].row != y.cells[i].row || x.cells[i].col != y.cells[i].col ||
                x.cells[i].text != y.cells[i].text) {
                return false;
            }
        }
    }
    return true;
}

TEST(XlsReaderRobustness, GoodWorkbookReadsCompletely) {
    ASSERT_GT(GoodWorkbookStream().size(), 4096u);  // past the mini-stream cutoff
    const XlsReadResult result = ReadXlsBytes(CompoundFile({{"Workbook", GoodWorkbookStream()}}));
    ASSERT_EQ(result.outcome, OpenResult::Opened);
    ASSERT_EQ(result.sheets.size(), 2u);
    EXPECT_EQ(result.sheets[0].cells.size(), kRosterRows * 6u);
    EXPECT_EQ(result.sheets[0].cells[7 * 6].text, "学生名名名名名名名7");
    EXPECT_EQ(result.sheets[0].cells[7 * 6 + 2].text, "2024000007");
    EXPECT_EQ(result.sheets[0].cells[7 * 6 + 5].text, "2.5");
    EXPECT_EQ(result.sheets[1].cells.size(), 3u);
    EXPECT_EQ(result.sheets[1].cells[1].text, "一(3)班");
}

TEST(XlsReaderRobustness, CutOffWorkbookStreamIsDamagedUntilTheLastEof) {
    // Prefixes of the stream (a step that lands inside every kind of record): only the whole
    // stream opens.
    const std::string stream = GoodWorkbookStream();
    for (std::size_t length = 0; length < stream.size(); length += 3) {
        const XlsReadResult result =
            ReadXlsWorkbookStream(std::string_view(stream).substr(0, length));
        ASSERT_EQ(result.outcome, OpenResult::Damaged) << "length " << length;
        ASSERT_TRUE(result.sheets.empty());
    }
    EXPECT_EQ(ReadXlsWorkbookStream(stream).outcome, OpenResult::Opened);
}

TEST(XlsReaderRobustness, CutOffFileNeverOpensPartially) {
    const QuietLibgsf quiet;
    const std::string file = CompoundFile({{"Workbook", GoodWorkbookStream()}});
    const XlsReadResult whole = ReadXlsBytes(file);
    for (std::size_t length = 0; length < file.size(); length += 7) {
        const XlsReadResult result = ReadXlsBytes(std::string_view(file).substr(0, length));
        ASSERT_EQ(Malformation(result), "") << "length " << length;
        if (result.outcome == OpenResult::Opened) {
            ASSERT_TRUE(SameValues(result, whole)) << "length " << length;
        } else {
            ASSERT_EQ(result.outcome, length < 8 ? OpenResult::NotAWorkbook : OpenResult::Damaged)
                << "length " << length;
        }
    }
}

TEST(XlsReaderRobustness, BitFlippedCopiesEndCleanly) {
    // Small (mini stream) and large (full sectors) workbooks, a few bits flipped per copy.
    const QuietLibgsf quiet;
    constexpr int kCopiesPerFile = 1200;
    const std::vector<std::string> files = {
        CompoundFile({{"Workbook", GoodWorkbookStream()}}),
        WorkbookFile({{u"S", Number(0, 0, 1) + Label(0, 1, u"名")}}, Sst({u"考号"}))};
    std::mt19937 random(20240101);
    int opened = 0;
    for (const std::string& file : files) {
        for (int copy = 0; copy < kCopiesPerFile; ++copy) {
            std::string damaged = file;
            const int flips = 1 + static_cast<int>(random() % 4);
            for (int f = 0; f < flips; ++f) {
                damaged[random() % damaged.size()] ^= static_cast<char>(1 << (random() % 8));
            }
            const XlsReadResult result = ReadXlsBytes(damaged);
            ASSERT_EQ(Malformation(result), "") << "copy " << copy;
            opened += result.outcome == OpenResult::Opened;
        }
    }
    // Flips in cell data and padding leave a readable file: both paths were exercised.
    EXPECT_GT(opened, 0);
    EXPECT_LT(opened, kCopiesPerFile * 2);
}

TEST(XlsReaderRobustness, FilesThatCannotBeRead) {
    TempFolder dir;
    EXPECT_EQ(ReadXlsFile(dir / "没有.xls").outcome, OpenResult::NoSuchFile);
    EXPECT_EQ(ReadXlsFile(dir.path()).outcome, OpenResult::NotAFile);
    // A FIFO without a writer must not block the reader.
    ASSERT_EQ(mkfifo((dir / "pipe.xls").c_str(), 0600), 0);
    EXPECT_EQ(ReadXlsFile(dir / "pipe.xls").outcome, OpenResult::Unreadable);
    // A file whose read fails: as root no mode keeps a file from being read, so use a kernel
    // file that refuses reads.
    if (std::filesystem::exists("/proc/self/clear_refs")) {
        EXPECT_EQ(ReadXlsFile("/proc/self/clear_refs").outcome, OpenResult::Unreadable);
    }
    if (geteuid() != 0) {
        WriteFileBytes(dir / "locked.xls", CompoundFile({{"Workbook", GoodWorkbookStream()}}));
        std::filesystem::permissions(dir / "locked.xls", std::filesystem::perms::none);
        EXPECT_EQ(ReadXlsFile(dir / "locked.xls").outcome, OpenResult::Unreadable);
    }
    WriteFileBytes(dir / "empty.xls", "");
    EXPECT_EQ(ReadXlsFile(dir / "empty.xls").outcome, OpenResult::NotAWorkbook);
    WriteFileBytes(dir / "good.xls", CompoundFile({{"Workbook", GoodWorkbookStream()}}));
    const XlsReadResult good = ReadXlsFile(dir / "good.xls");
    EXPECT_EQ(good.outcome, OpenResult::Opened);
    EXPECT_EQ(good.sheets.size(), 2u);
}

}  // namespace
}  // namespace quarnel::test
