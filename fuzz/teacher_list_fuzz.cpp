// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry for the teacher list: a sheet as text (the CSV reader), its grid, and the
// teachers read from it for an exam of two classes, three sessions and two subjects. Teachers read
// must read back the same from the grid the program writes of them.
#include <cstdlib>

#include "SheetTextGrid.h"
#include "rota/TeacherListImport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quarnel;
    const std::optional<CellGrid> grid = SheetTextGrid(data, size, "教师名单");
    if (!grid) return 0;
    const TeacherListTargets targets{{"一(1)班", "高一(2)班"}, {1, 2, 3}, {"语文", "数学"}};
    const auto list = ParseTeacherList(*grid, targets);
    if (list) {
        const auto again = ParseTeacherList(TeacherListGrid(list->teachers), targets);
        if (!again || again->teachers != list->teachers) std::abort();
    }
    return 0;
}
