// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/ColumnFinding.h"

#include "base/TextEdit.h"
#include "exam/TypedText.h"
#include "roster/PastedCellCleaning.h"
#include "xls/CellAddress.h"

namespace quarnel {
namespace {

struct FieldWords {
    RosterField field;
    std::array<std::string_view, 5> words;  // the field's own word first; empty ones unused
};

constexpr std::array<FieldWords, kRosterFieldCount> kFieldWords = {{
    {RosterField::Name, {"姓名", "学生姓名", "考生姓名"}},
    {RosterField::Class, {"班级", "班号", "班级名称", "行政班", "所在班级"}},
    {RosterField::Grade, {"年级", "年级名称"}},
    {RosterField::ExamNumber, {"考号", "准考证号", "考生号", "考试号"}},
    {RosterField::Seat, {"座号", "座位号", "班内学号"}},
    {RosterField::StudentId, {"学号"}},
}};

std::size_t IndexOf(RosterField field) { return static_cast<std::size_t>(field); }

std::string ColumnName(int col) {
    const std::string cell = FormatCellAddress({0, col});
    return cell.substr(0, cell.find_first_of("0123456789")) + "列";
}

std::string RowName(int row) { return "第" + std::to_string(row + 1) + "行"; }

// The header texts that name a field; a chosen text replaces the field's usual words.
std::optional<RosterField> FieldOfHeader(std::string_view header, const ColumnChoices& choices) {
    for (const auto& [field, text] : choices.headers) {
        if (WithoutBlanks(TrimCell(text)) == header) return field;
    }
    const std::optional<RosterField> field = FieldOfWord(header);
    if (!field) return std::nullopt;
    for (const auto& chosen : choices.headers) {
        if (chosen.first == *field) return std::nullopt;  // the operator named another column
    }
    return field;
}

RosterColumns ColumnsOfRow(const RosterGrid& sheet, int row, const ColumnChoices& choices) {
    RosterColumns found;
    found.headerRow = row;
    for (const XlsCellValue& cell : sheet.Row(row)) {
        const std::string header = WithoutBlanks(TrimCell(cell.text));
        const std::optional<RosterField> field = FieldOfHeader(header, choices);
        if (!field) continue;
        int& column = found.column[IndexOf(*field)];
        if (column < 0) {
            column = cell.col;
            continue;
        }
        found.warnings.push_back(RowName(row) + "的" + ColumnName(column) + "和" +
                                 ColumnName(cell.col) + "都是" + std::string(FieldWord(*field)) +
                                 ",使用" + ColumnName(column));
    }
    return found;
}

std::string MissingChosenHeader(const RosterGrid& sheet, int row, const ColumnChoices& choices) {
    for (const auto& [field, text] : choices.headers) {
        bool present = false;
        for (const XlsCellValue& cell : sheet.Row(row)) {
            present = present || WithoutBlanks(TrimCell(cell.text)) == WithoutBlanks(text);
        }
        if (!present) {
            return "指定的" + std::string(FieldWord(field)) + "列\"" + text + "\"在" +
                   RowName(row) + "中没有找到!";
        }
    }
    return {};
}

std::string NoHeaderMessage(int firstRow, int lastRow, const ColumnChoices& choices) {
    const std::string rows = firstRow == lastRow ? RowName(firstRow)
                                                 : "第" + std::to_string(firstRow + 1) + "至" +
                                                       std::to_string(lastRow + 1) + "行";
    for (const auto& [field, text] : choices.headers) {
        if (field == RosterField::Name) {
            return "没有找到表头:指定的姓名列\"" + text + "\"在" + rows + "中没有找到!";
        }
    }
    return "没有找到表头:" + rows + "中没有姓名列(姓名、学生姓名、考生姓名).";
}

}  // namespace

std::string_view FieldWord(RosterField field) { return kFieldWords[IndexOf(field)].words[0]; }

std::optional<RosterField> FieldOfWord(std::string_view word) {
    for (const FieldWords& entry : kFieldWords) {
        for (const std::string_view synonym : entry.words) {
            if (!synonym.empty() && synonym == word) return entry.field;
        }
    }
    return std::nullopt;
}

std::string ParseColumnMapping(std::string_view mapping, ColumnChoices& choices) {
    const std::string commas = ReplaceAll(ReplaceAll(mapping, "，", ","), "＝", "=");
    std::string_view text = commas;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        std::string_view entry = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        if (TrimCell(entry).empty()) continue;
        const std::size_t equals = entry.find('=');
        const std::optional<RosterField> field =
            equals == std::string_view::npos ? std::nullopt
                                             : FieldOfWord(TrimCell(entry.substr(0, equals)));
        const std::string_view header = equals == std::string_view::npos
                                            ? std::string_view()
                                            : TrimCell(entry.substr(equals + 1));
        if (!field || header.empty()) {
            return "列对应\"" + std::string(entry) +
                   "\"应写作 字段=表头,字段为姓名、班级、年级、考号或座号,如 姓名=学生姓名";
        }
        choices.headers.emplace_back(*field, std::string(header));
    }
    return {};
}

std::string FormatColumnMapping(const ColumnChoices& choices) {
    std::string text;
    for (const auto& [field, header] : choices.headers) {
        if (!text.empty()) text += ",";
        text += std::string(FieldWord(field)) + "=" + header;
    }
    return text;
}

RosterColumns FindRosterColumns(const RosterGrid& sheet, const ColumnChoices& choices) {
    const int first = choices.headerRow > 0 ? choices.headerRow - 1 : 0;
    const int last = choices.headerRow > 0 ? first : kHeaderRowsLookedAt - 1;
    std::optional<RosterColumns> nameOnly;
    for (int row = first; row <= last; ++row) {
        RosterColumns found = ColumnsOfRow(sheet, row, choices);
        if (!found.Has(RosterField::Name)) continue;
        if (found.Has(RosterField::Class)) {
            found.error = MissingChosenHeader(sheet, row, choices);
            return found;
        }
        if (!nameOnly) nameOnly = std::move(found);
    }
    if (nameOnly) {
        nameOnly->error = MissingChosenHeader(sheet, nameOnly->headerRow, choices);
        return *nameOnly;
    }
    RosterColumns none;
    none.error = NoHeaderMessage(first, last, choices);
    return none;
}

}  // namespace quarnel
