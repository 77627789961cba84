// SPDX-License-Identifier: GPL-3.0-or-later
// 考场分布表: where every class sits, a row per room.
#include <algorithm>
#include <array>
#include <string>

#include "pack/FormPages.h"
#include "pack/RoomPackForms.h"

namespace quarnel {
namespace {

// Prints the rooms as a table that runs over as many pages as it needs. AddRoomList first works
// out from a blank page how many rows fit, then passes `y` down each page from title to heading to
// rows, with CellsOf supplying the texts of a row in the order of these columns.
constexpr std::array<forms::Column, 6> kColumns = {{
    {"考场", 1.0},
    {"地点", 1.6},
    {"人数", 0.6},
    {"考试班级", 2.0},
    {"起止考号", 2.4},
    {"监考老师", 1.5},
}};
constexpr double kHeadingHeight = 24;
constexpr double kRowHeight = 34;
constexpr double kTextSize = 10;

std::array<std::string, kColumns.size()> CellsOf(const PackRoom& room) {
    std::vector<std::string> classes, examNumbers;
    for (const PackClass& entry : room.classes) {
        // Both lists grow by one line per class, so the n-th line of the two cells speaks of the
        // same class.
        classes.push_back(entry.label + " " + forms::Joined(entry.ranges, ","));
        examNumbers.push_back(entry.ExamNumberRange());
    }
    return {room.name,
            room.location,
            std::to_string(room.StudentCount()),
            forms::Joined(classes, "\n"),
            forms::Joined(examNumbers, "\n"),
            forms::Joined(room.invigilators, "\n")};
}

}  // namespace

void AddRoomList(const PackExam& exam, std::vector<Page>& pages) {
    const Page blank = Page::A4Portrait();
    const PageBox area = forms::Area(blank);
    const double tableTop = area.top + forms::kTitleHeight + kHeadingHeight;
    // The cast drops a part row: a height of 690 / 34 = 20.3 gives 20 rows.
    const auto perPage = static_cast<std::size_t>((area.Bottom() - tableTop) / kRowHeight);
    // Rounds up: 41 rooms at 20 a page give (41 + 19) / 20 = 3 pages. An exam without rooms still
    // gets one page with title and heading.
    const std::size_t count = std::max<std::size_t>((exam.rooms.size() + perPage - 1) / perPage, 1);
    for (std::size_t p = 0; p < count; ++p) {
        Page& page = pages.emplace_back(blank);
        double y = forms::AddTitle(page, exam.name + " 考场分布表");
        y = forms::AddHeadingRow(page, area.left, y, area.width, kHeadingHeight, kColumns,
                                 kTextSize + 1);
        // The last page stops at the room count: for p = 2 in that case, r runs from 40 to below
        // min(41, 60), a single row.
        for (std::size_t r = p * perPage; r < std::min(exam.rooms.size(), (p + 1) * perPage); ++r) {
            y = forms::AddRow(page, area.left, y, area.width, kRowHeight, kColumns,
                              CellsOf(exam.rooms[r]), kTextSize);
        }
        forms::AddPageNumber(page, static_cast<int>(p + 1), static_cast<int>(count));
    }
}

}  // namespace quarnel
