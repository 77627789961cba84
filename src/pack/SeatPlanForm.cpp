// SPDX-License-Identifier: GPL-3.0-or-later
// 座位表: the room's desks as they stand, 讲台 at the front (the top of the page), each desk with
// the seat number and the student of each side.
#include <string>

#include "pack/FormPages.h"
#include "pack/RoomPackForms.h"
#include "pack/SitterForms.h"

namespace quarnel {
namespace {

constexpr double kInfoHeight = 20;
constexpr double kLecternWidth = 160;
constexpr double kLecternHeight = 26;
constexpr double kLecternGap = 12;
// The space between desks, as a share of a desk's place in the grid.
constexpr double kAisleShare = 0.08;
// The seat number's band at the top of a desk, as a share of its height.
constexpr double kNumberShare = 0.28;

// The class, name and exam number of a student on three lines of the side's box.
void AddStudent(Page& page, const PageBox& side, const PackClass& entry,
                const PackStudent& student) {
    // The name takes the larger middle line.
    const double line = side.height * 0.3, nameLine = side.height - 2 * line;
    forms::AddText(page, {side.left, side.top, side.width, line}, entry.label, 9, TextAlign::Centre,
                   false, forms::kLineInset);
    forms::AddText(page, {side.left, side.top + line, side.width, nameLine}, student.name, 14,
                   TextAlign::Centre, true, forms::kLineInset);
    forms::AddText(page, {side.left, side.top + line + nameLine, side.width, line},
                   student.examNumber, 9, TextAlign::Centre, false, forms::kLineInset);
}

void AddDesk(Page& page, const PackRoom& room, const RoomSeats& seats, int desk,
             const PageBox& box) {
    page.frames.push_back({box, forms::kFrameRule, false});
    const double band = box.height * kNumberShare;
    const double sideWidth = box.width / static_cast<double>(room.classes.size());
    for (std::size_t s = 0; s < room.classes.size(); ++s) {
        const PackClass& entry = room.classes[s];
        // A desk beyond the class has no seat on this side; a withdrawn student's seat is kept
        // and stays empty.
        if (static_cast<std::size_t>(desk) > entry.students.size()) continue;
        const double left = box.left + sideWidth * static_cast<double>(s);
        forms::AddText(page, {left, box.top, sideWidth, band}, seats.SeatText(s, desk), 14,
                       TextAlign::Centre, true, forms::kLineInset);
        if (entry.students[desk - 1].withdrawn) continue;
        const PageBox side{left, box.top + band, sideWidth, box.height - band};
        if (s > 0)
            page.lines.push_back(
                {side.left, side.top, side.left, side.Bottom(), forms::kThinRule, true});
        AddStudent(page, side, entry, entry.students[desk - 1]);
    }
}

void AddSeatPlan(const PackExam& exam, const PackRoom& room, const DeskGrid& grid, Page& page) {
    const PageBox area = forms::Area(page);
    double y = forms::AddTitle(page, exam.name + " " + room.name + " 座位表 (共" +
                                         std::to_string(room.StudentCount()) + "人)");
    std::string info = "地点: " + forms::FilledOrBlank(room.location);
    if (!room.invigilators.empty()) info += "    监考: " + forms::NamesOf(room.invigilators);
    forms::AddText(page, {area.left, y, area.width, kInfoHeight}, info, 11);
    y += kInfoHeight + 4;
    const PageBox lectern{area.left + (area.width - kLecternWidth) / 2, y, kLecternWidth,
                          kLecternHeight};
    page.frames.push_back({lectern, forms::kFrameRule, false});
    forms::AddText(page, lectern, "讲台", 14, TextAlign::Centre, true);
    y += kLecternHeight + kLecternGap;

    const double placeWidth = area.width / grid.columns;
    const double placeHeight = (area.Bottom() - y) / grid.rows;
    const double aisleX = placeWidth * kAisleShare / 2, aisleY = placeHeight * kAisleShare / 2;
    const RoomSeats seats = room.Seats();
    for (int desk = 1; desk <= grid.Desks(); ++desk) {
        const DeskPlace place = PlaceOfDesk(grid, desk);
        const PageBox box{area.left + placeWidth * (place.column - 1) + aisleX,
                          y + placeHeight * (place.row - 1) + aisleY, placeWidth - 2 * aisleX,
                          placeHeight - 2 * aisleY};
        if (desk <= room.DeskCount()) {
            AddDesk(page, room, seats, desk, box);
        } else {
            page.frames.push_back({box, forms::kThinRule, true});  // a desk nobody sits at
        }
    }
}

}  // namespace

void AddSeatPlans(const PackExam& exam, const DeskGridChoice& grid, std::vector<Page>& pages) {
    for (const PackRoom& room : exam.rooms) {
        if (room.classes.empty()) continue;
        AddSeatPlan(exam, room, GridForRoom(grid, room.DeskCount()),
                    pages.emplace_back(Page::A4Landscape()));
    }
}

}  // namespace quarnel
