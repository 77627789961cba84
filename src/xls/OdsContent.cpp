// SPDX-License-Identifier: GPL-3.0-or-later
// content.xml: its automatic styles, then the first table's columns, rows and cells.
#include <algorithm>
#include <optional>
#include <vector>

#include "xls/OdsContent.h"
#include "xls/OdsNamespaces.h"
#include "xls/XlsNumberText.h"
#include "xls/XmlValues.h"

namespace quarnel {

namespace {

using ods::kOffice;
using ods::kTable;
using ods::kText;

// text:s with a larger count is no roster's; the cap keeps one element from making megabytes.
constexpr std::int64_t kMostSpaces = 1024;

// One table:table-cell as it is read.
struct CellInProgress {
    std::int64_t repeat = 1;
    std::string valueType;  // office:value-type
    std::string value;      // office:value
    std::string boolean;    // office:boolean-value
    std::string stringValue;
    std::string date;      // office:date-value
    std::string time;      // office:time-value
    bool number = false;   // a number cell, as CellText found
    bool formula = false;  // table:formula: without a value type it was never calculated
    std::string style;     // table:style-name
    std::string text;      // of its paragraphs
    int paragraphs = 0;
    int paragraphDepth = 0;
    int noteDepth = 0;  // inside office:annotation, whose text is not the cell's
};

class ContentReader {
  public:
    ContentReader(XmlPartReader& xml, OdsStyles& styles, std::vector<XlsSheetValues>& sheets)
        : xml_(xml), styles_(styles), sheets_(sheets) {}

    OpenResult Read() {
        while (xml_.Next()) {
            if (const OpenResult step = Step(); step != OpenResult::Opened) return step;
            if (tableDone_) {
                sheets_.push_back({std::move(name_), cells_.Take()});
                if (sheets_.size() > kMaxSheets) return OpenResult::TooManySheets;
                StartAnotherTable();
            }
        }
        const OpenResult outcome = xml_.Outcome();
        if (outcome != OpenResult::Opened) return outcome;
        return sheets_.empty() ? OpenResult::Damaged : OpenResult::Opened;  // no table
    }

  private:
    void StartAnotherTable() {
        name_.clear();  // cells_ goes on counting: its budgets are the workbook's
        tableDone_ = false;
        columnStyles_.clear();
        row_ = 0;
        rowRepeat_ = 1;
        col_ = 0;
        rowCells_.clear();
        rowTextBytes_ = 0;
    }

    OpenResult Step() {
        if (tableDepth_ == 0) {
            styles_.Read(xml_);
            if (xml_.IsStart("table") && !xml_.IsEmptyElement()) {
                tableDepth_ = 1;
                name_ = xml_.Attribute("name", kTable).value_or("");
            }
            return OpenResult::Opened;
        }
        if (xml_.IsStart("table") && !xml_.IsEmptyElement()) {
            ++tableDepth_;  // a table inside the table: not the sheet's own cells
        } else if (xml_.IsEnd("table")) {
            tableDone_ = --tableDepth_ == 0;
        } else if (tableDepth_ == 1) {
            return ReadTable();
        }
        return OpenResult::Opened;
    }

    std::optional<std::int64_t> Repeat(const char* attribute) const {
        const auto text = xml_.Attribute(attribute, kTable);
        if (!text) return 1;
        const auto count = ParseXmlCount(*text);
        if (!count || *count == 0) return std::nullopt;
        return count;
    }

    OpenResult ReadTable() {
        if (cell_) return ReadCellContent();
        if (xml_.IsStart("table-column")) {
            const auto repeat = Repeat("number-columns-repeated");
            if (!repeat) return OpenResult::Damaged;
            const std::string style(xml_.Attribute("default-cell-style-name", kTable).value_or(""));
            const auto room = kMaxColumns - static_cast<std::int64_t>(columnStyles_.size());
            columnStyles_.insert(columnStyles_.end(),
                                 static_cast<std::size_t>(std::min(*repeat, room)), style);
        } else if (xml_.IsStart("table-row")) {
            const auto repeat = Repeat("number-rows-repeated");
            if (!repeat) return OpenResult::Damaged;
            rowRepeat_ = *repeat;
            col_ = 0;
            rowCells_.clear();
            rowTextBytes_ = 0;
            if (xml_.IsEmptyElement()) return EndRow();
        } else if (xml_.IsEnd("table-row")) {
            return EndRow();
        } else if (xml_.IsStart("table-cell") || xml_.IsStart("covered-table-cell")) {
            return StartCell();
        }
        return OpenResult::Opened;
    }

    OpenResult StartCell() {
        const auto repeat = Repeat("number-columns-repeated");
        if (!repeat) return OpenResult::Damaged;
        cell_.emplace();
        cell_->repeat = *repeat;
        cell_->valueType = xml_.Attribute("value-type", kOffice).value_or("");
        cell_->value = xml_.Attribute("value", kOffice).value_or("");
        cell_->boolean = xml_.Attribute("boolean-value", kOffice).value_or("");
        cell_->stringValue = xml_.Attribute("string-value", kOffice).value_or("");
        cell_->date = xml_.Attribute("date-value", kOffice).value_or("");
        cell_->time = xml_.Attribute("time-value", kOffice).value_or("");
        cell_->formula = xml_.Attribute("formula", kTable).has_value();
        cell_->style = xml_.Attribute("style-name", kTable).value_or("");
        return xml_.IsEmptyElement() ? EndCell() : OpenResult::Opened;
    }

    OpenResult ReadCellContent() {
        CellInProgress& cell = *cell_;
        if (xml_.IsEnd("table-cell") || xml_.IsEnd("covered-table-cell")) return EndCell();
        if (xml_.IsStart("annotation")) {
            if (!xml_.IsEmptyElement()) ++cell.noteDepth;
        } else if (xml_.IsEnd("annotation")) {
            --cell.noteDepth;
        } else if (cell.noteDepth > 0) {
            return OpenResult::Opened;
        } else if (xml_.IsStart("p") || xml_.IsStart("h")) {
            if (cell.paragraphs++ > 0) cell.text += '\n';
            if (!xml_.IsEmptyElement()) ++cell.paragraphDepth;
        } else if (xml_.IsEnd("p") || xml_.IsEnd("h")) {
            --cell.paragraphDepth;
        } else if (cell.paragraphDepth > 0) {
            ReadParagraphContent(cell);
        }
        return OpenResult::Opened;
    }

    void ReadParagraphContent(CellInProgress& cell) {
        if (xml_.IsText()) {
            cell.text += xml_.Text();
        } else if (xml_.IsStart("s")) {
            const auto count = ParseXmlCount(xml_.Attribute("c", kText).value_or("1"));
            cell.text.append(static_cast<std::size_t>(std::min(count.value_or(1), kMostSpaces)),
                             ' ');
        } else if (xml_.IsStart("tab")) {
            cell.text += '\t';
        } else if (xml_.IsStart("line-break")) {
            cell.text += '\n';
        }
    }

    // What the cell shows; nullopt for a number that is none.
    std::optional<std::string> CellText(CellInProgress& cell) const {
        const std::string& type = cell.valueType;
        if (type == "float" || type == "percentage" || type == "currency") {
            const std::optional<double> number = ParseXmlNumber(cell.value);
            if (!number) return std::nullopt;
            cell.number = true;
            return PaddedNumberText(*number, Padding(cell.style));
        }
        // As the .xls and .xlsx readers show a date or time, whatever the style shows.
        if (type == "date" && !cell.date.empty()) return IsoDateText(cell.date);
        if (type == "time" && !cell.time.empty()) return IsoDurationText(cell.time);
        if (type == "boolean") return std::string(cell.boolean == "true" ? "TRUE" : "FALSE");
        if (cell.text.empty() && type == "string") return std::move(cell.stringValue);
        return std::move(cell.text);
    }

    int Padding(const std::string& cellStyle) const {
        const std::string& style =
            !cellStyle.empty() || col_ >= static_cast<std::int64_t>(columnStyles_.size())
                ? cellStyle
                : columnStyles_[static_cast<std::size_t>(col_)];
        return styles_.Padding(style);
    }

    OpenResult EndCell() {
        std::optional<std::string> text = CellText(*cell_);
        const std::int64_t repeat = cell_->repeat;
        const bool uncalculated =
            cell_->formula && cell_->valueType.empty() && text && text->empty();
        const XlsCellKind kind = cell_->number  ? XlsCellKind::Number
                                 : uncalculated ? XlsCellKind::MissingResult
                                                : XlsCellKind::Text;
        cell_.reset();
        if (!text) return OpenResult::Damaged;
        if (!text->empty() || uncalculated) {
            if (col_ + repeat > kMaxColumns) return OpenResult::OutsideSheet;
            // repeat is below kMaxColumns here, so the product cannot overflow.
            rowTextBytes_ += text->size() * static_cast<std::size_t>(repeat);
            if (rowTextBytes_ > kMaxSheetTextBytes) return OpenResult::TooMuchText;
            for (std::int64_t i = 0; i < repeat; ++i) rowCells_.push_back({col_ + i, *text, kind});
        }
        col_ += repeat;
        return OpenResult::Opened;
    }

    OpenResult EndRow() {
        if (!rowCells_.empty()) {
            if (row_ + rowRepeat_ > kMaxReadRows) return OpenResult::OutsideSheet;
            // Below kMaxReadRows repeats of at most kMaxColumns cells: no product overflows.
            const auto repeats = static_cast<std::size_t>(rowRepeat_);
            if (const OpenResult room =
                    cells_.Room(rowCells_.size() * repeats, rowTextBytes_ * repeats);
                room != OpenResult::Opened) {
                return room;
            }
            for (std::int64_t i = 0; i < rowRepeat_; ++i) {
                for (const RowCell& cell : rowCells_) {
                    if (const OpenResult added =
                            cells_.Add(row_ + i, cell.col, cell.text, cell.kind);
                        added != OpenResult::Opened) {
                        return added;
                    }
                }
            }
        }
        row_ += rowRepeat_;
        rowCells_.clear();
        rowTextBytes_ = 0;
        return OpenResult::Opened;
    }

    XmlPartReader& xml_;
    OdsStyles& styles_;
    std::vector<XlsSheetValues>& sheets_;
    std::string name_;  // of the table being read
    SheetCellList cells_;

    int tableDepth_ = 0;
    bool tableDone_ = false;
    std::vector<std::string> columnStyles_;  // default cell style of each column
    std::int64_t row_ = 0, rowRepeat_ = 1, col_ = 0;
    struct RowCell {
        std::int64_t col;
        std::string text;
        XlsCellKind kind;
    };
    std::vector<RowCell> rowCells_;  // the row's cells that show text
    std::size_t rowTextBytes_ = 0;
    std::optional<CellInProgress> cell_;
};

}  // namespace

OpenResult ReadOdsTables(XmlPartReader& xml, OdsStyles& styles,
                         std::vector<XlsSheetValues>& sheets) {
    return ContentReader(xml, styles, sheets).Read();
}

}  // namespace quarnel
