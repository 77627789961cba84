// SPDX-License-Identifier: GPL-3.0-or-later
// Borders set through the spreadsheet component save the same bytes as the same borders applied
// to the model one side of one cell at a time, the plain way they are defined.
#include <gtest/gtest.h>

#include <vector>

#include "xls/BiffWorkbookWriter.h"
#include "xls/CellAddress.h"
#include "xls/WriterFixture.h"

namespace quarnel::test {
namespace {

constexpr int kXlLineStyleNone = -4142;

enum class Kind { Outline, EverySide };

struct Step {
    Kind kind;
    const char* first;
    const char* last;
    int lineStyle;
    int weight;
};

Line LineOf(const Step& step) {
    if (step.lineStyle == kXlLineStyleNone) return Line{};
    return Line{static_cast<std::uint8_t>(step.weight == xl::kMedium ? 2 : 1),
                kAutomaticLineColour};
}

// Sets `side` of every cell of `cells`, then that edge's other side on the existing neighbours
// that have a line there.
void SetSide(Workbook& book, Sheet& sheet, int side, const Line& line, const CellRange& cells) {
    const auto change = [&](Cell& cell, int changedSide) {
        CellFormat format = book.Format(cell.format);
        format.lines[changedSide] = line;
        cell.format = book.InternFormat(format);
    };
    for (int r = cells.firstRow; r <= cells.lastRow; ++r) {
        for (int c = cells.firstCol; c <= cells.lastCol; ++c) change(sheet.CellAt(r, c), side);
    }
    CellRange next = cells;
    if (side == kLeft) next.firstCol = next.lastCol = cells.firstCol - 1;
    if (side == kRight) next.firstCol = next.lastCol = cells.lastCol + 1;
    if (side == kTop) next.firstRow = next.lastRow = cells.firstRow - 1;
    if (side == kBottom) next.firstRow = next.lastRow = cells.lastRow + 1;
    if (next.firstRow < 0 || next.firstCol < 0 || next.lastRow >= kMaxRows ||
        next.lastCol >= kMaxColumns) {
        return;
    }
    const int facing = side ^ 1;
    for (int r = next.firstRow; r <= next.lastRow; ++r) {
        for (int c = next.firstCol; c <= next.lastCol; ++c) {
            Cell* cell = sheet.FindCell(r, c);
            if (cell && book.Format(cell->format).lines[facing].style != 0) change(*cell, facing);
        }
    }
}

void ApplyToModel(Workbook& book, Sheet& sheet, const Step& step) {
    const CellAddress first = *ParseCellAddress(step.first);
    const CellAddress last = *ParseCellAddress(step.last);
    const CellRange all{first.row, first.col, last.row, last.col};
    const Line line = LineOf(step);
    if (step.kind == Kind::EverySide) {
        for (int side : {kLeft, kRight, kTop, kBottom}) SetSide(book, sheet, side, line, all);
        return;
    }
    SetSide(book, sheet, kTop, line, {all.firstRow, all.firstCol, all.firstRow, all.lastCol});
    SetSide(book, sheet, kBottom, line, {all.lastRow, all.firstCol, all.lastRow, all.lastCol});
    SetSide(book, sheet, kLeft, line, {all.firstRow, all.firstCol, all.lastRow, all.firstCol});
    SetSide(book, sheet, kRight, line, {all.firstRow, all.lastCol, all.lastRow, all.lastCol});
}

TEST(BorderFormats, SavedBytesMatchBordersAppliedOneSideAtATime) {
    std::vector<Step> steps;
    // Seat labels: every cell thin, then a medium outline around the block.
    for (const char* cell : {"A1", "B1", "C1", "A2", "B2", "C2"}) {
        steps.push_back({Kind::Outline, cell, cell, xl::kContinuous, xl::kThin});
    }
    steps.push_back({Kind::Outline, "A1", "C2", xl::kContinuous, xl::kMedium});
    // Shared edges with lines on both sides, ranges one cell wide or high, lines removed.
    steps.push_back({Kind::EverySide, "B4", "D7", xl::kContinuous, xl::kThin});
    steps.push_back({Kind::Outline, "C5", "C5", xl::kContinuous, xl::kMedium});
    steps.push_back({Kind::Outline, "A3", "F9", xl::kContinuous, xl::kMedium});
    steps.push_back({Kind::Outline, "B5", "D5", kXlLineStyleNone, xl::kThin});
    steps.push_back({Kind::Outline, "E2", "E12", xl::kContinuous, xl::kThin});
    steps.push_back({Kind::EverySide, "C6", "D6", kXlLineStyleNone, xl::kThin});
    steps.push_back({Kind::Outline, "C1", "D8", xl::kContinuous, xl::kThin});
    // The edges of the worksheet, where a side has no neighbour.
    steps.push_back({Kind::EverySide, "IU65535", "IV65536", xl::kContinuous, xl::kThin});
    steps.push_back({Kind::Outline, "IV65536", "IV65536", xl::kContinuous, xl::kMedium});
    steps.push_back({Kind::Outline, "A1", "A65536", xl::kContinuous, xl::kMedium});

    NewBook automated;
    automated.Range("B5");
    automated.sheet.SetValue("值");
    Workbook model;
    for (int i = 1; i <= 3; ++i) model.sheets.emplace_back("Sheet" + std::to_string(i));
    SetText(model, model.sheets[0].CellAt(4, 1), "值");
    for (const Step& step : steps) {
        automated.Range(step.first, step.last);
        if (step.kind == Kind::Outline) {
            automated.sheet.SetBorder(step.lineStyle, step.weight, xl::kAutomatic);
        } else {
            automated.sheet.SetCellBorders(step.lineStyle, step.weight, xl::kAutomatic);
        }
        ApplyToModel(model, model.sheets[0], step);
    }
    const std::optional<std::string> expected = XlsFileBytes(model);
    ASSERT_TRUE(expected);
    EXPECT_EQ(XlsFileBytes(automated.book()), expected);
}

}  // namespace
}  // namespace quarnel::test
