// SPDX-License-Identifier: GPL-3.0-or-later
// 考场情况记录表: what happened in a room in one sitting, filled in by its invigilators.
#include <array>
#include <string>
#include <vector>

#include "pack/FormPages.h"
#include "pack/RoomPackForms.h"
#include "pack/SitterForms.h"

namespace quarnel {
namespace {

// Builds one A4 portrait page for each pairing of a room that has classes with a sitting held in
// that room. AddRoomRecords picks the pairings and appends the pages, and AddRecord lays a page
// out from top to bottom with a running y that moves past each block. Known values are printed,
// while attendance, absentees, misconduct and notes are left to be filled in by hand.
constexpr std::array<forms::Column, 4> kFactColumns = {{
    {"", 1.0},
    {"", 2.2},
    {"", 1.0},
    {"", 2.2},
}};
constexpr std::array<forms::Column, 5> kAbsentColumns = {{
    {"座号", 0.8},
    {"考号", 1.6},
    {"姓名", 1.4},
    {"班级", 1.2},
    {"原因", 2.4},
}};
constexpr double kRowHeight = 26;
constexpr double kTextSize = 12;
// The blank rows take 10 * 26 = 260 points. Nothing below them checks the bottom of the page, so
// each row added here pushes the notes box and signatures down by 26 points.
constexpr int kAbsentRows = 10;
constexpr double kNotesHeight = 130;
constexpr double kGap = 14;

std::string Filled(const std::string& text) { return forms::FilledOrBlank(text, ""); }

void AddRecord(const PackExam& exam, const PackRoom& room, const Sitting& sitting, Page& page) {
    const PageBox area = forms::Area(page);
    double y = forms::AddTitle(page, exam.name + " 考场情况记录表") + 6;
    std::vector<std::string> when;
    // Either part may be empty; dropping it before joining keeps a lone date or time free of a
    // stray space.
    for (const std::string& part : {sitting.date, sitting.time}) {
        if (!part.empty()) when.push_back(part);
    }
    const std::string time = forms::Joined(when, " ");
    // Cells match kFactColumns by position: label, value, label, value. 实考 and 缺考 get just the
    // unit after a gap for the handwritten number.
    const std::array<std::array<std::string, 4>, 4> facts = {{
        {"考场", room.name, "地点", Filled(room.location)},
        {"科目", Filled(sitting.SubjectOf(room)), "时间", time},
        {"应考", std::to_string(sitting.StudentCountIn(room)) + " 人", "实考", "       人"},
        {"缺考", "       人", "监考", forms::NamesOf(sitting.InvigilatorsOf(room))},
    }};
    for (const auto& row : facts) {
        y = forms::AddRow(page, area.left, y, area.width, kRowHeight, kFactColumns, row, kTextSize);
    }
    y += kGap;
    forms::AddText(page, {area.left, y, area.width, kRowHeight}, "缺考考生", kTextSize + 1,
                   TextAlign::Left, true);
    y += kRowHeight;
    y = forms::AddHeadingRow(page, area.left, y, area.width, kRowHeight, kAbsentColumns, kTextSize);
    for (int r = 0; r < kAbsentRows; ++r) {
        y = forms::AddRow(page, area.left, y, area.width, kRowHeight, kAbsentColumns, {},
                          kTextSize);
    }
    y += kGap;
    forms::AddText(page, {area.left, y, area.width, kRowHeight}, "违纪情况:   □无    □有",
                   kTextSize + 1, TextAlign::Left, true);
    y += kRowHeight;
    const PageBox notes{area.left, y, area.width, kNotesHeight};
    page.frames.push_back({notes, forms::kThinRule, false});
    // The caption takes the top 26 of the box's 130 points and leaves 104 to write in.
    forms::AddText(page, {notes.left, notes.top, notes.width, kRowHeight}, "情况说明:", kTextSize,
                   TextAlign::Left);
    y = notes.Bottom() + kGap;
    forms::AddText(page, {area.left, y, area.width / 2, kRowHeight}, "监考签名: ______________",
                   kTextSize, TextAlign::Left);
    forms::AddText(page, {area.left + area.width / 2, y, area.width / 2, kRowHeight},
                   "监考签名: ______________", kTextSize, TextAlign::Left);
}

}  // namespace

void AddRoomRecords(const PackExam& exam, std::span<const Sitting> sittings,
                    std::vector<Page>& pages) {
    for (const PackRoom& room : exam.rooms) {
        if (room.classes.empty()) continue;
        for (const Sitting& sitting : sittings) {
            if (!sitting.SatIn(room)) continue;
            // AddRecord adds no pages, so the reference from emplace_back stays valid throughout
            // the call.
            AddRecord(exam, room, sitting, pages.emplace_back(Page::A4Portrait()));
        }
    }
}

}  // namespace quarnel
