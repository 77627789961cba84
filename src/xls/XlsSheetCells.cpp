#include "xls/XlsSheetCells.h"

#include <bit>
#include <cstdint>
#include <optional>

#include "xls/SheetCellList.h"
#include "xls/XlsNumberText.h"
#include "xls/XlsRecordIds.h"
#include "xls/XlsRecordStream.h"
#include "xls/XlsStrings.h"

namespace quarnel {

namespace {

constexpr int kColumnCount = 256;
constexpr std::size_t kMulRkCellSize = 6;          // ixfe(2) rk(4)
constexpr std::uint16_t kFormulaSpecial = 0xFFFF;  // result bytes 6-7 of a non-number result

enum class FormulaResult : std::uint8_t { String = 0, Boolean = 1, Error = 2, EmptyString = 3 };

const char* ErrorText(std::uint8_t code) {
    switch (code) {
        case 0x00:
            return "#NULL!";
        case 0x07:
            return "#DIV/0!";
        case 0x0F:
            return "#VALUE!";
        case 0x17:
            return "#REF!";
        case 0x1D:
            return "#NAME?";
        case 0x24:
            return "#NUM!";
        default:
            return "#N/A";  // 0x2A, and any code this reader does not know
    }
}

std::string BoolErrText(std::uint8_t value, bool isError) {
    if (isError) return ErrorText(value);
    return value ? "TRUE" : "FALSE";
}

struct CellPosition {
    int row = 0;
    int col = 0;
};

// Reads one worksheet's cell records into cells; false on a record that cannot be read.
class SheetCellReader {
  public:
    SheetCellReader(const std::vector<std::string>& sharedStrings,
                    const std::vector<int>& xfZeroPadding, std::vector<XlsCellValue>& cells)
        : sharedStrings_(sharedStrings), xfZeroPadding_(xfZeroPadding), cells_(cells) {}

    bool Read(const XlsRecord& record) {
        XlsRecordCursor cursor(record);
        switch (record.id) {
            case biff::kLabelSst:
                return LabelSst(cursor);
            case biff::kLabel:
            case biff::kRString:
                return Label(cursor);
            case biff::kNumber:
                return Number(cursor);
            case biff::kRk:
                return Rk(cursor);
            case biff::kMulRk:
                return MulRk(record, cursor);
            case biff::kFormula:
                return Formula(cursor);
            case biff::kString:
                return FormulaString(cursor);
            case biff::kBoolErr:
                return BoolErr(cursor);
            default:
                return true;  // blanks and everything that holds no value
        }
    }

  private:
    std::optional<CellPosition> Position(XlsRecordCursor& cursor) {
        const int row = cursor.U16();
        const int col = cursor.U16();
        if (!cursor.ok() || col >= kColumnCount) return std::nullopt;
        return CellPosition{row, col};
    }

    std::string NumberText(double value, std::uint16_t xf) const {
        return PaddedNumberText(value, xf < xfZeroPadding_.size() ? xfZeroPadding_[xf] : 0);
    }

    void Add(CellPosition at, std::string text) {
        if (!text.empty()) cells_.push_back({at.row, at.col, std::move(text)});
    }

    bool LabelSst(XlsRecordCursor& cursor) {
        const auto at = Position(cursor);
        cursor.U16();  // ixfe
        const std::uint32_t index = cursor.U32();
        if (!at || !cursor.ok() || index >= sharedStrings_.size()) return false;
        Add(*at, sharedStrings_[index]);
        return true;
    }

    bool Label(XlsRecordCursor& cursor) {
        const auto at = Position(cursor);
        cursor.U16();
        if (!at) return false;
        auto text = ReadXlsString(cursor, XlsLengthField::TwoBytes, XlsStringKind::Plain);
        if (!text) return false;
        Add(*at, std::move(*text));  // RSTRING's formatting runs after the text are not needed
        return true;
    }

    bool Number(XlsRecordCursor& cursor) {
        const auto at = Position(cursor);
        const std::uint16_t xf = cursor.U16();
        const double value = cursor.F64();
        if (!at || !cursor.ok()) return false;
        Add(*at, NumberText(value, xf));
        return true;
    }

    bool Rk(XlsRecordCursor& cursor) {
        const auto at = Position(cursor);
        const std::uint16_t xf = cursor.U16();
        const std::uint32_t rk = cursor.U32();
        if (!at || !cursor.ok()) return false;
        Add(*at, NumberText(XlsRkValue(rk), xf));
        return true;
    }

    bool MulRk(const XlsRecord& record, XlsRecordCursor& cursor) {
        // rw colFirst (ixfe rk)... colLast: the count follows from the record's length.
        const auto first = Position(cursor);
        if (!first || record.body.size() < 6) return false;
        const std::size_t count = (record.body.size() - 6) / kMulRkCellSize;
        if (first->col + count > kColumnCount) return false;
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint16_t xf = cursor.U16();
            const std::uint32_t rk = cursor.U32();
            Add({first->row, first->col + static_cast<int>(i)}, NumberText(XlsRkValue(rk), xf));
        }
        return cursor.ok();
    }

    bool Formula(XlsRecordCursor& cursor) {
        // The 8 result bytes are a double unless their top 16 bits are 0xFFFF; then byte 0
        // gives the kind of result and byte 2 a boolean or error value.
        const auto at = Position(cursor);
        const std::uint16_t xf = cursor.U16();
        const std::uint32_t low = cursor.U32();
        const std::uint32_t high = cursor.U32();
        if (!at || !cursor.ok()) return false;
        stringPending_ = false;
        if ((high >> 16) != kFormulaSpecial) {
            Add(*at, NumberText(std::bit_cast<double>(low | std::uint64_t{high} << 32), xf));
            return true;
        }
        const auto value = static_cast<std::uint8_t>(low >> 16);
        switch (static_cast<FormulaResult>(low & 0xFF)) {
            case FormulaResult::String:
                pendingStringAt_ = *at;
                stringPending_ = true;
                break;
            case FormulaResult::Boolean:
                Add(*at, BoolErrText(value, false));
                break;
            case FormulaResult::Error:
                Add(*at, BoolErrText(value, true));
                break;
            default:
                break;  // an empty string, or a kind this reader does not know: nothing shown
        }
        return true;
    }

    bool FormulaString(XlsRecordCursor& cursor) {
        auto text = ReadXlsString(cursor, XlsLengthField::TwoBytes, XlsStringKind::Plain);
        if (!text) return false;
        if (stringPending_) Add(pendingStringAt_, std::move(*text));
        stringPending_ = false;
        return true;
    }

    bool BoolErr(XlsRecordCursor& cursor) {
        const auto at = Position(cursor);
        cursor.U16();
        const std::uint8_t value = cursor.U8();
        const bool isError = cursor.U8() != 0;
        if (!at || !cursor.ok()) return false;
        Add(*at, BoolErrText(value, isError));
        return true;
    }

    const std::vector<std::string>& sharedStrings_;
    const std::vector<int>& xfZeroPadding_;
    std::vector<XlsCellValue>& cells_;
    // A string formula waiting for its STRING record, and where it stands.
    bool stringPending_ = false;
    CellPosition pendingStringAt_;
};

}  // namespace

namespace {

bool ReadWorksheetBof(XlsRecordStream& records) {
    XlsRecord bof;
    if (records.Next(bof) != XlsRecordStatus::Read || bof.id != biff::kBof) return false;
    XlsRecordCursor cursor(bof);
    cursor.U16();  // version
    const std::uint16_t type = cursor.U16();
    return cursor.ok() && type == biff::kWorksheetType;
}

}  // namespace

OpenResult ReadXlsSheetCells(std::string_view stream, std::size_t offset,
                             const std::vector<std::string>& sharedStrings,
                             const std::vector<int>& xfZeroPadding, std::size_t& byteBudget,
                             std::vector<XlsCellValue>& cells) {
    XlsRecordStream records(stream, offset);
    if (offset >= stream.size() || !ReadWorksheetBof(records)) return OpenResult::Damaged;
    SheetCellReader reader(sharedStrings, xfZeroPadding, cells);
    int depth = 1;  // embedded chart substreams nest their own BOF ... EOF
    XlsRecord record;
    while (depth > 0) {
        if (records.Next(record) != XlsRecordStatus::Read) return OpenResult::Damaged;
        if (records.Offset() - offset > byteBudget) return OpenResult::Damaged;
        if (record.id == biff::kBof) {
            ++depth;
        } else if (record.id == biff::kEof) {
            --depth;
        } else if (depth == 1 && !reader.Read(record)) {
            return OpenResult::Damaged;
        }
    }
    byteBudget -= records.Offset() - offset;
    SortKeepingLastPerPosition(cells);
    return OpenResult::Opened;
}

}  // namespace quarnel
