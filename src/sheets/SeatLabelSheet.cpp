// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheets/SeatLabelSheet.h"

#include <cstddef>
#include <string>

#include "sheets/LabelCell.h"
#include "sheets/LabelPageSetup.h"
#include "sheets/PageFit.h"
#include "xls/SheetAutomation.h"

namespace quarnel {

std::string VerticalSeatMark(int roomIndex, std::string_view seats) {
    return "第\r\n" + std::to_string(roomIndex) + "\r\n考\r\n场\r\n" + std::string(seats);
}

namespace {

constexpr std::string_view kHeadingFont = "黑体";
constexpr std::string_view kCutLine = "- - - -";
constexpr char kSeatMarkColumn = 'D';
constexpr double kBlockRowHeight = 52;
constexpr double kBlockFontSize = 18;
// The vertical seat mark spans two 52-point rows; five lines at 18 points (about 115 points)
// would lose their first line, five lines at 14 points (about 91 points) fit.
constexpr double kVerticalSeatMarkFontSize = 14;
// The footer stands 18 points above the paper's edge. The bottom margin must leave it room for
// its line, or spreadsheet programs that keep the footer inside the margin (LibreOffice) clip it
// away; 36 points still hold the fifteen 52-point rows that a 10-point margin gives a page.
constexpr double kFooterMargin = 18;
constexpr double kBottomMargin = kFooterMargin + 18;

// Columns of one class slot: slot 1 is A-C with its cut line in A-C, slot 2 is E-G with its
// cut line reaching back over the seat-mark column D.
struct SlotColumns {
    char first;     // class column; name and exam number follow
    char cutFirst;  // first column of the cut line, which ends at first + 2
};

SlotColumns ColumnsOf(int classSlot) {
    return classSlot == 1 ? SlotColumns{'A', 'A'} : SlotColumns{'E', kSeatMarkColumn};
}

int HeadingRow(int position) { return 3 * position - 2; }
int ValueRow(int position) { return 3 * position - 1; }
int CutRow(int position) { return 3 * position; }

void SetCell(SheetAutomation& sheets, char column, int row) {
    sheets.SetRange(LabelCell(column, row), LabelCell(column, row));
}

void WriteVerticalSeatMark(SheetAutomation& sheets, const std::string& mark, int position) {
    SetCell(sheets, kSeatMarkColumn, HeadingRow(position));
    sheets.SetValue(mark);
    sheets.SetRange(LabelCell(kSeatMarkColumn, HeadingRow(position)),
                    LabelCell(kSeatMarkColumn, ValueRow(position)));
    sheets.MergeRange();
}

}  // namespace

void WriteSeatLabel(SheetAutomation& sheets, const RoomLabelData& room, int classSlot, int position,
                    std::string_view name, std::string_view examNumber) {
    const SlotColumns columns = ColumnsOf(classSlot);
    const std::size_t entry = static_cast<std::size_t>(classSlot - 1);
    const std::string classText = entry < room.classEntries.size() ? room.classEntries[entry] : "";

    const std::string_view headings[] = {"班级", "姓名", "考号"};
    const std::string_view values[] = {classText, name, examNumber};
    for (int offset = 0; offset < 3; ++offset) {
        const char column = static_cast<char>(columns.first + offset);
        SetCell(sheets, column, HeadingRow(position));
        sheets.SetValue(headings[offset]);
        SetCell(sheets, column, ValueRow(position));
        sheets.SetValue(values[offset]);
    }
    const char last = static_cast<char>(columns.first + 2);
    sheets.SetRange(LabelCell(columns.first, HeadingRow(position)),
                    LabelCell(last, HeadingRow(position)));
    sheets.FontName(kHeadingFont);
    // Every cell of the label framed thin, then the label framed medium. Framing the six cells
    // at once gives each the lines that framing it alone would: the cells around the label have
    // no lines of their own to take over.
    sheets.SetRange(LabelCell(columns.first, HeadingRow(position)),
                    LabelCell(last, ValueRow(position)));
    sheets.SetCellBorders(xl::kContinuous, xl::kThin, xl::kAutomatic);
    sheets.SetBorder(xl::kContinuous, xl::kMedium, xl::kAutomatic);

    sheets.SetRange(LabelCell(columns.cutFirst, CutRow(position)),
                    LabelCell(last, CutRow(position)));
    sheets.SetValue(kCutLine);

    const std::string seat = room.seats.SeatText(entry, position);
    if (room.classEntries.size() == 1) {
        SetCell(sheets, 'B', CutRow(position));
        sheets.SetValue(room.name + seat);
        return;
    }
    // The band's mark names the seat of each of its students: the second class adds its seat to
    // the first class's mark, or marks a band the first class left without one.
    if (classSlot == 2) {
        SetCell(sheets, kSeatMarkColumn, HeadingRow(position));
        if (const std::string mark = sheets.Value(); !mark.empty()) {
            sheets.SetValue(mark + " " + seat);
            return;
        }
    }
    WriteVerticalSeatMark(sheets, VerticalSeatMark(room.index, seat), position);
}

void FinishSeatSheet(SheetAutomation& sheets, const RoomLabelData& room, int largestHeadCount) {
    // Without students there is no block to format; the page is still set up.
    if (largestHeadCount > 0) {
        sheets.SetRange(LabelCell('A', 1), LabelCell('G', 4 * largestHeadCount));
        sheets.RowHeight(kBlockRowHeight);
        sheets.FontSize(kBlockFontSize);
        sheets.HorizontalAlignment(xl::kCenter);
        sheets.AutoFitColumns();
        sheets.WrapText(1);
        if (room.classEntries.size() >= 2) {
            for (int position = 1; position <= largestHeadCount; ++position) {
                sheets.SetRange(LabelCell(kSeatMarkColumn, HeadingRow(position)),
                                LabelCell(kSeatMarkColumn, ValueRow(position)));
                sheets.FontSize(kVerticalSeatMarkFontSize);
            }
        }
    }
    const AutomationObject pageSetup =
        ApplyA4PageSetup(sheets, {.orientation = PageOrientation::Portrait,
                                  .topMargin = 10,
                                  .bottomMargin = kBottomMargin,
                                  .leftMargin = 0,
                                  .rightMargin = 0});
    pageSetup.Put("CenterFooter", sheets.SheetName());
    pageSetup.Put("FooterMargin", kFooterMargin);
    // Both classes' labels across one page, as many pages down as the room needs.
    FitToPages(pageSetup, 1, kAsManyPagesAsNeeded);
}

}  // namespace quarnel
