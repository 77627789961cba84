// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a school's roster keeps its header and its columns: the first of rows 1-10 holding a
// name column and a class column (rows above it are titles), columns found by name in any order.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "roster/SheetWalk.h"

namespace quarnel {

// StudentId is the column a corrected roster's rows are matched by after 考号 (学号, or any
// column the operator names so, such as 学籍号); it is kept beside the roster, never printed.
enum class RosterField { Name, Class, Grade, ExamNumber, Seat, StudentId };
constexpr std::size_t kRosterFieldCount = 6;

// The field's own word: 姓名, 班级, 年级, 考号, 座号, 学号.
std::string_view FieldWord(RosterField field);
// The field a word names: its own word or a header that means it (学生姓名, 行政班, 准考证号, …);
// nullopt for none.
std::optional<RosterField> FieldOfWord(std::string_view word);

// What the operator chose where the names do not tell: header texts for fields (姓名=学生姓名)
// and the header's row.
struct ColumnChoices {
    std::vector<std::pair<RosterField, std::string>> headers;
    int headerRow = 0;  // from 1; 0 to look for it in rows 1-10
};

// Reads "姓名=学生姓名,班级=行政班" into choices.headers; the message for a text that is none.
std::string ParseColumnMapping(std::string_view text, ColumnChoices& choices);
// The headers of choices in that form.
std::string FormatColumnMapping(const ColumnChoices& choices);

struct RosterColumns {
    int headerRow = -1;  // 0-based; -1 when no header was found
    std::array<int, kRosterFieldCount> column{-1, -1, -1, -1, -1, -1};  // 0-based; -1 when absent
    std::vector<std::string> warnings;  // duplicate columns, the first one used
    std::string error;                  // why no header was found

    int Of(RosterField field) const { return column[static_cast<std::size_t>(field)]; }
    bool Has(RosterField field) const { return Of(field) >= 0; }
};

constexpr int kHeaderRowsLookedAt = 10;

// The header of one sheet. Found: a row with a name column, and the first such row that also has
// a class column when there is one. Not found (error set): no row of those looked at names a
// name column, or a chosen header text is not in the header row.
RosterColumns FindRosterColumns(const RosterGrid& sheet, const ColumnChoices& choices);

}  // namespace quarnel
