// SPDX-License-Identifier: GPL-3.0-or-later
#include "xls/XlsTestBytes.h"

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-output.h>

#include <bit>

namespace quarnel::test {

std::string Le16(std::uint16_t value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

std::string Le32(std::uint32_t value) {
    return Le16(static_cast<std::uint16_t>(value)) + Le16(static_cast<std::uint16_t>(value >> 16));
}

std::string LeDouble(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    return Le32(static_cast<std::uint32_t>(bits)) + Le32(static_cast<std::uint32_t>(bits >> 32));
}

std::string Record(std::uint16_t id, std::string_view body) {
    return Le16(id) + Le16(static_cast<std::uint16_t>(body.size())) + std::string(body);
}

std::string ContinuedRecord(std::uint16_t id, const std::vector<std::string>& bodies) {
    std::string out;
    for (std::size_t i = 0; i < bodies.size(); ++i) out += Record(i == 0 ? id : 0x003C, bodies[i]);
    return out;
}

std::string Compressed(std::string_view ascii) { return std::string(ascii); }

std::string Utf16(std::u16string_view text) {
    std::string out;
    for (char16_t c : text) out += Le16(c);
    return out;
}

std::string XlString(std::u16string_view text, bool wide) {
    std::string chars;
    for (char16_t c : text) chars += wide ? Le16(c) : std::string(1, static_cast<char>(c));
    return Le16(static_cast<std::uint16_t>(text.size())) + std::string(1, wide ? '\1' : '\0') +
           chars;
}

std::string Bof(std::uint16_t type, std::uint16_t version) {
    return Record(0x0809,
                  Le16(version) + Le16(type) + Le16(0x0DBB) + Le16(0x07CC) + Le32(0) + Le32(6));
}

std::string Eof() { return Record(0x000A, ""); }

namespace {
std::string Cell(int row, int col) {
    return Le16(static_cast<std::uint16_t>(row)) + Le16(static_cast<std::uint16_t>(col)) + Le16(15);
}
}  // namespace

std::string LabelSst(int row, int col, std::uint32_t index) {
    return Record(0x00FD, Cell(row, col) + Le32(index));
}

std::string Label(int row, int col, std::u16string_view text) {
    return Record(0x0204, Cell(row, col) + XlString(text));
}

std::string Number(int row, int col, double value) {
    return Record(0x0203, Cell(row, col) + LeDouble(value));
}

std::string Rk(int row, int col, std::uint32_t rk) {
    return Record(0x027E, Cell(row, col) + Le32(rk));
}

std::string MulRk(int row, int firstCol, const std::vector<std::uint32_t>& rks) {
    std::string body =
        Le16(static_cast<std::uint16_t>(row)) + Le16(static_cast<std::uint16_t>(firstCol));
    for (std::uint32_t rk : rks) body += Le16(15) + Le32(rk);
    body += Le16(static_cast<std::uint16_t>(firstCol + rks.size() - 1));
    return Record(0x00BD, body);
}

std::string Blank(int row, int col) { return Record(0x0201, Cell(row, col)); }

namespace {
// grbit(2) chn(4) cce(2) and a one-token expression (ptgInt 1).
std::string FormulaTail() { return Le16(0) + Le32(0) + Le16(3) + "\x1E" + Le16(1); }
}  // namespace

std::string FormulaNumber(int row, int col, double value) {
    return Record(0x0006, Cell(row, col) + LeDouble(value) + FormulaTail());
}

std::string FormulaSpecial(int row, int col, std::uint8_t kind, std::uint8_t value) {
    const std::string result = std::string{
        static_cast<char>(kind), '\0', static_cast<char>(value), '\0', '\0', '\0', '\xFF', '\xFF'};
    return Record(0x0006, Cell(row, col) + result + FormulaTail());
}

std::string StringResult(std::u16string_view text) { return Record(0x0207, XlString(text)); }

std::string BoolErr(int row, int col, std::uint8_t value, bool isError) {
    return Record(0x0205, Cell(row, col) + std::string{static_cast<char>(value),
                                                       static_cast<char>(isError ? 1 : 0)});
}

std::string Sst(const std::vector<std::u16string>& strings) {
    std::string body = Le32(static_cast<std::uint32_t>(strings.size())) +
                       Le32(static_cast<std::uint32_t>(strings.size()));
    for (const std::u16string& s : strings) body += XlString(s);
    return Record(0x00FC, body);
}

std::string SplitSst(const std::vector<std::u16string>& strings, std::size_t maxBody) {
    std::vector<std::string> bodies{Le32(static_cast<std::uint32_t>(strings.size())) +
                                    Le32(static_cast<std::uint32_t>(strings.size()))};
    for (const std::u16string& s : strings) {
        if (maxBody - bodies.back().size() < 3 + 2) bodies.emplace_back();
        bodies.back() += Le16(static_cast<std::uint16_t>(s.size())) + "\1";
        for (char16_t c : s) {
            if (maxBody - bodies.back().size() < 2) bodies.emplace_back("\1");
            bodies.back() += Le16(c);
        }
    }
    return ContinuedRecord(0x00FC, bodies);
}

namespace {
std::string BoundSheet(std::uint32_t offset, const TestSheet& sheet) {
    std::string name =
        std::string(1, static_cast<char>(sheet.name.size())) + "\1" + Utf16(sheet.name);
    return Record(0x0085,
                  Le32(offset) + std::string{'\0', static_cast<char>(sheet.sheetType)} + name);
}

std::string Globals(const std::vector<TestSheet>& sheets, const std::vector<std::uint32_t>& offsets,
                    std::string_view extraGlobals) {
    std::string out = Bof(0x0005);
    for (std::size_t i = 0; i < sheets.size(); ++i) out += BoundSheet(offsets[i], sheets[i]);
    return out + std::string(extraGlobals) + Eof();
}
}  // namespace

std::string WorkbookStream(const std::vector<TestSheet>& sheets, std::string_view extraGlobals) {
    std::vector<std::uint32_t> offsets(sheets.size(), 0);
    std::uint32_t at = static_cast<std::uint32_t>(Globals(sheets, offsets, extraGlobals).size());
    std::string substreams;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        offsets[i] = at + static_cast<std::uint32_t>(substreams.size());
        substreams +=
            Bof(sheets[i].sheetType == 0 ? 0x0010 : 0x0020) + sheets[i].cellRecords + Eof();
    }
    return Globals(sheets, offsets, extraGlobals) + substreams;
}

std::string CompoundFile(const std::vector<std::pair<std::string, std::string>>& streams) {
    GsfOutput* sink = gsf_output_memory_new();
    GsfOutfile* root = gsf_outfile_msole_new(sink);
    for (const auto& [name, bytes] : streams) {
        GsfOutput* child = gsf_outfile_new_child(root, name.c_str(), FALSE);
        gsf_output_write(child, bytes.size(), reinterpret_cast<const guint8*>(bytes.data()));
        gsf_output_close(child);
        g_object_unref(child);
    }
    gsf_output_close(GSF_OUTPUT(root));
    g_object_unref(root);
    const auto* data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink));
    std::string file(reinterpret_cast<const char*>(data),
                     static_cast<std::size_t>(gsf_output_size(sink)));
    g_object_unref(sink);
    return file;
}

std::string WorkbookFile(const std::vector<TestSheet>& sheets, std::string_view extraGlobals) {
    return CompoundFile({{"Workbook", WorkbookStream(sheets, extraGlobals)}});
}

}  // namespace quarnel::test
