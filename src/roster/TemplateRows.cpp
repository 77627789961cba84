// SPDX-License-Identifier: GPL-3.0-or-later
// The template's rows: the five fixed columns A to E.
#include <algorithm>
#include <array>
#include <unordered_set>
#include <vector>

#include "base/ParallelFor.h"
#include "roster/LostCellTexts.h"
#include "roster/StudentRowReading.h"
#include "roster/TemplateHeader.h"
#include "store/CommaList.h"

namespace quarnel {
namespace {

// Columns A to E, in the order of the header.
enum Column { kGradeColumn, kClassColumn, kNameColumn, kSeatColumn, kExamNumberColumn };
constexpr int kColumns = 5;
constexpr std::size_t kRowsPerTask = 4096;

// One row as read: wholly blank, or cleaned (its error a cell's fault or the row's own).
struct TemplateRow {
    bool blank = false;
    CleanedRosterRow cleaned;
};

TemplateRow ReadTemplateRow(const RosterGrid& sheet, int row) {
    TemplateRow read;
    const int rowNumber = row + 1;
    RosterRowCells cells;
    std::string* texts[kColumns] = {&cells.grade, &cells.classNumber, &cells.name, &cells.seat,
                                    &cells.examNumber};
    for (int col = 0; col < kColumns; ++col) {
        const XlsCellValue* cell = sheet.Find(row, col);
        if (Outcome kept = CheckCellKept(cell, rowNumber, col == kExamNumberColumn); !kept.ok) {
            read.cleaned.error = std::move(kept.message);
            return read;
        }
        if (cell != nullptr) *texts[col] = cell->text;
    }
    read.blank = IsBlankRow(cells);
    if (!read.blank) read.cleaned = CleanRosterRow(rowNumber, cells);
    return read;
}

}  // namespace

bool IsTemplateHeader(const RosterGrid& sheet) {
    std::array<std::string, 5> firstRow;
    for (int col = 0; col < kColumns; ++col) firstRow[col] = std::string(sheet.Text(0, col));
    return CheckRosterHeader(firstRow).ok;
}

RowsRead ReadTemplateRows(const RosterGrid& sheet) {
    // Every row is read and cleaned on its own, spread over a few threads; then the rows are
    // taken in order, so that the first error found is the first row's that has one.
    const int rows = std::max(sheet.RowCount() - 1, 0);  // from row 2
    std::vector<TemplateRow> read(static_cast<std::size_t>(rows));
    std::vector<std::size_t> weights((read.size() + kRowsPerTask - 1) / kRowsPerTask, kRowsPerTask);
    ParallelForRanges(weights, MaxParallelThreads(), [&](std::size_t first, std::size_t last) {
        const std::size_t end = std::min(last * kRowsPerTask, read.size());
        for (std::size_t i = first * kRowsPerTask; i < end; ++i) {
            read[i] = ReadTemplateRow(sheet, static_cast<int>(i) + 1);
        }
    });
    RowsRead result;
    std::unordered_set<std::string> seen;  // the labels in result.composition
    int emptyRows = 0, skipped = 0;        // empty rows since the last student, and before it
    for (TemplateRow& row : read) {
        if (row.blank) {
            ++emptyRows;
            continue;
        }
        skipped += emptyRows;
        emptyRows = 0;
        if (!row.cleaned.error.empty()) {
            result.error = std::move(row.cleaned.error);
            return result;
        }
        RosterRecord& record = row.cleaned.record;
        if (seen.insert(record.classLabel).second) {
            result.composition = CommaList::Append(result.composition, record.classLabel);
        }
        result.records.push_back(std::move(record));
    }
    if (skipped > 0) result.notes.push_back(SkippedRowsNote(skipped));
    return result;
}

}  // namespace quarnel
