// SPDX-License-Identifier: GPL-3.0-or-later
// One roster of 150 students as the writers offices use save it: openpyxl and xlsxwriter
// (.xlsx), LibreOffice and Gnumeric (each to .xlsx, .ods and .xls from the openpyxl file). Every
// file must read to the same cell texts, exam numbers formatted 00000000 shown as 00101001.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/ExternalTools.h"
#include "support/TempFolder.h"
#include "xls/WorkbookFile.h"

namespace quarnel::test {
namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;

constexpr int kColumns = 6;

Rows ExpectedRows(const fs::path& tsv) {
    std::ifstream in(tsv);
    Rows rows;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> row;
        std::istringstream fields(line);
        for (std::string field; std::getline(fields, field, '\t');) row.push_back(field);
        row.resize(kColumns);
        rows.push_back(row);
    }
    return rows;
}

Rows ReadRows(const XlsSheetValues& sheet, std::size_t rowCount) {
    Rows rows(rowCount, std::vector<std::string>(kColumns));
    for (const XlsCellValue& cell : sheet.cells) {
        EXPECT_LT(cell.row, static_cast<int>(rowCount)) << cell.text;
        EXPECT_LT(cell.col, kColumns) << cell.text;
        if (cell.row < static_cast<int>(rowCount) && cell.col < kColumns) {
            rows[cell.row][cell.col] = cell.text;
        }
    }
    return rows;
}

struct Writer {
    const char* name;
    const char* program;  // "python" (the file as written), "soffice" or "ssconvert"
    const char* format;   // what the program converts the openpyxl file to
};

void PrintTo(const Writer& writer, std::ostream* out) { *out << writer.name; }

fs::path ConvertWithGnumeric(const fs::path& input, const std::string& format,
                             const fs::path& outDir) {
    const fs::path output = outDir / ("gnumeric." + format);
    const CommandResult run = RunCommand({"ssconvert", input.string(), output.string()});
    return run.exitCode == 0 && fs::exists(output) ? output : fs::path();
}

class RealWriterRosters : public ::testing::TestWithParam<Writer> {};

TEST_P(RealWriterRosters, ReadToTheSameCellTexts) {
    const Writer& writer = GetParam();
    const TempFolder folder;
    const CommandResult made = RunTool("roster_writers.py", {folder.path().string()});
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const fs::path openpyxl = folder / "openpyxl.xlsx";
    fs::path file;
    if (std::string(writer.program) == "python") {
        file = folder / writer.format;
    } else {
        const fs::path out = folder / "converted";
        fs::create_directory(out);
        file = std::string(writer.program) == "soffice"
                   ? ConvertWithLibreOffice(openpyxl, writer.format, out)
                   : ConvertWithGnumeric(openpyxl, writer.format, out);
    }
    ASSERT_FALSE(file.empty()) << writer.name << " wrote nothing";

    const XlsReadResult read = ReadWorkbookFile(file);
    ASSERT_EQ(read.outcome, OpenResult::Opened) << file;
    ASSERT_FALSE(read.sheets.empty());
    EXPECT_EQ(read.sheets[0].name, "名册");
    const Rows expected = ExpectedRows(folder / "expected.tsv");
    ASSERT_EQ(expected.size(), 151u);
    const Rows rows = ReadRows(read.sheets[0], expected.size());
    for (std::size_t r = 0; r < expected.size(); ++r) {
        EXPECT_EQ(rows[r], expected[r]) << "row " << r + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Writers, RealWriterRosters,
                         ::testing::Values(Writer{"openpyxl", "python", "openpyxl.xlsx"},
                                           Writer{"xlsxwriter", "python", "xlsxwriter.xlsx"},
                                           Writer{"LibreOfficeXlsx", "soffice", "xlsx"},
                                           Writer{"LibreOfficeOds", "soffice", "ods"},
                                           Writer{"LibreOfficeXls", "soffice", "xls"},
                                           Writer{"GnumericXlsx", "ssconvert", "xlsx"},
                                           Writer{"GnumericOds", "ssconvert", "ods"},
                                           Writer{"GnumericXls", "ssconvert", "xls"}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace quarnel::test
