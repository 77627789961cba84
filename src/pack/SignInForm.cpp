// SPDX-License-Identifier: GPL-3.0-or-later
// 签到表: a row per student in seat order for the student to sign, per room and sitting.
#include <algorithm>
#include <array>
#include <string>

#include "pack/FormPages.h"
#include "pack/RoomPackForms.h"
#include "pack/SitterForms.h"

namespace quarnel {
namespace {

// Splits the students of one room and sitting into table pages of equal capacity. AddSignInSheets
// picks the rooms with classes and the sittings held in them, and AddSheet works out the capacity,
// then gives each page a heading and its slice of the seat order. The attendance count and
// signatures follow the last row of the last page.
constexpr std::array<forms::Column, 6> kColumns = {{
    {"座号", 0.8},
    {"考号", 1.6},
    {"姓名", 1.4},
    {"班级", 1.2},
    {"签名", 1.8},
    {"备注", 1.0},
}};
constexpr double kLineHeight = 22;
constexpr double kRowHeight = 18;
constexpr double kFootHeight = 56;
constexpr double kTextSize = 10;

// The heading of every page; returns the first point below it.
double AddHeading(const PackExam& exam, const PackRoom& room, const Sitting& sitting, Page& page) {
    const PageBox area = forms::Area(page);
    double y = forms::AddTitle(page, exam.name + " 签到表");
    forms::AddText(page, {area.left, y, area.width, kLineHeight},
                   forms::RoomLine(room) + "    " + forms::SittingLine(sitting, room),
                   kTextSize + 1, TextAlign::Left);
    y += kLineHeight;
    return forms::AddHeadingRow(page, area.left, y, area.width, kRowHeight, kColumns, kTextSize);
}

void AddFoot(const PackRoom& room, const Sitting& sitting, double top, Page& page) {
    const PageBox area = forms::Area(page);
    const double line = kFootHeight / 2;
    forms::AddText(page, {area.left, top + 4, area.width, line},
                   "应到 " + std::to_string(sitting.StudentCountIn(room)) + " 人    实到 ______ 人",
                   12, TextAlign::Left);
    std::string signature = "监考签名: ______________    ______________";
    // The const reference keeps the list alive through the if even when InvigilatorsOf returns it
    // by value.
    if (const auto& names = sitting.InvigilatorsOf(room); !names.empty()) {
        signature += "    (监考: " + forms::NamesOf(names) + ")";
    }
    forms::AddText(page, {area.left, top + 4 + line, area.width, line}, signature, 12,
                   TextAlign::Left);
}

void AddSheet(const PackExam& exam, const PackRoom& room, const Sitting& sitting,
              std::vector<Page>& pages) {
    const std::vector<SeatedStudent> seated = sitting.SeatOrderIn(room);
    const Page blank = Page::A4Portrait();
    const PageBox area = forms::Area(blank);
    // Must add up the same heights that AddHeading uses (title, room line, column headings), or
    // the capacity no longer matches where the rows start.
    const double rowsTop = area.top + forms::kTitleHeight + kLineHeight + kRowHeight;
    // The foot's height is set aside on every page though just the last one prints it, so a full
    // last page still has room for it. The cast drops a partial row.
    const auto perPage =
        static_cast<std::size_t>((area.Bottom() - kFootHeight - rowsTop) / kRowHeight);
    // Rounds up: with 30 rows a page, 60 students give 89 / 30 = 2 pages and 61 give 90 / 30 = 3.
    // An empty list gives 0, raised to 1 so that a sheet is still made.
    const std::size_t count = std::max<std::size_t>((seated.size() + perPage - 1) / perPage, 1);
    for (std::size_t p = 0; p < count; ++p) {
        Page& page = pages.emplace_back(blank);
        double y = AddHeading(exam, room, sitting, page);
        for (std::size_t s = p * perPage; s < std::min(seated.size(), (p + 1) * perPage); ++s) {
            const SeatedStudent& student = seated[s];
            // Four cells for six columns, in the order of kColumns; 签名 and 备注 stay empty for
            // writing.
            const std::array<std::string, 4> cells = {student.seat, student.student->examNumber,
                                                      student.student->name, student.entry->label};
            y = forms::AddRow(page, area.left, y, area.width, kRowHeight, kColumns, cells,
                              kTextSize);
        }
        if (p + 1 == count) AddFoot(room, sitting, y, page);
        if (count > 1) forms::AddPageNumber(page, static_cast<int>(p + 1), static_cast<int>(count));
    }
}

}  // namespace

void AddSignInSheets(const PackExam& exam, std::span<const Sitting> sittings,
                     std::vector<Page>& pages) {
    for (const PackRoom& room : exam.rooms) {
        if (room.classes.empty()) continue;
        for (const Sitting& sitting : sittings) {
            if (sitting.SatIn(room)) AddSheet(exam, room, sitting, pages);
        }
    }
}

}  // namespace quarnel
