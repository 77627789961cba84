// SPDX-License-Identifier: GPL-3.0-or-later
// The cells of an .xlsx worksheet: <row r="2"><c r="A2" t="s" s="1"><v>0</v></c>...</row>.
#include <optional>

#include "xls/XlsNumberText.h"
#include "xls/XlsxParts.h"
#include "xls/XmlValues.h"

namespace quarnel {

namespace {

constexpr std::int64_t kFarBeyondAnySheet = std::int64_t{1} << 40;

struct Position {
    std::int64_t row;  // 0-based
    std::int64_t col;
};

// "B12" as 0-based row and column; nullopt when it is no cell reference. Positions beyond the
// worksheet parse, so that SheetCellList can tell TooLarge from Damaged.
std::optional<Position> ParseReference(std::string_view text) {
    std::int64_t col = 0;
    std::size_t i = 0;
    for (; i < text.size() && col <= kFarBeyondAnySheet; ++i) {
        char c = text[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z') break;
        col = col * 26 + (c - 'A' + 1);
    }
    const std::optional<std::int64_t> row = ParseXmlCount(text.substr(i));
    if (i == 0 || col > kFarBeyondAnySheet || !row || *row == 0) return std::nullopt;
    return Position{*row - 1, col - 1};
}

// One <c> element as it is read.
struct CellInProgress {
    Position at{0, 0};
    std::string type;  // t: "s", "inlineStr", "str", "b", "e", "d"; empty or "n" for a number
    std::int64_t format = 0;
    std::string value;       // <v>
    std::string inlineText;  // <is>
    bool formula = false;    // an <f>: without a <v> it was never calculated
};

struct CellShown {
    std::string text;
    XlsCellKind kind = XlsCellKind::Text;
};

class SheetDataReader {
  public:
    SheetDataReader(XmlPartReader& xml, XlsxSharedStringsAhead& sharedStrings,
                    const std::vector<int>& padding, SheetCellList& cells)
        : xml_(xml), sharedStrings_(sharedStrings), padding_(padding), cells_(cells) {}

    OpenResult Read() {
        while (xml_.Next()) {
            if (const OpenResult step = Step(); step != OpenResult::Opened) return step;
        }
        return xml_.Outcome();
    }

  private:
    OpenResult Step() {
        if (xml_.IsText()) {
            if (cell_) ReadCellText();
        } else if (xml_.IsStart("row")) {
            return StartRow();
        } else if (xml_.IsEnd("row")) {
            nextRow_ = row_ + 1;
        } else if (xml_.IsStart("c")) {
            if (const OpenResult start = StartCell(); start != OpenResult::Opened) return start;
            if (xml_.IsEmptyElement()) cell_.reset();  // formatted but blank
        } else if (xml_.IsEnd("c")) {
            return EndCell();
        } else if (cell_) {
            ReadCellContent();
        }
        return OpenResult::Opened;
    }

    OpenResult StartRow() {
        row_ = nextRow_;
        if (const auto r = xml_.Attribute("r")) {
            const auto number = ParseXmlCount(*r);
            if (!number || *number == 0) return OpenResult::Damaged;
            row_ = *number - 1;
        }
        nextCol_ = 0;
        if (xml_.IsEmptyElement()) nextRow_ = row_ + 1;
        return OpenResult::Opened;
    }

    OpenResult StartCell() {
        cell_.emplace();
        cell_->at = {row_, nextCol_};
        if (const auto r = xml_.Attribute("r")) {
            const auto at = ParseReference(*r);
            if (!at) return OpenResult::Damaged;
            cell_->at = *at;
        }
        nextCol_ = cell_->at.col + 1;
        cell_->type = xml_.Attribute("t").value_or("");
        if (const auto s = xml_.Attribute("s")) {
            const auto format = ParseXmlCount(*s);
            if (!format) return OpenResult::Damaged;
            cell_->format = *format;
        }
        return OpenResult::Opened;
    }

    void ReadCellContent() {
        if (xml_.IsStart("f")) cell_->formula = true;
        if (xml_.IsStart("v")) {
            in_ = xml_.IsEmptyElement() ? In::Nothing : In::Value;
        } else if (xml_.IsStart("is")) {
            inInline_ = !xml_.IsEmptyElement();
        } else if (xml_.IsEnd("is")) {
            inInline_ = false;
        } else if (inInline_ && xml_.IsStart("t")) {
            in_ = xml_.IsEmptyElement() ? In::Nothing : In::InlineText;
        } else if (xml_.IsStart("rPh")) {
            inPhonetic_ = !xml_.IsEmptyElement();
        } else if (xml_.IsEnd("rPh")) {
            inPhonetic_ = false;
        } else if (xml_.IsEnd("v") || xml_.IsEnd("t")) {
            in_ = In::Nothing;
        }
    }

    void ReadCellText() {
        if (inPhonetic_) return;
        if (in_ == In::Value) cell_->value += xml_.Text();
        if (in_ == In::InlineText) cell_->inlineText += xml_.Text();
    }

    OpenResult EndCell() {
        if (!cell_) return OpenResult::Opened;
        std::optional<CellShown> shown = CellText(*cell_);
        if (!shown) return OpenResult::Damaged;
        const OpenResult added =
            cells_.Add(cell_->at.row, cell_->at.col, std::move(shown->text), shown->kind);
        cell_.reset();
        in_ = In::Nothing;
        inInline_ = inPhonetic_ = false;
        return added;
    }

    // What the cell shows; nullopt for a value its type cannot have.
    std::optional<CellShown> CellText(CellInProgress& cell) {
        const std::string& type = cell.type;
        if (type == "inlineStr") return CellShown{std::move(cell.inlineText)};
        if (cell.value.empty()) {
            return CellShown{{}, cell.formula ? XlsCellKind::MissingResult : XlsCellKind::Text};
        }
        if (type == "s") {
            const auto index = ParseXmlCount(cell.value);
            const std::string* text =
                index ? sharedStrings_.At(static_cast<std::size_t>(*index)) : nullptr;
            if (text == nullptr) return std::nullopt;
            return CellShown{*text};
        }
        if (type == "b") {
            if (cell.value != "0" && cell.value != "1") return std::nullopt;
            return CellShown{cell.value == "1" ? "TRUE" : "FALSE"};
        }
        if (type == "d") return CellShown{IsoDateText(cell.value)};
        if (type == "str" || type == "e") return CellShown{std::move(cell.value)};
        const std::optional<double> number = ParseXmlNumber(cell.value);
        if (!number) return std::nullopt;
        const bool known = cell.format < static_cast<std::int64_t>(padding_.size());
        const int shape = known ? padding_[static_cast<std::size_t>(cell.format)] : 0;
        return CellShown{PaddedNumberText(*number, shape),
                         shape < 0 ? XlsCellKind::Text : XlsCellKind::Number};
    }

    enum class In { Nothing, Value, InlineText };

    XmlPartReader& xml_;
    XlsxSharedStringsAhead& sharedStrings_;
    const std::vector<int>& padding_;
    SheetCellList& cells_;
    std::int64_t row_ = 0, nextRow_ = 0, nextCol_ = 0;
    std::optional<CellInProgress> cell_;
    In in_ = In::Nothing;
    bool inInline_ = false, inPhonetic_ = false;
};

}  // namespace

OpenResult ReadXlsxSheetData(XmlPartReader& xml, XlsxSharedStringsAhead& sharedStrings,
                             const std::vector<int>& padding, SheetCellList& cells) {
    return SheetDataReader(xml, sharedStrings, padding, cells).Read();
}

}  // namespace quarnel
