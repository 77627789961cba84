// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The label sheets as readers we did not write see them: xlrd (with the page-setup records read
// from the file's own bytes), LibreOffice's re-save as .xlsx, and LibreOffice's PDF print.
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/PdfPages.h"

namespace quarnel {
class SheetAutomation;
}

namespace quarnel::test {

// A new workbook with one sheet per name (at least the three a new workbook has), sheet i
// (from 0) named names[i] and written by writeSheet, saved at path; false when not saved.
bool SaveLabelWorkbook(const std::filesystem::path& path, const std::vector<std::string>& names,
                       const std::function<void(SheetAutomation&, std::size_t)>& writeSheet);

// Line styles per cell edge as BIFF codes: 0 none, 1 thin, 2 medium.
enum Edge { kLeftEdge = 0, kRightEdge = 1, kTopEdge = 2, kBottomEdge = 3 };
using EdgeLines = std::array<int, 4>;

struct XlsCell {
    std::string text;
    std::string font;
    double size = 0;
    int wrap = 0;
    int hAlign = 0;  // BIFF code: 2 centre
    EdgeLines lines{};
};

struct XlsPageSetup {
    int paper = 0;
    int portrait = -1;
    double top = -1, bottom = -1, left = -1, right = -1, footerMargin = -1;  // points
    int hCenter = 0;
    std::string footer;   // raw header/footer codes, e.g. "&C第1考场"
    int fitToPages = -1;  // WSBOOL's flag: 1 when printed fitted to fitWide x fitTall pages
    int fitWide = -1, fitTall = -1;  // 0: as many pages as needed
    std::string titleRows;           // print titles, "1-2"; empty for none
};

struct XlsSheet {
    std::string name;
    std::map<std::string, XlsCell> cells;        // by A1 name; only cells that have a record
    std::set<std::string> merges;                // "D1:D2"
    std::map<int, double> rowHeights;            // row from 1 -> points
    std::map<std::string, double> columnWidths;  // column letter -> characters
    XlsPageSetup page;

    // The cell, or a blank one without format when it has no record.
    XlsCell At(const std::string& cell) const;
    bool HasRecord(const std::string& cell) const { return cells.count(cell) > 0; }
};

struct TextSheet {
    std::string name;
    std::map<std::string, std::string> texts;  // non-blank cells
    std::set<std::string> merges;
};

// Reads the workbook through xlrd (formatting_info=True); sheets in workbook order. Fails the
// current test when the reader does not run.
std::vector<XlsSheet> ReadWithXlrd(const std::filesystem::path& workbook);

// Has LibreOffice open the workbook and save it as .xlsx into `outDir`, and reads that back.
std::vector<TextSheet> ReadWithLibreOffice(const std::filesystem::path& workbook,
                                           const std::filesystem::path& outDir);

// The fonts LibreOffice lays a workbook out with.
enum class PrintFonts {
    WithAliases,  // the machine's fonts and the font aliases the program installs for the user
    Stock,        // the machine's fonts alone: 宋体 and 黑体 become whatever fontconfig gives
};

// Has LibreOffice print the workbook to PDF into `outDir`; the pages in order.
std::vector<PdfPage> PrintWithLibreOffice(const std::filesystem::path& workbook,
                                          const std::filesystem::path& outDir,
                                          PrintFonts fonts = PrintFonts::WithAliases);

// The non-blank lines of a text, trimmed, with the blanks inside them removed.
std::vector<std::string> CompactLines(const std::string& text);

// Checks that LibreOffice read the same sheets, non-blank cell texts and merges as xlrd. Line
// breaks compare as "\n" alone, which is how LibreOffice keeps them.
void ExpectSameTextsAndMerges(const std::vector<XlsSheet>& xlrd,
                              const std::vector<TextSheet>& office);

}  // namespace quarnel::test
