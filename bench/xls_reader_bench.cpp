// SPDX-License-Identifier: GPL-3.0-or-later
// Reading roster workbooks with our .xls value reader: 1,000, 5,000 and 20,000 students, saved by
// LibreOffice as "MS Excel 97" once at start (text and number cells as a filled-in roster has
// them). Reports the time per read, the cells read and the process's peak memory.
#include <filesystem>
#include <fstream>
#include <string>

#include "Bench.h"
#include "support/ExternalTools.h"
#include "support/TempFolder.h"
#include "xls/XlsReader.h"

namespace quarnel::bench {
namespace {

std::string Cell(const std::string& text, bool number) {
    if (number) {
        return "<table:table-cell office:value-type=\"float\" office:value=\"" + text + "\"/>";
    }
    return "<table:table-cell office:value-type=\"string\"><text:p>" + text +
           "</text:p></table:table-cell>";
}

// A roster of the import's layout in folder: 45 students a class, exam numbers 2024000001 onwards.
std::filesystem::path MakeRoster(const std::filesystem::path& folder, int students) {
    const std::filesystem::path fods = folder / ("roster" + std::to_string(students) + ".fods");
    std::ofstream out(fods);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document "
           "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
           "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
           "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\" "
           "office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet\"><office:body>"
           "<office:spreadsheet><table:table table:name=\"名册\"><table:table-row>"
        << Cell("年级", false) << Cell("班号", false) << Cell("姓名", false) << Cell("座号", false)
        << Cell("考号", false) << "</table:table-row>";
    const char* grades[] = {"初一", "初二", "初三"};
    const char* surnames[] = {"张", "王", "李", "赵", "刘", "陈"};
    for (int i = 0; i < students; ++i) {
        out << "<table:table-row>" << Cell(grades[i / 45 % 3], false)
            << Cell(std::to_string(i / 135 + 1), true)
            << Cell(std::string(surnames[i % 6]) + "同学" + std::to_string(i), false)
            << Cell(std::to_string(i % 45 + 1), true) << Cell(std::to_string(2024000001 + i), true)
            << "</table:table-row>";
    }
    out << "</table:table></office:spreadsheet></office:body></office:document>";
    out.close();
    return test::ConvertWithLibreOffice(fods, "xls:MS Excel 97", folder);
}

void ReadRoster(benchmark::State& state) {
    const test::TempFolder folder;
    const std::filesystem::path file = MakeRoster(folder.path(), static_cast<int>(state.range(0)));
    if (file.empty()) {
        state.SkipWithError("LibreOffice did not convert the roster");
        return;
    }
    std::size_t cells = 0;
    for (auto _ : state) {
        XlsReadResult result = ReadXlsFile(file);
        if (result.outcome != OpenResult::Opened) {
            state.SkipWithError("the roster did not open");
            break;
        }
        cells = result.sheets.at(0).cells.size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["cells"] = static_cast<double>(cells);
    state.counters["file_KB"] = static_cast<double>(std::filesystem::file_size(file)) / 1024;
    ReportPeakMemory(state);
}

BENCHMARK(ReadRoster)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quarnel::bench
