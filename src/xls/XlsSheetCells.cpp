// SPDX-License-Identifier: GPL-3.0-or-later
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

    // false for a record that cannot be read: a value record or one that places them whose
    // length is not its kind's, or an id no record has.
    bool Read(const XlsRecord& record) {
        XlsRecordCursor cursor(record);
        const std::size_t length = record.body.size();
        switch (record.id) {
            case biff::kLabelSst:
                return length == 10 && LabelSst(cursor);
            case biff::kLabel:
                return Label(cursor) && cursor.AtEnd();
            case biff::kRString:
                return Label(cursor);  // its formatting runs follow the text
            case biff::kNumber:
                return length == 14 && Number(cursor);
            case biff::kRk:
                return length == 10 && Rk(cursor);
            case biff::kMulRk:
                return MulRk(record, cursor);
            case biff::kFormula:
                return Formula(cursor) && FormulaLengthFits(record);
            case biff::kString:
                return FormulaString(cursor) && cursor.AtEnd();
            case biff::kBoolErr:
                return length == 8 && BoolErr(cursor);
            case biff::kBlank:
                return length == 6;
            case biff::kMulBlank:
                return length >= 8 && length % 2 == 0 && LastColumnFits(record, 2);
            case biff::kRow:
                return length == 16;
            case biff::kDimensions:
                return length == 14;
            default:
                return biff::IsPlausibleRecord(record.id, length);
        }
    }

  private:
    // MULRK and MULBLANK end with colLast: it must be the column their cells reach.
    static bool LastColumnFits(const XlsRecord& record, std::size_t cellSize) {
        const std::string_view body = record.body;
        const std::size_t count = (body.size() - 6) / cellSize;
        const auto at = [&](std::size_t i) {
            return static_cast<std::size_t>(static_cast<unsigned char>(body[i]) |
                                            (static_cast<unsigned char>(body[i + 1]) << 8));
        };
        return (body.size() - 6) % cellSize == 0 && count > 0 &&
               at(body.size() - 2) == at(2) + count - 1;
    }

    // FORMULA: 20 fixed bytes, cce(2), then the cce bytes of the parsed formula (and extra
    // data after them for some tokens).
    static bool FormulaLengthFits(const XlsRecord& record) {
        const std::string_view body = record.body;
        if (body.size() < 22) return false;
        const std::size_t cce =
            static_cast<unsigned char>(body[20]) | (static_cast<unsigned char>(body[21]) << 8);
        return 22 + cce <= body.size() + record.continuations.size();
    }

    std::optional<CellPosition> Position(XlsRecordCursor& cursor) {
        const int row = cursor.U16();
        const int col = cursor.U16();
        if (!cursor.ok() || col >= kColumnCount) return std::nullopt;
        return CellPosition{row, col};
    }

    void Add(CellPosition at, std::string text, XlsCellKind kind = XlsCellKind::Text) {
        if (!text.empty()) cells_.push_back({at.row, at.col, std::move(text), kind});
    }

    // A number cell: a date as its date, anything else as a Number.
    void AddNumber(CellPosition at, double value, std::uint16_t xf) {
        const int shape = xf < xfZeroPadding_.size() ? xfZeroPadding_[xf] : 0;
        Add(at, PaddedNumberText(value, shape),
            shape < 0 ? XlsCellKind::Text : XlsCellKind::Number);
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
        AddNumber(*at, value, xf);
        return true;
    }

    bool Rk(XlsRecordCursor& cursor) {
        const auto at = Position(cursor);
        const std::uint16_t xf = cursor.U16();
        const std::uint32_t rk = cursor.U32();
        if (!at || !cursor.ok()) return false;
        AddNumber(*at, XlsRkValue(rk), xf);
        return true;
    }

    bool MulRk(const XlsRecord& record, XlsRecordCursor& cursor) {
        // rw colFirst (ixfe rk)... colLast: the count follows from the record's length.
        const auto first = Position(cursor);
        if (!first || record.body.size() < 12 || !LastColumnFits(record, kMulRkCellSize)) {
            return false;
        }
        const std::size_t count = (record.body.size() - 6) / kMulRkCellSize;
        if (first->col + count > kColumnCount) return false;
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint16_t xf = cursor.U16();
            const std::uint32_t rk = cursor.U32();
            AddNumber({first->row, first->col + static_cast<int>(i)}, XlsRkValue(rk), xf);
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
            AddNumber(*at, std::bit_cast<double>(low | std::uint64_t{high} << 32), xf);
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

// The INDEX record lists where each DBCELL record (the end of a block of rows) stands in the
// stream. A record whose length was damaged moves every record after it, so the DBCELLs stand
// elsewhere than listed: the sheet is refused instead of read from the middle of records.
class BlockPositions {
  public:
    bool Check(const XlsRecord& record, std::size_t start) {
        if (record.id == biff::kIndex) {
            if (indexed_ || record.body.size() < 16 || (record.body.size() - 16) % 4 != 0) {
                return false;
            }
            indexed_ = true;
            for (std::size_t i = 16; i < record.body.size(); i += 4) {
                const auto* b = reinterpret_cast<const unsigned char*>(record.body.data() + i);
                expected_.push_back(b[0] | (b[1] << 8) | (b[2] << 16) |
                                    (static_cast<std::size_t>(b[3]) << 24));
            }
        } else if (record.id == biff::kDbCell && indexed_) {
            if (met_ >= expected_.size() || expected_[met_] != start) return false;
            ++met_;
        }
        return true;
    }
    bool AllMet() const { return met_ == expected_.size(); }

  private:
    bool indexed_ = false;
    std::vector<std::size_t> expected_;
    std::size_t met_ = 0;
};

[[nodiscard]] bool ReadWorksheetBof(XlsRecordStream& records) {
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
    BlockPositions blocks;
    int depth = 1;  // embedded chart substreams nest their own BOF ... EOF
    XlsRecord record;
    while (depth > 0) {
        const std::size_t start = records.Offset();
        if (records.Next(record) != XlsRecordStatus::Read) return OpenResult::Damaged;
        if (records.Offset() - offset > byteBudget) return OpenResult::Damaged;
        if (record.id == biff::kBof) {
            ++depth;
        } else if (record.id == biff::kEof) {
            --depth;
        } else if (depth == 1 && (!reader.Read(record) || !blocks.Check(record, start))) {
            return OpenResult::Damaged;
        }
    }
    if (!blocks.AllMet()) return OpenResult::Damaged;
    byteBudget -= records.Offset() - offset;
    SortKeepingLastPerPosition(cells);
    return OpenResult::Opened;
}

}  // namespace quarnel
