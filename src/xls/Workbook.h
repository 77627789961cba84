// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The in-memory workbook that SheetAutomation edits and the .xls writer saves: sheets of cells
// (text plus a format id), merges, row heights, column widths, page setup and notes.
//
// Texts, formats and fonts are interned in tables of the workbook, so a cell costs 8 bytes (its
// column, a format id and a text id), and a sheet of thousands of labels holds only a handful of
// distinct formats.
#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "xls/TextPool.h"

namespace quarnel {

// Palette indices of the BIFF8 colour table (8..63) and the special values.
constexpr std::uint16_t kAutomaticFontColour = 0x7FFF;
constexpr std::uint8_t kAutomaticLineColour = 0x40;

// The workbook's default font (font 0): it also sets the unit of the column widths.
inline constexpr std::string_view kDefaultFontName = "宋体";
constexpr std::uint16_t kDefaultFontTwips = 240;  // 12 pt

struct Font {
    std::string name{kDefaultFontName};
    std::uint16_t heightTwips = kDefaultFontTwips;
    std::uint16_t colour = kAutomaticFontColour;
    auto operator<=>(const Font&) const = default;
};

// BIFF8 codes, stored as the file holds them.
enum class HAlign : std::uint8_t { General = 0, Left = 1, Centre = 2, Right = 3 };
enum class VAlign : std::uint8_t { Top = 0, Centre = 1, Bottom = 2 };
enum Side { kLeft = 0, kRight = 1, kTop = 2, kBottom = 3 };

struct Line {
    std::uint8_t style = 0;   // BIFF line style: 0 none, 1 thin, 2 medium, ...
    std::uint8_t colour = 0;  // palette index; 0 when there is no line
    auto operator<=>(const Line&) const = default;
};

struct CellFormat {
    std::uint16_t font = 0;  // index into the workbook's fonts
    HAlign hAlign = HAlign::General;
    VAlign vAlign = VAlign::Bottom;
    bool wrap = false;
    std::uint8_t fill = 0;        // palette index of a solid fill; 0 = none
    std::array<Line, 4> lines{};  // by Side
    auto operator<=>(const CellFormat&) const = default;
};

struct Cell {
    std::uint32_t col : 8 = 0;              // a worksheet has kMaxColumns (256) columns
    std::uint32_t format : 24 = 0;          // index into the workbook's formats; 0 = default
    std::uint32_t text = TextPool::kEmpty;  // in the workbook's texts; kEmpty = blank
};

struct Row {
    std::vector<Cell> cells;   // sorted by column
    double heightPoints = -1;  // < 0: the default height
};

struct CellRange {
    int firstRow = 0, firstCol = 0, lastRow = 0, lastCol = 0;  // 0-based, inclusive
    bool Contains(int row, int col) const {
        return row >= firstRow && row <= lastRow && col >= firstCol && col <= lastCol;
    }
    bool Overlaps(const CellRange& other) const {
        return firstRow <= other.lastRow && other.firstRow <= lastRow &&
               firstCol <= other.lastCol && other.firstCol <= lastCol;
    }
    auto operator<=>(const CellRange&) const = default;
};

struct Note {
    int row = 0, col = 0;
    std::string text;  // "\n" between lines
};

struct PageSetup {
    int paperSize = 9;  // A4
    bool portrait = true;
    bool centreHorizontally = false;
    // Margins in points (Excel 97-2003 defaults).
    double topMargin = 72, bottomMargin = 72, leftMargin = 54, rightMargin = 54;
    double headerMargin = 36, footerMargin = 36;
    std::string centreFooter;
    // Printed at 100 % unless fitted to pages: then scaled down as far as needed for the sheet to
    // take at most fitPagesWide x fitPagesTall pages, 0 meaning as many as needed that way.
    bool fitToPages = false;
    int fitPagesWide = 1, fitPagesTall = 1;
    // Rows printed again at the top of every page (0-based, inclusive); none when first < 0.
    int titleFirstRow = -1, titleLastRow = -1;
    // Rows that start a new printed page (0-based, ascending, each once).
    std::vector<int> rowBreaks;
};

class Sheet {
  public:
    explicit Sheet(std::string sheetName) : name(std::move(sheetName)) {}

    std::string name;
    std::vector<Row> rows;  // index = row; rows past the end are empty
    std::vector<CellRange> merges;
    std::vector<Note> notes;
    std::vector<double> columnWidths;  // characters, index = column; < 0 = default
    double defaultColumnWidth = 8;
    PageSetup page;

    const Cell* FindCell(int row, int col) const;
    Cell* FindCell(int row, int col);
    Cell& CellAt(int row, int col);  // created blank with the default format when absent
    // The cells of columns firstCol..lastCol of one row, side by side, those absent created as
    // CellAt creates them. Valid until the row changes again.
    std::span<Cell> CellRun(int row, int firstCol, int lastCol);
    void SetColumnWidth(int col, double characters);
    double ColumnWidth(int col) const;  // < 0 when the column has no width of its own
    std::size_t CellCount() const;
};

class Workbook {
  public:
    Workbook();

    std::vector<Sheet> sheets;
    int activeSheet = 0;  // the sheet shown when the file is opened
    TextPool texts;       // of every cell of every sheet

    // The UTF-8 text a cell shows; empty for a blank. Valid until a text is added.
    std::string_view Text(const Cell& cell) const { return texts.Text(cell.text); }

    // The id of the format; the default format's (0) once kMaxFormats distinct formats are
    // interned, which is all that a cell's 24 bits of format id tell apart.
    static constexpr std::size_t kMaxFormats = std::size_t{1} << 24;
    std::uint32_t InternFormat(const CellFormat& format);
    const CellFormat& Format(std::uint32_t id) const { return formats_[id]; }
    std::size_t FormatCount() const { return formats_.size(); }
    // The format `format` becomes with the sides in `sides` (bit i: Side i) set to `line`.
    // Remembered: label sheets give thousands of cells the same few borders.
    std::uint32_t WithLines(std::uint32_t format, unsigned sides, const Line& line);

    // The height `row` is printed with: its own, else the one its largest font needs
    // (xls/AutoRowHeight.h); < 0 when that is the default row height.
    double RowHeightPoints(const Row& row) const;

    std::uint16_t InternFont(const Font& font);
    const Font& FontAt(std::uint16_t id) const { return fonts_[id]; }
    std::size_t FontCount() const { return fonts_.size(); }

    // The palette index of an RGB colour: the default BIFF8 entry when one matches, else an entry
    // taken over from the top of the palette. 0 when all 56 are in use by other colours.
    std::uint8_t ColourIndex(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    // 56 entries 0xRRGGBB for palette indices 8..63.
    const std::array<std::uint32_t, 56>& Palette() const { return palette_; }
    bool PaletteIsDefault() const;

  private:
    std::vector<CellFormat> formats_;
    std::map<CellFormat, std::uint32_t> formatIds_;
    // WithLines' recent answers, by a hash of (format, sides, line); a slot taken over by another
    // change only costs interning again. Few changes recur, so few slots are contended.
    struct LinesChange {
        std::uint64_t key = ~std::uint64_t{0};
        std::uint32_t format = 0;
    };
    std::array<LinesChange, 256> withLines_{};
    std::vector<Font> fonts_;
    std::map<Font, std::uint16_t> fontIds_;
    std::array<std::uint32_t, 56> palette_;
    std::array<bool, 56> handedOut_{};
};

}  // namespace quarnel
