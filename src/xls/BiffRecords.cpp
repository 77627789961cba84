// SPDX-License-Identifier: GPL-3.0-or-later
#include "xls/BiffRecords.h"

#include <algorithm>
#include <cmath>

#include "base/Utf16Text.h"
#include "xls/AutoRowHeight.h"
#include "xls/BiffBytes.h"

namespace quarnel::biff {

namespace {

// 285: the height of a 宋体 12 row.
constexpr auto kDefaultRowTwips = static_cast<std::uint16_t>(kDefaultRowHeightPoints * 20);

// A record whose body is one 16-bit value.
void U16Record(std::string& out, std::uint16_t id, std::uint16_t value) {
    const std::size_t header = BeginRecord(out, id);
    PutU16(out, value);
    EndRecord(out, header);
}

void F64Record(std::string& out, std::uint16_t id, double value) {
    const std::size_t header = BeginRecord(out, id);
    PutF64(out, value);
    EndRecord(out, header);
}

void EmptyRecord(std::string& out, std::uint16_t id) { EndRecord(out, BeginRecord(out, id)); }

void PutFlaggedChars(std::string& out, std::u16string_view text) {
    const bool compressed = IsCompressible(text);
    PutU8(out, compressed ? 0x00 : 0x01);
    PutChars(out, text, compressed);
}

constexpr std::uint8_t kNoPattern = 0x40;    // system foreground colour
constexpr std::uint8_t kBackPattern = 0x41;  // system background colour
constexpr std::uint8_t kCellXfUsedFlags = 0xFC;

struct XfFields {
    std::uint16_t font = 0;
    bool style = false;
    std::uint8_t alignment = 0x20;  // bottom, general, no wrap
    std::uint8_t used = 0;
    std::array<Line, 4> lines{};
    std::uint8_t fill = 0;
};

void Xf(std::string& out, const XfFields& f) {
    const std::size_t header = BeginRecord(out, 0x00E0);
    PutU16(out, f.font);
    PutU16(out, 0);                          // General number format
    PutU16(out, f.style ? 0xFFF5 : 0x0001);  // locked; style: fStyle, parent 0xFFF
    PutU8(out, f.alignment);
    PutU8(out, 0);  // rotation
    PutU8(out, 0);  // indent, shrink, reading order
    PutU8(out, f.used);
    const Line& left = f.lines[kLeft];
    const Line& right = f.lines[kRight];
    const Line& top = f.lines[kTop];
    const Line& bottom = f.lines[kBottom];
    PutU32(out, std::uint32_t{left.style} | std::uint32_t{right.style} << 4 |
                    std::uint32_t{top.style} << 8 | std::uint32_t{bottom.style} << 12 |
                    std::uint32_t{left.colour} << 16 | std::uint32_t{right.colour} << 23);
    PutU32(out, std::uint32_t{top.colour} | std::uint32_t{bottom.colour} << 7 |
                    std::uint32_t{f.fill != 0 ? 1u : 0u} << 26);
    const std::uint16_t fore = f.fill != 0 ? f.fill : kNoPattern;
    PutU16(out, static_cast<std::uint16_t>(fore | kBackPattern << 7));
    EndRecord(out, header);
}

}  // namespace

void PutUnicodeString(std::string& out, std::u16string_view text) {
    PutU16(out, static_cast<std::uint16_t>(text.size()));
    PutFlaggedChars(out, text);
}

void PutShortUnicodeString(std::string& out, std::u16string_view text) {
    PutU8(out, static_cast<std::uint8_t>(text.size()));
    PutFlaggedChars(out, text);
}

void Bof(std::string& out, SubstreamKind kind) {
    const std::size_t header = BeginRecord(out, 0x0809);
    PutU16(out, 0x0600);  // BIFF8
    PutU16(out, static_cast<std::uint16_t>(kind));
    PutU16(out, 0x0DBB);  // build
    PutU16(out, 0x07CC);  // year
    PutU32(out, 0);       // file history flags
    PutU32(out, 6);       // lowest BIFF version
    EndRecord(out, header);
}

void Eof(std::string& out) { EmptyRecord(out, 0x000A); }
void InterfaceHdr(std::string& out) { U16Record(out, 0x00E1, 1200); }
void Mms(std::string& out) { U16Record(out, 0x00C1, 0); }
void InterfaceEnd(std::string& out) { EmptyRecord(out, 0x00E2); }
void Codepage(std::string& out) { U16Record(out, 0x0042, 1200); }  // UTF-16
void Dsf(std::string& out) { U16Record(out, 0x0161, 0); }

void TabId(std::string& out, int sheetCount) {
    const std::size_t header = BeginRecord(out, 0x013D);
    for (int i = 1; i <= sheetCount; ++i) PutU16(out, static_cast<std::uint16_t>(i));
    EndRecord(out, header);
}

void Window1(std::string& out, int activeSheet) {
    const std::size_t header = BeginRecord(out, 0x003D);
    PutU16(out, 0);       // x
    PutU16(out, 0);       // y
    PutU16(out, 0x4000);  // width
    PutU16(out, 0x2000);  // height
    PutU16(out, 0x0038);  // scroll bars and sheet tabs shown
    PutU16(out, static_cast<std::uint16_t>(activeSheet));
    PutU16(out, 0);  // first visible tab
    PutU16(out, 1);  // one selected sheet
    PutU16(out, 600);
    EndRecord(out, header);
}

void Backup(std::string& out) { U16Record(out, 0x0040, 0); }
void HideObj(std::string& out) { U16Record(out, 0x008D, 0); }
void DateMode(std::string& out) { U16Record(out, 0x0022, 0); }
void Precision(std::string& out) { U16Record(out, 0x000E, 1); }
void BookBool(std::string& out) { U16Record(out, 0x00DA, 0); }

void FontRecord(std::string& out, const Font& font) {
    const std::size_t header = BeginRecord(out, 0x0031);
    PutU16(out, font.heightTwips);
    PutU16(out, 0);  // not italic, struck out, outlined or shadowed
    PutU16(out, font.colour);
    PutU16(out, 400);  // normal weight
    PutU16(out, 0);    // no super- or subscript
    PutU8(out, 0);     // no underline
    PutU8(out, 0);     // family
    PutU8(out, 0x86);  // GB2312 character set
    PutU8(out, 0);
    PutShortUnicodeString(out, ToUtf16(font.name));
    EndRecord(out, header);
}

void StyleXf(std::string& out) {
    XfFields f;
    f.style = true;
    f.used = 0xF4;
    Xf(out, f);
}

void CellXf(std::string& out, const CellFormat& format, std::uint16_t fontIndex) {
    XfFields f;
    f.font = fontIndex;
    f.alignment =
        static_cast<std::uint8_t>(static_cast<int>(format.hAlign) | (format.wrap ? 0x08 : 0) |
                                  static_cast<int>(format.vAlign) << 4);
    f.used = kCellXfUsedFlags;
    f.lines = format.lines;
    f.fill = format.fill;
    Xf(out, f);
}

void DefaultCellXf(std::string& out) { Xf(out, XfFields{}); }

void Style(std::string& out) {
    const std::size_t header = BeginRecord(out, 0x0293);
    PutU16(out, 0x8000);  // built-in style of XF 0
    PutU8(out, 0);        // "Normal"
    PutU8(out, 0xFF);
    EndRecord(out, header);
}

void Palette(std::string& out, const std::array<std::uint32_t, 56>& colours) {
    const std::size_t header = BeginRecord(out, 0x0092);
    PutU16(out, static_cast<std::uint16_t>(colours.size()));
    for (std::uint32_t rgb : colours) {
        PutU8(out, static_cast<std::uint8_t>(rgb >> 16));
        PutU8(out, static_cast<std::uint8_t>(rgb >> 8));
        PutU8(out, static_cast<std::uint8_t>(rgb));
        PutU8(out, 0);
    }
    EndRecord(out, header);
}

std::size_t BoundSheet(std::string& out, std::u16string_view name) {
    const std::size_t header = BeginRecord(out, 0x0085);
    const std::size_t offsetPos = out.size();
    PutU32(out, 0);
    PutU8(out, 0);  // visible
    PutU8(out, 0);  // worksheet
    PutShortUnicodeString(out, name);
    EndRecord(out, header);
    return offsetPos;
}

void Country(std::string& out) {
    const std::size_t header = BeginRecord(out, 0x008C);
    PutU16(out, 86);
    PutU16(out, 86);
    EndRecord(out, header);
}

void SelfSupBook(std::string& out, int sheetCount) {
    const std::size_t header = BeginRecord(out, 0x01AE);
    PutU16(out, static_cast<std::uint16_t>(sheetCount));
    PutU16(out, 0x0401);  // this workbook
    EndRecord(out, header);
}

void ExternSheet(std::string& out, int sheetCount) {
    const std::size_t header = BeginRecord(out, 0x0017);
    PutU16(out, static_cast<std::uint16_t>(sheetCount));
    for (int i = 0; i < sheetCount; ++i) {
        PutU16(out, 0);  // the SUPBOOK above
        PutU16(out, static_cast<std::uint16_t>(i));
        PutU16(out, static_cast<std::uint16_t>(i));
    }
    EndRecord(out, header);
}

void PrintTitlesName(std::string& out, int sheet, int firstRow, int lastRow) {
    constexpr std::uint8_t kPrintTitles = 0x07;
    constexpr std::uint8_t kArea3d = 0x3B;
    const std::size_t header = BeginRecord(out, 0x0018);
    PutU16(out, 0x0020);  // built-in name
    PutU8(out, 0);        // no keyboard shortcut
    PutU8(out, 1);        // the name is one character, its built-in code
    PutU16(out, 11);      // formula size
    PutU16(out, 0);
    PutU16(out, static_cast<std::uint16_t>(sheet + 1));  // local to the sheet
    PutZeros(out, 4);                                    // no menu, description, help, status
    PutU8(out, 0);                                       // 8-bit characters
    PutU8(out, kPrintTitles);
    PutU8(out, kArea3d);
    PutU16(out, static_cast<std::uint16_t>(sheet));  // EXTERNSHEET entry of the sheet
    PutU16(out, static_cast<std::uint16_t>(firstRow));
    PutU16(out, static_cast<std::uint16_t>(lastRow));
    PutU16(out, 0);     // first column, absolute
    PutU16(out, 0xFF);  // last column, absolute
    EndRecord(out, header);
}

void CalcMode(std::string& out) { U16Record(out, 0x000D, 1); }
void CalcCount(std::string& out) { U16Record(out, 0x000C, 100); }
void RefMode(std::string& out) { U16Record(out, 0x000F, 1); }
void Iteration(std::string& out) { U16Record(out, 0x0011, 0); }
void Delta(std::string& out) { F64Record(out, 0x0010, 0.001); }
void SaveRecalc(std::string& out) { U16Record(out, 0x005F, 1); }
void PrintHeaders(std::string& out) { U16Record(out, 0x002A, 0); }
void PrintGridlines(std::string& out) { U16Record(out, 0x002B, 0); }
void GridSet(std::string& out) { U16Record(out, 0x0082, 1); }

void Guts(std::string& out) {
    const std::size_t header = BeginRecord(out, 0x0080);
    PutZeros(out, 8);
    EndRecord(out, header);
}

void DefaultRowHeight(std::string& out) {
    const std::size_t header = BeginRecord(out, 0x0225);
    PutU16(out, 0);
    PutU16(out, kDefaultRowTwips);
    EndRecord(out, header);
}

void WsBool(std::string& out, bool fitToPages) {
    constexpr std::uint16_t kFitToPage = 0x0100;
    U16Record(out, 0x0081, fitToPages ? 0x04C1 | kFitToPage : 0x04C1);
}

void HorizontalPageBreaks(std::string& out, std::span<const int> rows) {
    const std::size_t header = BeginRecord(out, 0x001B);
    PutU16(out, static_cast<std::uint16_t>(rows.size()));
    for (const int row : rows) {
        PutU16(out, static_cast<std::uint16_t>(row));
        PutU16(out, 0);
        PutU16(out, 0xFF);
    }
    EndRecord(out, header);
}

namespace {
void HeaderOrFooter(std::string& out, std::uint16_t id, std::u16string_view codes) {
    const std::size_t header = BeginRecord(out, id);
    if (!codes.empty()) PutUnicodeString(out, codes);
    EndRecord(out, header);
}
}  // namespace

void Header(std::string& out, std::u16string_view codes) { HeaderOrFooter(out, 0x0014, codes); }
void Footer(std::string& out, std::u16string_view codes) { HeaderOrFooter(out, 0x0015, codes); }
void HCenter(std::string& out, bool centre) { U16Record(out, 0x0083, centre ? 1 : 0); }
void VCenter(std::string& out, bool centre) { U16Record(out, 0x0084, centre ? 1 : 0); }

void Margin(std::string& out, MarginSide side, double inches) {
    F64Record(out, static_cast<std::uint16_t>(side), inches);
}

void Setup(std::string& out, int paperSize, bool portrait, int fitWidth, int fitHeight,
           double headerInches, double footerInches) {
    const std::size_t header = BeginRecord(out, 0x00A1);
    PutU16(out, static_cast<std::uint16_t>(paperSize));
    PutU16(out, 100);  // scale
    PutU16(out, 1);    // first page number
    PutU16(out, static_cast<std::uint16_t>(fitWidth));
    PutU16(out, static_cast<std::uint16_t>(fitHeight));
    // Paper, scale and orientation are set (fNoPls and fNoOrient stay 0).
    PutU16(out, portrait ? 0x0002 : 0x0000);
    PutU16(out, 600);  // resolution
    PutU16(out, 600);
    PutF64(out, headerInches);
    PutF64(out, footerInches);
    PutU16(out, 1);  // copies
    EndRecord(out, header);
}

void DefColWidth(std::string& out, int characters) {
    U16Record(out, 0x0055, static_cast<std::uint16_t>(characters));
}

void ColInfo(std::string& out, int firstCol, int lastCol, std::uint16_t width) {
    const std::size_t header = BeginRecord(out, 0x007D);
    PutU16(out, static_cast<std::uint16_t>(firstCol));
    PutU16(out, static_cast<std::uint16_t>(lastCol));
    PutU16(out, width);
    PutU16(out, kDefaultCellXf);
    PutU16(out, 0x0002);  // width set by the user
    PutU16(out, 0);
    EndRecord(out, header);
}

void Dimensions(std::string& out, int firstRow, int lastRowPlusOne, int firstCol,
                int lastColPlusOne) {
    const std::size_t header = BeginRecord(out, 0x0200);
    PutU32(out, static_cast<std::uint32_t>(firstRow));
    PutU32(out, static_cast<std::uint32_t>(lastRowPlusOne));
    PutU16(out, static_cast<std::uint16_t>(firstCol));
    PutU16(out, static_cast<std::uint16_t>(lastColPlusOne));
    PutU16(out, 0);
    EndRecord(out, header);
}

void RowRecord(std::string& out, int row, int firstCol, int lastColPlusOne, int heightTwips,
               bool ownHeight) {
    const std::size_t header = BeginRecord(out, 0x0208);
    PutU16(out, static_cast<std::uint16_t>(row));
    PutU16(out, static_cast<std::uint16_t>(firstCol));
    PutU16(out, static_cast<std::uint16_t>(lastColPlusOne));
    PutU16(out, static_cast<std::uint16_t>(heightTwips < 0 ? kDefaultRowTwips : heightTwips));
    PutU16(out, 0);
    PutU16(out, 0);
    PutU16(out, ownHeight ? 0x0140 : 0x0100);  // 0x40: a height of its own
    PutU16(out, kDefaultCellXf);
    EndRecord(out, header);
}

namespace {

// Stores v little-endian at bytes[at], for records built whole before one append.
void SetU16(char* bytes, std::size_t at, std::uint16_t v) {
    bytes[at] = static_cast<char>(v & 0xFF);
    bytes[at + 1] = static_cast<char>(v >> 8);
}

}  // namespace

// Cell records are the bulk of a label workbook: each is appended in one piece.
void LabelSst(std::string& out, int row, int col, std::uint16_t xf, std::uint32_t stringIndex) {
    char bytes[14];
    SetU16(bytes, 0, 0x00FD);
    SetU16(bytes, 2, 10);
    SetU16(bytes, 4, static_cast<std::uint16_t>(row));
    SetU16(bytes, 6, static_cast<std::uint16_t>(col));
    SetU16(bytes, 8, xf);
    SetU16(bytes, 10, static_cast<std::uint16_t>(stringIndex & 0xFFFF));
    SetU16(bytes, 12, static_cast<std::uint16_t>(stringIndex >> 16));
    out.append(bytes, sizeof bytes);
}

void Blank(std::string& out, int row, int col, std::uint16_t xf) {
    char bytes[10];
    SetU16(bytes, 0, 0x0201);
    SetU16(bytes, 2, 6);
    SetU16(bytes, 4, static_cast<std::uint16_t>(row));
    SetU16(bytes, 6, static_cast<std::uint16_t>(col));
    SetU16(bytes, 8, xf);
    out.append(bytes, sizeof bytes);
}

void Window2(std::string& out, bool selected) {
    const std::size_t header = BeginRecord(out, 0x023E);
    PutU16(out, selected ? 0x06B6 : 0x00B6);
    PutU16(out, 0);     // top row
    PutU16(out, 0);     // left column
    PutU16(out, 0x40);  // grid line colour: automatic
    PutU16(out, 0);
    PutU16(out, 0);  // zoom in page break preview: default
    PutU16(out, 0);  // zoom in normal view: default
    PutU32(out, 0);
    EndRecord(out, header);
}

void Selection(std::string& out) {
    const std::size_t header = BeginRecord(out, 0x001D);
    PutU8(out, 3);   // pane
    PutU16(out, 0);  // active cell A1
    PutU16(out, 0);
    PutU16(out, 0);  // index of the active cell's range
    PutU16(out, 1);  // one range: A1
    PutU16(out, 0);
    PutU16(out, 0);
    PutU8(out, 0);
    PutU8(out, 0);
    EndRecord(out, header);
}

void MergedCells(std::string& out, std::span<const CellRange> ranges) {
    constexpr std::size_t kPerRecord = 1026;
    for (std::size_t first = 0; first < ranges.size(); first += kPerRecord) {
        const std::size_t count = std::min(kPerRecord, ranges.size() - first);
        const std::size_t header = BeginRecord(out, 0x00E5);
        PutU16(out, static_cast<std::uint16_t>(count));
        for (const CellRange& r : ranges.subspan(first, count)) {
            PutU16(out, static_cast<std::uint16_t>(r.firstRow));
            PutU16(out, static_cast<std::uint16_t>(r.lastRow));
            PutU16(out, static_cast<std::uint16_t>(r.firstCol));
            PutU16(out, static_cast<std::uint16_t>(r.lastCol));
        }
        EndRecord(out, header);
    }
}

std::uint16_t ColumnWidthUnits(double characters) {
    constexpr int kDigitPixels = 8;  // '0' of 宋体 12 at 96 dpi
    constexpr int kCellMarginPixels = 5;
    const double w = std::clamp(characters, 0.0, 255.0);
    const long pixels = std::lround(std::floor(w * kDigitPixels + 0.5)) + kCellMarginPixels;
    return static_cast<std::uint16_t>(std::min<long>(pixels * 256 / kDigitPixels, 0xFFFF));
}

std::u16string CentreSectionCodes(std::string_view utf8) {
    if (utf8.empty()) return {};
    std::u16string codes = u"&C";
    for (char16_t unit : ToUtf16(utf8)) {
        codes.push_back(unit);
        if (unit == u'&') codes.push_back(u'&');
    }
    return codes;
}

}  // namespace quarnel::biff
