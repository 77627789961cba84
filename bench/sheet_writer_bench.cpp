// SPDX-License-Identifier: GPL-3.0-or-later
// The .xls writer at label-workbook scale: a model of N text cells built through
// SheetAutomation calls (bordered seat labels, 40 students to a sheet), then saved.
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Bench.h"
#include "support/TempFolder.h"
#include "xls/CompoundFile.h"
#include "xls/SheetAutomation.h"
#include "xls/Workbook.h"
#include "xls/WorkbookStreamParts.h"

namespace {

constexpr int kStudentsPerSheet = 40;
constexpr int kCellsPerStudent = 9;  // headings, values, cut row

// Built by appending: GCC 12 warns falsely (-Wrestrict) on "A" + std::to_string(n).
std::string At(char col, int row) {
    std::string cell(1, col);
    cell += std::to_string(row);
    return cell;
}

void Range(quarnel::SheetAutomation& s, char firstCol, int firstRow, char lastCol, int lastRow) {
    s.SetRange(At(firstCol, firstRow), At(lastCol, lastRow));
}

void Cell(quarnel::SheetAutomation& s, char col, int row, const std::string& text) {
    Range(s, col, row, col, row);
    s.SetValue(text);
    s.SetBorder(quarnel::xl::kContinuous, quarnel::xl::kThin, quarnel::xl::kAutomatic);
}

void BuildLabels(quarnel::SheetAutomation& s, int cells) {
    s.StartApplication();
    s.BindWorkbook();
    s.NewWorkbook();
    const int students = cells / kCellsPerStudent;
    const int sheets = (students + kStudentsPerSheet - 1) / kStudentsPerSheet;
    for (int i = 3; i < sheets; ++i) s.AddSheet();
    for (int student = 0; student < students; ++student) {
        const int position = student % kStudentsPerSheet + 1;
        if (position == 1) {
            s.SelectSheet(student / kStudentsPerSheet + 1);
            s.SetSheetName("第" + std::to_string(student / kStudentsPerSheet + 1) + "考场");
        }
        const int heading = 3 * position - 2;
        Cell(s, 'A', heading, "班级");
        Cell(s, 'B', heading, "姓名");
        Cell(s, 'C', heading, "考号");
        Range(s, 'A', heading, 'C', heading);
        s.FontName("黑体");
        Cell(s, 'A', heading + 1, "一(" + std::to_string(student % 12 + 1) + ")班");
        Cell(s, 'B', heading + 1, "学生" + std::to_string(student));
        Cell(s, 'C', heading + 1, std::to_string(2024000000 + student));
        Range(s, 'A', heading, 'C', heading + 1);
        s.SetBorder(quarnel::xl::kContinuous, quarnel::xl::kMedium, quarnel::xl::kAutomatic);
        Range(s, 'A', heading + 2, 'C', heading + 2);
        s.SetValue("- - - -");
        if (position == kStudentsPerSheet || student == students - 1) {
            Range(s, 'A', 1, 'G', 4 * position);
            s.RowHeight(52);
            s.FontSize(18);
            s.HorizontalAlignment(quarnel::xl::kCenter);
            s.AutoFitColumns();
            s.WrapText(1);
        }
    }
}

void BM_BuildModel(benchmark::State& state) {
    std::size_t modelBytes = 0;
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks;
        quarnel::SheetAutomation s;
        BuildLabels(s, static_cast<int>(state.range(0)));
        modelBytes = mallinfo2().uordblks - before;
        benchmark::DoNotOptimize(s.CurrentWorkbook());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["model_bytes"] = static_cast<double>(modelBytes);
}

void BM_SaveAs(benchmark::State& state) {
    const quarnel::test::TempFolder folder;
    const std::filesystem::path target = folder / "labels.xls";
    quarnel::SheetAutomation s;
    BuildLabels(s, static_cast<int>(state.range(0)));
    std::size_t cellRecords = 0;
    for (const quarnel::Sheet& sheet : s.CurrentWorkbook()->sheets)
        cellRecords += sheet.CellCount();
    for (auto _ : state) {
        if (!s.SaveAs(target)) state.SkipWithError("SaveAs failed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["cell_records"] = static_cast<double>(cellRecords);
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(target));
}

// The save path up to the file: the Workbook stream on a given number of threads and the
// compound file around it, written to /dev/null instead of the disk. Shows where threads start
// to pay.
void BM_SaveBytes(benchmark::State& state) {
    quarnel::SheetAutomation s;
    BuildLabels(s, static_cast<int>(state.range(0)));
    const auto threads = static_cast<unsigned>(state.range(1));
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    for (auto _ : state) {
        const bool built =
            quarnel::WriteCompoundFileWithWorkbook(nowhere, [&](quarnel::CompoundStream& stream) {
                return quarnel::WriteWorkbookStream(
                    *s.CurrentWorkbook(), threads,
                    {.append = [&](std::string&& piece) { return stream.Append(piece); },
                     .overwrite =
                         [&](std::size_t offset, std::string_view bytes) {
                             return stream.Overwrite(offset, bytes);
                         }});
            });
        if (!built) state.SkipWithError("the compound file was not built");
    }
    ::close(nowhere);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_SaveBytes)
    ->Apply(quarnel::bench::WithRange)
    ->ArgsProduct({{4000, 8000, 16000, 24000, 32000, 48000, 64000, 100000}, {1, 2, 3, 4, 6, 8}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildModel)->Arg(20000)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAs)->Arg(20000)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);
