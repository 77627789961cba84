// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheets/DoorLabelSheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>

#include "sheets/LabelCell.h"
#include "sheets/LabelPageSetup.h"
#include "sheets/PageFit.h"
#include "xls/BiffRecords.h"
#include "xls/SheetAutomation.h"
#include "xls/Workbook.h"

namespace quarnel {

namespace {

constexpr std::string_view kHeadingFont = "黑体";
constexpr double kTitleRowHeight = 275;
constexpr double kTableRowHeight = 50;
constexpr double kTableFontSize = 20;

struct TableColumn {
    char column;
    std::string_view heading;
    double width;  // characters
};
constexpr std::array<TableColumn, 4> kTableColumns = {{
    {'A', "考试班级", 21},
    {'B', "人数", 21},
    {'C', "起止考号", 50},
    {'D', "监考老师", 21},
}};

// A column width in characters as printed, in points. The writer stores widths in 1/256 of the
// digit width of the workbook's default font, cell margin included; in 宋体 a digit is exactly
// half the em.
double ColumnWidthPoints(double characters) {
    const double digitPoints = kDefaultFontTwips / 20.0 / 2;
    return biff::ColumnWidthUnits(characters) / 256.0 * digitPoints;
}

double TitleWidthPoints() {
    double points = 0;
    for (const TableColumn& column : kTableColumns) points += ColumnWidthPoints(column.width);
    return points;
}

// The printed width of a text in ems: a CJK character takes one em, an ASCII character (the
// room number's digits) about 0.55 em.
double TextWidthEms(std::string_view text) {
    double ems = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            ems += 0.55;
        } else if ((byte & 0xC0) != 0x80) {
            ems += 1;  // lead byte of a multi-byte character
        }
    }
    return ems;
}

template <typename T>
T EntryOr(const std::vector<T>& list, std::size_t index, T fallback) {
    return index < list.size() ? list[index] : fallback;
}

void SetCell(SheetAutomation& sheets, CellAddress cell) { sheets.SetRange(cell, cell); }

void ThinBorder(SheetAutomation& sheets) {
    sheets.SetBorder(xl::kContinuous, xl::kThin, xl::kAutomatic);
}

// A thin-bordered cell with its text.
void WriteTableCell(SheetAutomation& sheets, char column, int row, std::string_view text) {
    SetCell(sheets, LabelCell(column, row));
    ThinBorder(sheets);
    sheets.SetValue(text);
}

// Class, head count and exam-number range of class entry `entry` (from 0) in `row`.
void WriteClassRow(SheetAutomation& sheets, const RoomLabelData& room, std::size_t entry, int row) {
    WriteTableCell(sheets, 'A', row, EntryOr(room.classEntries, entry, std::string()));
    WriteTableCell(sheets, 'B', row, std::to_string(EntryOr(room.headCounts, entry, 0)));
    WriteTableCell(sheets, 'C', row,
                   EntryOr(room.firstExamNumbers, entry, std::string()) + " - " +
                       EntryOr(room.lastExamNumbers, entry, std::string()));
}

}  // namespace

double DoorTitleFontSize(std::string_view roomName) {
    const double ems = TextWidthEms(roomName);
    if (ems <= 0) return kDoorTitleFontSize;
    return std::min(kDoorTitleFontSize, std::floor(TitleWidthPoints() / ems));
}

void WriteDoorLabel(SheetAutomation& sheets, const RoomLabelData& room) {
    sheets.SetRange("A1", "D5");
    sheets.RowHeight(kTableRowHeight);
    sheets.AutoFitColumns();
    sheets.WrapText(1);
    sheets.HorizontalAlignment(xl::kCenter);
    sheets.FontSize(kTableFontSize);

    // The name stays on one line, in the largest type that fits across A1:D1.
    SetCell(sheets, LabelCell('A', 1));
    sheets.SetValue(room.name);
    sheets.RowHeight(kTitleRowHeight);
    sheets.FontName(kHeadingFont);
    sheets.FontSize(DoorTitleFontSize(room.name));
    sheets.WrapText(0);
    sheets.SetRange("A1", "D1");
    sheets.MergeRange();

    // One page whatever fonts the printing machine has: the name must never be cut.
    FitToPages(ApplyA4PageSetup(sheets, {.orientation = PageOrientation::Landscape,
                                         .topMargin = 20,
                                         .bottomMargin = 20,
                                         .leftMargin = 10,
                                         .rightMargin = 10}),
               1, 1);

    for (const TableColumn& column : kTableColumns) {
        WriteTableCell(sheets, column.column, 3, column.heading);
        sheets.ColumnWidth(column.width);
    }
    sheets.SetRange("A3", "D3");
    sheets.FontName(kHeadingFont);

    WriteClassRow(sheets, room, 0, 4);
    const std::size_t invigilatorCount = room.invigilators.size();
    if (invigilatorCount >= 1) {
        const bool twoNamesInOneCell = room.classEntries.size() == 1 && invigilatorCount == 2;
        WriteTableCell(sheets, 'D', 4,
                       twoNamesInOneCell ? room.invigilators[0] + "\r\n" + room.invigilators[1]
                                         : room.invigilators[0]);
    }
    if (room.classEntries.size() == 1) {
        sheets.SetRange("A3", "D4");
        sheets.SetBorder(xl::kContinuous, xl::kMedium, xl::kAutomatic);
        return;
    }
    if (room.classEntries.empty()) return;

    WriteClassRow(sheets, room, 1, 5);
    SetCell(sheets, LabelCell('D', 5));
    if (invigilatorCount >= 2) sheets.SetValue(room.invigilators[1]);
    ThinBorder(sheets);
    if (invigilatorCount < 2) {
        sheets.SetRange("D4", "D5");
        sheets.MergeRange();
    }
    sheets.SetRange("A3", "D5");
    sheets.SetBorder(xl::kContinuous, xl::kMedium, xl::kAutomatic);
}

}  // namespace quarnel
