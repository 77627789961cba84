// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Hand-built BIFF8 bytes for the reader's tests: records, cell records, a workbook stream with
// correct sheet offsets, and a compound file holding named streams.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quarnel::test {

std::string Le16(std::uint16_t value);
std::string Le32(std::uint32_t value);
std::string LeDouble(double value);

std::string Record(std::uint16_t id, std::string_view body);
// The first body as the given record, each further body as a CONTINUE record.
std::string ContinuedRecord(std::uint16_t id, const std::vector<std::string>& bodies);

// Characters as stored: one byte each (text must be Latin-1, given here as ASCII) or UTF-16LE.
std::string Compressed(std::string_view ascii);
std::string Utf16(std::u16string_view text);
// An XLUnicodeString with a 2-byte length: UTF-16 when wide, else one byte per character.
std::string XlString(std::u16string_view text, bool wide = true);

std::string Bof(std::uint16_t type, std::uint16_t version = 0x0600);
std::string Eof();
std::string LabelSst(int row, int col, std::uint32_t index);
std::string Label(int row, int col, std::u16string_view text);
std::string Number(int row, int col, double value);
std::string Rk(int row, int col, std::uint32_t rk);
std::string MulRk(int row, int firstCol, const std::vector<std::uint32_t>& rks);
std::string Blank(int row, int col);
std::string FormulaNumber(int row, int col, double value);
// A formula whose result is not a number: kind 0 string (a STRING record follows), 1 boolean,
// 2 error, 3 empty string; value is the boolean or error code.
std::string FormulaSpecial(int row, int col, std::uint8_t kind, std::uint8_t value = 0);
std::string StringResult(std::u16string_view text);
std::string BoolErr(int row, int col, std::uint8_t value, bool isError);
// An SST whose strings are all given as one plain UTF-16 body (no CONTINUE).
std::string Sst(const std::vector<std::u16string>& strings);
// An SST of UTF-16 strings split into SST + CONTINUE records of at most maxBody bytes, the way
// Excel splits: a string's header and first character stay together, and characters continued
// in the next record follow a repeated flags byte.
std::string SplitSst(const std::vector<std::u16string>& strings, std::size_t maxBody);

struct TestSheet {
    std::u16string name;
    std::string cellRecords;     // between the sheet's BOF and EOF
    std::uint8_t sheetType = 0;  // BOUNDSHEET type: 0 worksheet, 2 chart
};

// Globals (BOF, BOUNDSHEETs with the real offsets, extraGlobals, EOF) followed by the sheets.
std::string WorkbookStream(const std::vector<TestSheet>& sheets, std::string_view extraGlobals);

// A compound file holding the given (name, bytes) streams, written by libgsf.
std::string CompoundFile(const std::vector<std::pair<std::string, std::string>>& streams);
std::string WorkbookFile(const std::vector<TestSheet>& sheets, std::string_view extraGlobals);

}  // namespace quarnel::test
