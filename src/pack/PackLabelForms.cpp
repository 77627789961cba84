// SPDX-License-Identifier: GPL-3.0-or-later
// The labels of the room pack, cut apart along their frames: 袋贴 for the paper envelopes, 3 x 3
// a page, and 桌贴 for the desks, 3 x 10 a page.
#include <string>

#include "pack/FormPages.h"
#include "pack/RoomPackForms.h"
#include "pack/SitterForms.h"

namespace quarnel {
namespace {

// Fills A4 portrait pages with frames of equal size to be cut apart, three to a row.
// AddEnvelopeLabels and AddDeskLabels share one scheme: `n` counts the labels on the last page, a
// full count opens a new page, and LabelBox turns the count into the place to draw in. The texts
// of a label are then stacked by AddLines, which divides the height by shares. Envelope labels run
// on from one room to the next, while desk labels begin a page for each room.
constexpr double kLabelMargin = 20;

// The place of label `n` (from 0) of a page of columns x rows labels, left to right, top down.
PageBox LabelBox(const Page& page, int columns, int rows, int n) {
    // The boxes leave no gap, so neighbours share a cutting line. With 3 columns, n = 5 gives
    // column 5 % 3 = 2 and row 5 / 3 = 1, the last box of the second row. `n` must stay below
    // columns x rows, or the box falls below the last row.
    const double width = (page.width - 2 * kLabelMargin) / columns;
    const double height = (page.height - 2 * kLabelMargin) / rows;
    return {kLabelMargin + width * (n % columns), kLabelMargin + height * (n / columns), width,
            height};
}

// Texts stacked down a box, each line taking its share of the box's height.
struct Line {
    std::string text;
    // A weight against the other lines of the same box, not a fraction of 1.
    double share;
    double size;
    bool bold = false;
};
void AddLines(Page& page, const PageBox& box, const std::vector<Line>& lines) {
    // Summing first makes the lines fill the box whatever their shares add up to: shares 1, 1.2
    // and 1 in a height of 64 give 20, 24 and 20. A line more lowers all the others, but their
    // text sizes stay as given.
    double shares = 0;
    for (const Line& line : lines) shares += line.share;
    double y = box.top;
    for (const Line& line : lines) {
        const double height = box.height * line.share / shares;
        forms::AddText(page, {box.left, y, box.width, height}, line.text, line.size,
                       TextAlign::Centre, line.bold, forms::kLineInset);
        y += height;
    }
}

void AddEnvelopeLabel(const PackExam& exam, const PackRoom& room, const Sitting& sitting,
                      const PageBox& box, Page& page) {
    page.frames.push_back({box, forms::kThinRule, true});
    std::vector<Line> lines = {
        {exam.name, 1.2, 14, true},
        {"科目: " + forms::FilledOrBlank(sitting.SubjectOf(room)), 1, 12},
        {room.name, 1.8, 28, true},
        {"地点: " + forms::FilledOrBlank(room.location), 1, 12},
        {"人数: " + std::to_string(sitting.StudentCountIn(room)) + " 人", 1, 12},
        {"起止考号:", 0.8, 11},
    };
    // Only classes that sit this sitting are listed, the same ones StudentCountIn counts, so
    // ranges and number agree. With one class the shares sum to 9.6, with two to 10.4.
    for (const PackClass* entry : sitting.ClassesIn(room)) {
        lines.push_back({entry->ExamNumberRange(), 0.8, 11});
    }
    lines.push_back(
        {"应到 " + std::to_string(sitting.StudentCountIn(room)) + " 人  实到 ____ 人", 1, 12});
    lines.push_back(
        {"监考: " + forms::FilledOrBlank(forms::NamesOf(sitting.InvigilatorsOf(room))), 1, 12});
    AddLines(page, box.Inset(8), lines);
}

void AddDeskLabel(const PackExam& exam, const PackRoom& room, const SeatedStudent& seated,
                  const PageBox& box, Page& page) {
    page.frames.push_back({box, forms::kThinRule, true});
    const PageBox inner = box.Inset(4);
    // An inner box 100 high gives 28 to the exam and room across the top; the 72 below are split
    // by width, 36% for the seat number and the rest for the student.
    const double band = inner.height * 0.28;
    forms::AddText(page, {inner.left, inner.top, inner.width, band}, exam.name + " " + room.name,
                   9);
    const PageBox number{inner.left, inner.top + band, inner.width * 0.36, inner.height - band};
    forms::AddText(page, number, seated.seat, 26, TextAlign::Centre, true);
    AddLines(page, {number.Right(), number.top, inner.Right() - number.Right(), number.height},
             {{seated.entry->label, 1, 10},
              {seated.student->name, 1.2, 13, true},
              {seated.student->examNumber, 1, 10}});
}

}  // namespace

void AddEnvelopeLabels(const PackExam& exam, std::span<const Sitting> sittings,
                       std::vector<Page>& pages) {
    constexpr int kColumns = 3, kRows = 3;
    // Starting full makes the first label open the first page, and adds no page when there is no
    // label.
    int n = kColumns * kRows;
    for (const PackRoom& room : exam.rooms) {
        if (room.classes.empty()) continue;
        for (const Sitting& sitting : sittings) {
            if (!sitting.SatIn(room)) continue;
            if (n == kColumns * kRows) {
                pages.push_back(Page::A4Portrait());
                n = 0;
            }
            // Taken only after the push_back, which may move the pages and leave an earlier
            // reference dangling.
            Page& page = pages.back();
            AddEnvelopeLabel(exam, room, sitting, LabelBox(page, kColumns, kRows, n++), page);
        }
    }
}

void AddDeskLabels(const PackExam& exam, std::vector<Page>& pages) {
    constexpr int kColumns = 3, kRows = 10;
    for (const PackRoom& room : exam.rooms) {
        // A room with 45 students to print takes two pages, 30 labels and 15; one with none never
        // enters the loop and adds no page.
        int n = kColumns * kRows;  // every room begins a page
        for (const SeatedStudent& seated : SeatOrder(room)) {
            if (n == kColumns * kRows) {
                pages.push_back(Page::A4Portrait());
                n = 0;
            }
            Page& page = pages.back();
            AddDeskLabel(exam, room, seated, LabelBox(page, kColumns, kRows, n++), page);
        }
    }
}

}  // namespace quarnel
