// SPDX-License-Identifier: GPL-3.0-or-later
// The value reader on hand-built BIFF8 workbooks: shared strings across CONTINUE records, every
// kind of cell record, sheet names, and the outcomes of files it must refuse.
#include "xls/XlsReader.h"

#include <gtest/gtest.h>

#include <bit>

#include "xls/XlsTestBytes.h"

namespace quarnel::test {
namespace {

using namespace std::string_literals;

using Cells = std::vector<std::tuple<int, int, std::string>>;

Cells CellsOf(const XlsSheetValues& sheet) {
    Cells cells;
    for (const XlsCellValue& c : sheet.cells) cells.emplace_back(c.row, c.col, c.text);
    return cells;
}

// The cells of the only sheet of a workbook with the given globals and cell records.
Cells ReadOneSheet(std::string_view extraGlobals, std::string cellRecords) {
    const XlsReadResult result =
        ReadXlsBytes(WorkbookFile({{u"Sheet1", std::move(cellRecords)}}, extraGlobals));
    EXPECT_EQ(result.outcome, OpenResult::Opened);
    if (result.sheets.size() != 1) {
        ADD_FAILURE() << "sheets: " << result.sheets.size();
        return {};
    }
    return CellsOf(result.sheets[0]);
}

std::string SstHeader(std::uint32_t count) { return Le32(count) + Le32(count); }

// ---- Shared strings split across CONTINUE records -------------------------------------------

struct SstCase {
    const char* what;
    std::vector<std::string> bodies;    // SST body, then CONTINUE bodies
    std::vector<std::string> expected;  // the table's strings, in order
};
void PrintTo(const SstCase& c, std::ostream* os) { *os << c.what; }

class SharedStringSplits : public ::testing::TestWithParam<SstCase> {};

TEST_P(SharedStringSplits, ReadBackWhole) {
    const SstCase& c = GetParam();
    std::string cells;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        cells += LabelSst(static_cast<int>(i), 0, static_cast<std::uint32_t>(i));
    }
    Cells expected;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        if (!c.expected[i].empty()) expected.emplace_back(static_cast<int>(i), 0, c.expected[i]);
    }
    EXPECT_EQ(ReadOneSheet(ContinuedRecord(0x00FC, c.bodies), cells), expected);
}

INSTANTIATE_TEST_SUITE_P(
    XlsReader, SharedStringSplits,
    ::testing::Values(
        SstCase{"compressed characters continue as UTF-16",
                {SstHeader(1) + Le16(5) + "\0"s + Compressed("abc"), "\1"s + Utf16(u"张三")},
                {"abc张三"}},
        SstCase{"UTF-16 characters continue compressed, over three records",
                {SstHeader(1) + Le16(6) + "\1"s + Utf16(u"名"), "\0"s + Compressed("xy"),
                 "\1"s + Utf16(u"册表王")},
                {"名xy册表王"}},
        SstCase{"a string ending on the boundary: the next starts without a flags byte",
                {SstHeader(2) + XlString(u"考号"), XlString(u"姓名")},
                {"考号", "姓名"}},
        SstCase{"rich-text runs and phonetic data skipped, runs continuing without flags",
                {SstHeader(2) + Le16(2) + "\x0D"s + Le16(2) + Le32(3) + Utf16(u"班号") +
                     Le32(0x00010000),
                 Le32(0x00020001) + "abc" + XlString(u"座号")},
                {"班号", "座号"}},
        SstCase{"an empty string between others",
                {SstHeader(3) + XlString(u"a") + XlString(u"") + XlString(u"b")},
                {"a", "", "b"}},
        SstCase{"a character outside the BMP",
                {SstHeader(1) + XlString(u"\U00020BB7野家")},
                {"\U00020BB7野家"}}),
    [](const auto& test) { return "Case" + std::to_string(test.index); });

// ---- Numbers ---------------------------------------------------------------------------------

struct NumberCase {
    const char* what;
    std::string record;  // a cell record at A1
    std::string expected;
};
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.what; }

class NumberCells : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberCells, ShowAsGeneral) {
    EXPECT_EQ(ReadOneSheet("", GetParam().record), (Cells{{0, 0, GetParam().expected}}));
}

// RK forms: integer << 2 | 2; the top 32 bits of a double; bit 0 divides by 100.
std::uint32_t RkInteger(std::int32_t v) { return static_cast<std::uint32_t>(v) << 2 | 2; }
std::uint32_t RkDouble(double v) {
    return static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(v) >> 32) & ~3u;
}

INSTANTIATE_TEST_SUITE_P(
    XlsReader, NumberCells,
    ::testing::Values(NumberCase{"RK integer", Rk(0, 0, RkInteger(3)), "3"},
                      NumberCase{"RK negative integer", Rk(0, 0, RkInteger(-7)), "-7"},
                      NumberCase{"RK integer x100", Rk(0, 0, RkInteger(250) | 1), "2.5"},
                      NumberCase{"RK double", Rk(0, 0, RkDouble(0.5)), "0.5"},
                      NumberCase{"RK double x100", Rk(0, 0, RkDouble(1234.0) | 1), "12.34"},
                      NumberCase{"NUMBER exam date", Number(0, 0, 20240101), "20240101"},
                      NumberCase{"NUMBER exam number", Number(0, 0, 2024000001), "2024000001"},
                      NumberCase{"NUMBER fraction", Number(0, 0, 0.1), "0.1"},
                      NumberCase{"FORMULA number", FormulaNumber(0, 0, 3.5), "3.5"},
                      NumberCase{"FORMULA boolean", FormulaSpecial(0, 0, 1, 1), "TRUE"},
                      NumberCase{"FORMULA error", FormulaSpecial(0, 0, 2, 0x2A), "#N/A"},
                      NumberCase{"BOOLERR false", BoolErr(0, 0, 0, false), "FALSE"},
                      NumberCase{"BOOLERR error", BoolErr(0, 0, 0x07, true), "#DIV/0!"}),
    [](const auto& test) { return "Case" + std::to_string(test.index); });

// ---- Records of a sheet ---------------------------------------------------------------------

TEST(XlsReader, ReadsEveryCellRecordKindSortedByRowThenColumn) {
    const std::string cells = MulRk(2, 1, {RkInteger(10), RkInteger(11), RkDouble(1.5)}) +
                              Label(1, 0, u"李 四") + Blank(1, 1) + FormulaSpecial(0, 2, 0) +
                              StringResult(u"一(3)班") + FormulaSpecial(0, 3, 3) +
                              LabelSst(0, 0, 0) + Number(0, 1, 1);
    EXPECT_EQ(ReadOneSheet(Sst({u"年级"}), cells), (Cells{{0, 0, "年级"},
                                                          {0, 1, "1"},
                                                          {0, 2, "一(3)班"},
                                                          {1, 0, "李 四"},
                                                          {2, 1, "10"},
                                                          {2, 2, "11"},
                                                          {2, 3, "1.5"}}));
}

TEST(XlsReader, LaterRecordForTheSameCellWins) {
    EXPECT_EQ(ReadOneSheet("", Number(4, 4, 1) + Number(4, 4, 2)), (Cells{{4, 4, "2"}}));
}

TEST(XlsReader, WorksheetsInOrderWithCjkNamesAndChartSheetsSkipped) {
    const XlsReadResult result = ReadXlsBytes(WorkbookFile(
        {{u"名册", Number(0, 0, 1)}, {u"图表", "", 2}, {u"第二页", Label(5, 7, u"x")}}, ""));
    ASSERT_EQ(result.outcome, OpenResult::Opened);
    ASSERT_EQ(result.sheets.size(), 2u);
    EXPECT_EQ(result.sheets[0].name, "名册");
    EXPECT_EQ(CellsOf(result.sheets[0]), (Cells{{0, 0, "1"}}));
    EXPECT_EQ(result.sheets[1].name, "第二页");
    EXPECT_EQ(CellsOf(result.sheets[1]), (Cells{{5, 7, "x"}}));
}

TEST(XlsReader, EmbeddedChartSubstreamDoesNotEndTheSheet) {
    const std::string cells =
        Number(0, 0, 1) + Bof(0x0020) + Number(9, 9, 9) + Eof() + Number(1, 0, 2);
    EXPECT_EQ(ReadOneSheet("", cells), (Cells{{0, 0, "1"}, {1, 0, "2"}}));
}

TEST(XlsReader, StreamNameComparesWithoutCase) {
    const std::string stream = WorkbookStream({{u"S", Number(0, 0, 1)}}, "");
    EXPECT_EQ(ReadXlsBytes(CompoundFile({{"WORKBOOK", stream}})).outcome, OpenResult::Opened);
}

// ---- Outcomes --------------------------------------------------------------------------------

struct OutcomeCase {
    const char* what;
    std::string bytes;
    OpenResult expected;
};
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.what; }

class Outcomes : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(Outcomes, AreClean) {
    const XlsReadResult result = ReadXlsBytes(GetParam().bytes);
    EXPECT_EQ(result.outcome, GetParam().expected) << GetParam().what;
    EXPECT_TRUE(result.sheets.empty());
}

std::string OneSheet(std::string cells, std::string_view globals = "") {
    return WorkbookFile({{u"S", std::move(cells)}}, globals);
}

// The stream with a byte changed at pos.
std::string Patched(std::string stream, std::size_t pos, std::string_view bytes) {
    stream.replace(pos, bytes.size(), bytes);
    return CompoundFile({{"Workbook", stream}});
}

constexpr std::size_t kBoundSheetOffsetPos = 20 + 4;  // after the globals BOF and record header

INSTANTIATE_TEST_SUITE_P(
    XlsReader, Outcomes,
    ::testing::Values(
        OutcomeCase{"empty input", "", OpenResult::NotAWorkbook},
        OutcomeCase{"text", "年级,班号,姓名\n", OpenResult::NotAWorkbook},
        OutcomeCase{"signature and garbage", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + std::string(600, 'x'),
                    OpenResult::Damaged},
        OutcomeCase{"only a Book stream", CompoundFile({{"Book", Bof(0x0005, 0x0500) + Eof()}}),
                    OpenResult::OldFormat},
        OutcomeCase{"other streams only", CompoundFile({{"Data", "x"}}), OpenResult::NotAWorkbook},
        OutcomeCase{"BIFF5 in a Workbook stream",
                    CompoundFile({{"Workbook", Bof(0x0005, 0x0500) + Eof()}}),
                    OpenResult::OldFormat},
        OutcomeCase{"empty Workbook stream", CompoundFile({{"Workbook", ""}}),
                    OpenResult::Damaged},
        OutcomeCase{"encrypted", OneSheet("", Record(0x002F, Le16(0))), OpenResult::Encrypted},
        OutcomeCase{"index past the shared strings", OneSheet(LabelSst(0, 0, 1), Sst({u"a"})),
                    OpenResult::Damaged},
        OutcomeCase{"string length past its record", OneSheet(Record(0x0204, "\0\0\0\0\0\0\x09\0\0ab"s)),
                    OpenResult::Damaged},
        OutcomeCase{"shared string cut inside", OneSheet("", Record(0x00FC, SstHeader(1) + Le16(4) + "\0ab"s)),
                    OpenResult::Damaged},
        OutcomeCase{"UTF-16 character cut by a boundary",
                    OneSheet("", ContinuedRecord(0x00FC, {SstHeader(1) + Le16(2) + "\1"s + "\x61",
                                                          "\0\x62\0"s})),
                    OpenResult::Damaged},
        OutcomeCase{"column past 255", OneSheet(Number(0, 256, 1)), OpenResult::Damaged},
        OutcomeCase{"MULRK past column 255", OneSheet(MulRk(0, 255, {2, 2})), OpenResult::Damaged},
        OutcomeCase{"short NUMBER record", OneSheet(Record(0x0203, "\0\0\0\0\0\0\0\0"s)),
                    OpenResult::Damaged},
        OutcomeCase{"sheet without EOF",
                    CompoundFile({{"Workbook", [] {
                                       std::string s = WorkbookStream({{u"S", Number(0, 0, 1)}}, "");
                                       return s.substr(0, s.size() - 4);
                                   }()}}),
                    OpenResult::Damaged},
        OutcomeCase{"record running past the stream",
                    CompoundFile({{"Workbook", Bof(0x0005) + Le16(0x00FC) + Le16(500) + "ab"}}),
                    OpenResult::Damaged},
        OutcomeCase{"sheet offset past the stream",
                    Patched(WorkbookStream({{u"S", ""}}, ""), kBoundSheetOffsetPos, Le32(0x7FFFFFFF)),
                    OpenResult::Damaged},
        OutcomeCase{"sheet offset at the globals",
                    Patched(WorkbookStream({{u"S", ""}}, ""), kBoundSheetOffsetPos, Le32(0)),
                    OpenResult::Damaged},
        OutcomeCase{"sheet offset inside a record",
                    Patched(WorkbookStream({{u"S", ""}}, ""), kBoundSheetOffsetPos, Le32(3)),
                    OpenResult::Damaged}),
    [](const auto& test) { return "Case" + std::to_string(test.index); });

TEST(XlsReader, SheetsPointingAtOneSubstreamCannotMultiplyTheWork) {
    // Every BOUNDSHEET names the same substream: the second reading overruns the byte budget.
    const std::string stream = WorkbookStream({{u"A", Number(0, 0, 1)}, {u"B", ""}}, "");
    const std::size_t firstOffsetPos = kBoundSheetOffsetPos;
    const std::size_t secondOffsetPos = 20 + 14 + 4;  // after the first BOUNDSHEET ("A")
    std::string patched = stream;
    patched.replace(secondOffsetPos, 4, stream.substr(firstOffsetPos, 4));
    EXPECT_EQ(ReadXlsBytes(CompoundFile({{"Workbook", patched}})).outcome, OpenResult::Damaged);
}

TEST(XlsReader, AbsurdStringCountKeepsTheStringsPresent) {
    const std::string sst = Record(0x00FC, Le32(1) + Le32(0xFFFFFFFF) + XlString(u"考号"));
    EXPECT_EQ(ReadOneSheet(sst, LabelSst(0, 0, 0)), (Cells{{0, 0, "考号"}}));
}

TEST(XlsReader, ZeroLengthRecordsAndTrailingBytesAreHarmless) {
    const std::string cells = Record(0x01C0, "") + Record(0x0000, "") + Number(0, 0, 1);
    // A broken CONTINUE right after the last EOF, then zero padding.
    const std::string stream = WorkbookStream({{u"S", cells}}, Record(0x00E1, "")) +
                               "\x3C\0\xFF\xFF"s + std::string(3000, '\0');
    const XlsReadResult result = ReadXlsBytes(CompoundFile({{"Workbook", stream}}));
    ASSERT_EQ(result.outcome, OpenResult::Opened);
    EXPECT_EQ(CellsOf(result.sheets.at(0)), (Cells{{0, 0, "1"}}));
}

// A record length that was damaged puts the reader in the middle of other records; what it then
// meets is refused rather than skipped, so no roster is read as a shorter one.
TEST(XlsReader, RecordsThatCannotBeWhatTheySayAreDamage) {
    const std::string good = Number(0, 0, 1) + Rk(1, 0, (2u << 2) | 2);
    const struct {
        const char* what;
        std::string cells;
    } cases[] = {
        {"an id no record has", Record(0x1234, "") + good},
        {"a NUMBER one byte long",
         Record(0x0203, Le16(0) + Le16(0) + Le16(15) + LeDouble(1) + "x") + good},
        {"an RK one byte short",
         Record(0x027E, Le16(0) + Le16(0) + Le16(15) + "\x01\x02\x03") + good},
        {"a LABELSST with a byte after it",
         Record(0x00FD, Le16(0) + Le16(0) + Le16(15) + Le32(0) + "x") + good},
        {"a MULRK whose last column is not its cells'",
         Record(0x00BD, Le16(0) + Le16(1) + Le16(15) + Le32(2) + Le16(15) + Le32(2) + Le16(3))},
        {"a settings record of the wrong length", Record(0x0081, "\x01\x04\x05") + good},
        {"a BLANK with a byte after it", Record(0x0201, Le16(0) + Le16(3) + Le16(15) + "x") + good},
    };
    for (const auto& c : cases) {
        const XlsReadResult result =
            ReadXlsBytes(CompoundFile({{"Workbook", WorkbookStream({{u"S", c.cells}}, "")}}));
        EXPECT_EQ(result.outcome, OpenResult::Damaged) << c.what;
    }
    EXPECT_EQ(
        ReadXlsBytes(CompoundFile({{"Workbook", WorkbookStream({{u"S", good}}, "")}})).outcome,
        OpenResult::Opened);
}

}  // namespace
}  // namespace quarnel::test
