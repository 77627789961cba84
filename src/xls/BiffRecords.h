// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One function per BIFF8 record kind that the workbook writer emits (cell notes and their
// drawing records are in NoteRecords.h, the shared string table in SharedStrings.h). Each
// appends one complete record to the Workbook stream.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "xls/Workbook.h"

namespace quarnel::biff {

// Font indices as XF records refer to them: 4 does not exist.
constexpr std::uint16_t kNoteFontIndex = 5;  // the fifth FONT record
constexpr std::uint16_t kFirstExtraFontIndex = 6;
constexpr std::uint16_t kDefaultCellXf = 15;
constexpr std::uint16_t kFirstCellXf = 16;

// Strings with a 2-byte (XLUnicodeString) or 1-byte (ShortXLUnicodeString) character count.
void PutUnicodeString(std::string& out, std::u16string_view text);
void PutShortUnicodeString(std::string& out, std::u16string_view text);

// --- globals
enum class SubstreamKind : std::uint16_t { Globals = 0x0005, Worksheet = 0x0010 };
void Bof(std::string& out, SubstreamKind kind);
void Eof(std::string& out);
void InterfaceHdr(std::string& out);
void Mms(std::string& out);
void InterfaceEnd(std::string& out);
void Codepage(std::string& out);
void Dsf(std::string& out);
void TabId(std::string& out, int sheetCount);
void Window1(std::string& out, int activeSheet);
void Backup(std::string& out);
void HideObj(std::string& out);
void DateMode(std::string& out);
void Precision(std::string& out);
void BookBool(std::string& out);
void FontRecord(std::string& out, const Font& font);
void StyleXf(std::string& out);
// A cell XF: the format's alignment, wrap, lines and fill, and its font as a FONT index.
void CellXf(std::string& out, const CellFormat& format, std::uint16_t fontIndex);
void DefaultCellXf(std::string& out);
void Style(std::string& out);
void Palette(std::string& out, const std::array<std::uint32_t, 56>& colours);
// Returns the position of the sheet's stream offset, patched once the sheet's BOF is placed.
std::size_t BoundSheet(std::string& out, std::u16string_view name);
void Country(std::string& out);
// The references a workbook's built-in names make to its own sheets: SUPBOOK for this workbook
// (sheetCount sheets), then EXTERNSHEET with one entry per sheet, entry i for sheet i.
void SelfSupBook(std::string& out, int sheetCount);
void ExternSheet(std::string& out, int sheetCount);
// The built-in name Print_Titles of sheet `sheet` (0-based): rows first..last of every column,
// repeated at the top of every printed page.
void PrintTitlesName(std::string& out, int sheet, int firstRow, int lastRow);

// --- worksheet
void CalcMode(std::string& out);
void CalcCount(std::string& out);
void RefMode(std::string& out);
void Iteration(std::string& out);
void Delta(std::string& out);
void SaveRecalc(std::string& out);
void PrintHeaders(std::string& out);
void PrintGridlines(std::string& out);
void GridSet(std::string& out);
void Guts(std::string& out);
void DefaultRowHeight(std::string& out);
// fitToPages: print scaled to SETUP's page counts instead of its percentage.
void WsBool(std::string& out, bool fitToPages);
// HORIZONTALPAGEBREAKS: each row starts a printed page, across every column.
void HorizontalPageBreaks(std::string& out, std::span<const int> rows);
void Header(std::string& out, std::u16string_view codes);  // empty: no header
void Footer(std::string& out, std::u16string_view codes);  // empty: no footer
void HCenter(std::string& out, bool centre);
void VCenter(std::string& out, bool centre);
enum class MarginSide : std::uint16_t {
    Left = 0x0026,
    Right = 0x0027,
    Top = 0x0028,
    Bottom = 0x0029
};
void Margin(std::string& out, MarginSide side, double inches);
// fitWidth, fitHeight: pages across and down when fitted to pages; 0 = as many as needed.
void Setup(std::string& out, int paperSize, bool portrait, int fitWidth, int fitHeight,
           double headerInches, double footerInches);
void DefColWidth(std::string& out, int characters);
// Columns first..last with one width in 1/256 of font 0's digit width.
void ColInfo(std::string& out, int firstCol, int lastCol, std::uint16_t width);
// rows/cols: first and last + 1; all zero for an empty sheet.
void Dimensions(std::string& out, int firstRow, int lastRowPlusOne, int firstCol,
                int lastColPlusOne);
// heightTwips < 0: the default height. ownHeight: set by hand, not sized to the row's fonts, so
// readers keep it whatever fonts they have.
void RowRecord(std::string& out, int row, int firstCol, int lastColPlusOne, int heightTwips,
               bool ownHeight);
void LabelSst(std::string& out, int row, int col, std::uint16_t xf, std::uint32_t stringIndex);
void Blank(std::string& out, int row, int col, std::uint16_t xf);
void Window2(std::string& out, bool selected);
void Selection(std::string& out);
// As many MERGEDCELLS records as the ranges need (at most 1026 each).
void MergedCells(std::string& out, std::span<const CellRange> ranges);

// Column width as Excel stores a width of w characters: in 1/256 of the digit width of font 0,
// including the 5 pixels of cell margin and grid line (digit width 8 px for 宋体 12).
std::uint16_t ColumnWidthUnits(double characters);
// Footer codes for a centred text ("&C" + text, "&" doubled).
std::u16string CentreSectionCodes(std::string_view utf8);

}  // namespace quarnel::biff
