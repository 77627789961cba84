// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The student rows of a roster file, read before anything is written: the template's fixed
// columns, or a school's own list whose header and columns are found (RosterColumns.h).
#include <string>
#include <vector>

#include "roster/ColumnFinding.h"
#include "roster/RowToRecord.h"
#include "roster/SheetWalk.h"

namespace quarnel {

struct RowsRead {
    std::vector<RosterRecord> records;
    std::string composition;  // ClassLabelList in first-seen order
    std::string error;        // the first row error; empty when every row was good
    // A school's list whose header was not found on any sheet: error says why.
    bool noHeader = false;
    // A sheet with a header but neither a class column nor a class its name gives.
    bool noClass = false;
    // Lines for the operator after 导入完毕!: where the header was, duplicate columns, names with
    // blanks inside, sheets not imported, empty rows skipped.
    std::vector<std::string> notes;
};

// What the operator chose for a school's list: columns and header row, and the class of a sheet
// that names none (a class teacher's own list of 姓名, 性别).
struct RosterImportChoices {
    ColumnChoices columns;
    std::string className;  // e.g. 高一(3)班; empty for none
    bool Empty() const {
        return columns.headers.empty() && columns.headerRow == 0 && className.empty();
    }
};

// The note for empty rows skipped between students.
std::string SkippedRowsNote(int count);

// Row 1 of the first sheet holds exactly 年级, 班号, 姓名, 座号, 考号 (blanks around them aside).
bool IsTemplateHeader(const RosterGrid& sheet);

// The template's rows: from row 2, columns A to E; wholly empty rows are skipped and counted.
RowsRead ReadTemplateRows(const RosterGrid& sheet);

// A school's list: every sheet whose header is found, in sheet order. existingClasses are the
// exam's classes so far, whose grade names new rows of the same grade take.
RowsRead ReadSchoolRows(const std::vector<XlsSheetValues>& sheets,
                        const RosterImportChoices& choices,
                        const std::vector<std::string>& existingClasses);

}  // namespace quarnel
