// libFuzzer entry for the timetable: a sheet as text (the CSV reader), its grid, and the sessions
// read from it for an exam of grades 一, 二 and 高一. Sessions read must read back the same from
// the grid the program writes of them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "exam/CellGrid.h"
#include "rota/TimetableImport.h"
#include "xls/CsvReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quarnel;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    XlsReadResult read = ReadCsvBytes(text, "Sheet1");
    if (read.sheets.empty()) return 0;
    const auto grid = SheetCellGrid(std::move(read.sheets.front()), "考试场次表");
    if (!std::holds_alternative<CellGrid>(grid)) return 0;
    const std::vector<GradeName> grades = {{1, "一"}, {2, "二"}, {10, "高一"}};
    const auto sessions = ParseTimetable(std::get<CellGrid>(grid), grades);
    if (const auto* read = std::get_if<std::vector<TimetableSession>>(&sessions)) {
        const auto again = ParseTimetable(TimetableGrid(*read, grades), grades);
        if (again != sessions) std::abort();
    }
    return 0;
}
