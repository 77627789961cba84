// Reading roster workbooks with our .xls value reader: 1,000, 5,000 and 20,000 students, saved by
// LibreOffice as "MS Excel 97" once at start (text and number cells as a filled-in roster has
// them). Reports the time per read, the cells read and the process's peak memory.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/XlsReader.h"

extern char** environ;

namespace {

std::filesystem::path BenchFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quarnel-xls-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        return std::filesystem::path(pattern);
    }();
    return folder;
}

bool Run(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string Cell(const std::string& text, bool number) {
    if (number) {
        return "<table:table-cell office:value-type=\"float\" office:value=\"" + text + "\"/>";
    }
    return "<table:table-cell office:value-type=\"string\"><text:p>" + text +
           "</text:p></table:table-cell>";
}

// A roster of the import's layout: 45 students a class, exam numbers 2024000001 onwards.
std::filesystem::path MakeRoster(int students) {
    const std::filesystem::path folder = BenchFolder();
    const std::string name = "roster" + std::to_string(students);
    std::ofstream fods(folder / (name + ".fods"));
    fods << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document "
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
        fods << "<table:table-row>" << Cell(grades[i / 45 % 3], false)
             << Cell(std::to_string(i / 135 + 1), true)
             << Cell(std::string(surnames[i % 6]) + "同学" + std::to_string(i), false)
             << Cell(std::to_string(i % 45 + 1), true) << Cell(std::to_string(2024000001 + i), true)
             << "</table:table-row>";
    }
    fods << "</table:table></office:spreadsheet></office:body></office:document>";
    fods.close();
    const std::filesystem::path profile = folder / ("profile-" + name);
    if (!Run({"soffice", "-env:UserInstallation=file://" + profile.string(), "--headless",
              "--norestore", "--convert-to", "xls:MS Excel 97", "--outdir", folder.string(),
              (folder / (name + ".fods")).string()})) {
        std::abort();
    }
    return folder / (name + ".xls");
}

void ReadRoster(benchmark::State& state) {
    const std::filesystem::path file = MakeRoster(static_cast<int>(state.range(0)));
    std::size_t cells = 0;
    for (auto _ : state) {
        quarnel::XlsReadResult result = quarnel::ReadXlsFile(file);
        if (result.outcome != quarnel::OpenResult::Opened) {
            state.SkipWithError("the roster did not open");
            break;
        }
        cells = result.sheets.at(0).cells.size();
        benchmark::DoNotOptimize(result);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["cells"] = static_cast<double>(cells);
    state.counters["file_KB"] = static_cast<double>(std::filesystem::file_size(file)) / 1024;
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}

BENCHMARK(ReadRoster)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(BenchFolder());
    return 0;
}
