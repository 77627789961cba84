// The template's rows: the five fixed columns A to E.
#include <array>
#include <unordered_set>

#include "exam/RosterCellFaults.h"
#include "exam/RosterHeader.h"
#include "exam/RosterRows.h"
#include "store/CommaList.h"

namespace quarnel {
namespace {

// Columns A to E, in the order of the header.
enum Column { kGradeColumn, kClassColumn, kNameColumn, kSeatColumn, kExamNumberColumn };
constexpr int kColumns = 5;

}  // namespace

bool IsTemplateHeader(const RosterGrid& sheet) {
    std::array<std::string, 5> firstRow;
    for (int col = 0; col < kColumns; ++col) firstRow[col] = std::string(sheet.Text(0, col));
    return RosterHeaderMismatch(firstRow).empty();
}

RowsRead ReadTemplateRows(const RosterGrid& sheet) {
    RowsRead result;
    std::unordered_set<std::string> seen;  // the labels in result.composition
    int emptyRows = 0, skipped = 0;        // empty rows since the last student, and before it
    for (int row = 1; row < sheet.RowCount(); ++row) {
        const int rowNumber = row + 1;
        RosterRowCells cells;
        std::string* texts[kColumns] = {&cells.grade, &cells.classNumber, &cells.name, &cells.seat,
                                        &cells.examNumber};
        for (int col = 0; col < kColumns; ++col) {
            const XlsCellValue* cell = sheet.Find(row, col);
            if (std::string fault = CellFault(cell, rowNumber, col == kExamNumberColumn);
                !fault.empty()) {
                result.error = std::move(fault);
                return result;
            }
            if (cell != nullptr) *texts[col] = cell->text;
        }
        if (IsBlankRow(cells)) {
            ++emptyRows;
            continue;
        }
        skipped += emptyRows;
        emptyRows = 0;
        CleanedRosterRow cleaned = CleanRosterRow(rowNumber, cells);
        if (!cleaned.error.empty()) {
            result.error = std::move(cleaned.error);
            return result;
        }
        if (seen.insert(cleaned.record.classLabel).second) {
            result.composition = CommaList::Append(result.composition, cleaned.record.classLabel);
        }
        result.records.push_back(std::move(cleaned.record));
    }
    if (skipped > 0) result.notes.push_back(SkippedRowsNote(skipped));
    return result;
}

}  // namespace quarnel
