// SPDX-License-Identifier: GPL-3.0-or-later
#include "xls/XlsGlobals.h"

#include <algorithm>
#include <map>

#include "xls/XlsNumberText.h"
#include "xls/XlsRecordIds.h"
#include "xls/XlsRecordStream.h"
#include "xls/XlsStrings.h"

namespace quarnel {

namespace {

constexpr std::uint8_t kWorksheetSheetType = 0;
constexpr std::size_t kSmallestSstEntry = 3;  // cch(2) flags(1)

OpenResult ReadGlobalsBof(XlsRecordStream& records) {
    XlsRecord bof;
    if (records.Next(bof) != XlsRecordStatus::Read || bof.id != biff::kBof) {
        return OpenResult::Damaged;
    }
    XlsRecordCursor cursor(bof);
    const std::uint16_t version = cursor.U16();
    const std::uint16_t type = cursor.U16();
    if (!cursor.ok()) return OpenResult::Damaged;
    if (version != biff::kBiff8Version) return OpenResult::OldFormat;
    return type == biff::kGlobalsType ? OpenResult::Opened : OpenResult::Damaged;
}

bool ReadBoundSheet(const XlsRecord& record, std::vector<XlsSheetEntry>& worksheets,
                    int& sheetCount) {
    XlsRecordCursor cursor(record);
    const std::uint32_t offset = cursor.U32();
    cursor.U8();  // visibility: hidden worksheets are read too
    const std::uint8_t sheetType = cursor.U8();
    auto name = ReadXlsString(cursor, XlsLengthField::OneByte, XlsStringKind::Plain);
    if (!name || !cursor.AtEnd()) return false;
    if (sheetType == kWorksheetSheetType) worksheets.push_back({std::move(*name), offset});
    ++sheetCount;
    return true;
}

bool ReadSharedStrings(const XlsRecord& record, std::vector<std::string>& strings) {
    XlsRecordCursor cursor(record);
    cursor.U32();  // cstTotal
    const std::uint32_t unique = cursor.U32();
    if (!cursor.ok()) return false;
    // The count is untrusted: reserve no more than the record's bytes can hold.
    const std::size_t bytes = record.body.size() + record.continuations.size();
    strings.clear();
    strings.reserve(std::min<std::size_t>(unique, bytes / kSmallestSstEntry));
    // A table that ends at a string boundary before cstUnique strings keeps what it holds;
    // a LABELSST beyond it is caught by the sheet reader.
    while (strings.size() < unique && !cursor.AtEnd()) {
        auto text = ReadXlsString(cursor, XlsLengthField::TwoBytes, XlsStringKind::RichExtended);
        if (!text) return false;
        strings.push_back(std::move(*text));
    }
    return true;
}

// FORMAT: ifmt(2) then the format code; only codes that pad with zeros or show dates are kept.
bool ReadFormat(const XlsRecord& record, std::map<std::uint16_t, int>& paddingByFormat) {
    XlsRecordCursor cursor(record);
    const std::uint16_t index = cursor.U16();
    auto code = ReadXlsString(cursor, XlsLengthField::TwoBytes, XlsStringKind::Plain);
    if (!code) return false;
    if (const int shape = NumberFormatShape(*code); shape != 0) paddingByFormat[index] = shape;
    return true;
}

// XF: ifnt(2) ifmt(2) ...
bool ReadXfFormat(const XlsRecord& record, std::vector<std::uint16_t>& xfFormats) {
    XlsRecordCursor cursor(record);
    cursor.U16();
    const std::uint16_t format = cursor.U16();
    if (!cursor.ok()) return false;
    xfFormats.push_back(format);
    return true;
}

}  // namespace

OpenResult ReadXlsGlobals(std::string_view stream, XlsGlobals& globals) {
    XlsRecordStream records(stream, 0);
    if (const OpenResult bof = ReadGlobalsBof(records); bof != OpenResult::Opened) return bof;
    std::map<std::uint16_t, int> paddingByFormat;
    std::vector<std::uint16_t> xfFormats;
    XlsRecord record;
    while (records.Next(record) == XlsRecordStatus::Read) {
        switch (record.id) {
            case biff::kEof:
                globals.size = records.Offset();
                for (const std::uint16_t format : xfFormats) {
                    const auto padding = paddingByFormat.find(format);
                    globals.xfZeroPadding.push_back(padding == paddingByFormat.end()
                                                        ? BuiltInFormatShape(format)
                                                        : padding->second);
                }
                return OpenResult::Opened;
            case biff::kFilePass:  // encrypted: the records after it are not readable as such
                return OpenResult::Encrypted;
            case biff::kBoundSheet:
                if (!ReadBoundSheet(record, globals.worksheets, globals.sheetCount)) {
                    return OpenResult::Damaged;
                }
                break;
            case biff::kFormat:
                if (!ReadFormat(record, paddingByFormat)) return OpenResult::Damaged;
                break;
            case biff::kXf:
                if (record.body.size() != 20 || !ReadXfFormat(record, xfFormats)) {
                    return OpenResult::Damaged;
                }
                break;
            case biff::kSst:
                if (!ReadSharedStrings(record, globals.sharedStrings)) return OpenResult::Damaged;
                break;
            default:
                if (!biff::IsPlausibleRecord(record.id, record.body.size())) {
                    return OpenResult::Damaged;
                }
                break;
        }
    }
    return OpenResult::Damaged;  // the stream ended before the globals EOF
}

}  // namespace quarnel
