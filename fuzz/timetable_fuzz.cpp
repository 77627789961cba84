// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry for the timetable: a sheet as text (the CSV reader), its grid, and the sessions
// read from it for an exam of grades 一, 二 and 高一. Sessions read must read back the same from
// the grid the program writes of them.
#include <cstdlib>

#include "SheetTextGrid.h"
#include "rota/TimetableImport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quarnel;
    const std::optional<CellGrid> grid = SheetTextGrid(data, size, "考试场次表");
    if (!grid) return 0;
    const std::vector<GradeName> grades = {{1, "一"}, {2, "二"}, {10, "高一"}};
    const auto sessions = ParseTimetable(*grid, grades);
    if (sessions) {
        const auto again = ParseTimetable(TimetableGrid(*sessions, grades), grades);
        if (!again || *again != *sessions) std::abort();
    }
    return 0;
}
