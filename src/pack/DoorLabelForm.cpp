// SPDX-License-Identifier: GPL-3.0-or-later
// 门贴: the room name in very large type, the exam and the location, and the table of the room's
// classes, head counts, exam-number ranges and invigilators, as the label workbook's door label.
#include <algorithm>
#include <array>
#include <string>

#include "pack/FormPages.h"
#include "pack/RoomPackForms.h"

namespace quarnel {
namespace {

constexpr std::array<forms::Column, 4> kColumns = {{
    {"考试班级", 21},
    {"人数", 21},
    {"起止考号", 50},
    {"监考老师", 21},
}};
constexpr double kExamHeight = 44;
constexpr double kNameHeight = 250;
constexpr double kNameSize = 190;
constexpr double kLocationHeight = 40;
constexpr double kRowHeight = 46;
constexpr double kTableSize = 20;
constexpr double kTableWidth = 640;

// The first two invigilators, one a line.
std::string InvigilatorLines(const std::vector<std::string>& names) {
    return forms::Joined(std::span(names).first(std::min<std::size_t>(names.size(), 2)), "\n");
}

void AddDoorLabel(const PackExam& exam, const PackRoom& room, Page& page) {
    const PageBox area = forms::Area(page);
    double y = area.top;
    forms::AddText(page, {area.left, y, area.width, kExamHeight}, exam.name, 26);
    y += kExamHeight;
    forms::AddText(page, {area.left, y, area.width, kNameHeight}, room.name, kNameSize,
                   TextAlign::Centre, true);
    y += kNameHeight;
    forms::AddText(page, {area.left, y, area.width, kLocationHeight},
                   room.location.empty() ? std::string() : "地点: " + room.location, 22);
    y += kLocationHeight;

    const double left = area.left + (area.width - kTableWidth) / 2;
    y = forms::AddHeadingRow(page, left, y, kTableWidth, kRowHeight, kColumns, kTableSize);
    // The invigilators span the class rows, as one cell.
    const std::span<const forms::Column> classColumns(kColumns.data(), 3);
    const double classWidth = kTableWidth * (21 + 21 + 50) / (21 + 21 + 50 + 21);
    const double tableTop = y;
    for (const PackClass& entry : room.classes) {
        const std::array<std::string, 3> cells = {entry.label, std::to_string(entry.SittingCount()),
                                                  entry.ExamNumberRange()};
        y = forms::AddRow(page, left, y, classWidth, kRowHeight, classColumns, cells, kTableSize);
    }
    const PageBox invigilators{left + classWidth, tableTop, kTableWidth - classWidth, y - tableTop};
    page.frames.push_back({invigilators, forms::kThinRule, false});
    forms::AddText(page, invigilators, InvigilatorLines(room.invigilators), kTableSize);
    page.frames.push_back({{left, tableTop - kRowHeight, kTableWidth, y - tableTop + kRowHeight},
                           forms::kFrameRule,
                           false});
}

}  // namespace

void AddDoorLabels(const PackExam& exam, std::vector<Page>& pages) {
    for (const PackRoom& room : exam.rooms) {
        if (room.classes.empty()) continue;
        AddDoorLabel(exam, room, pages.emplace_back(Page::A4Landscape()));
    }
}

}  // namespace quarnel
