// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Printed pages as plain data: what is drawn where, in points (1/72 inch) from the page's top
// left corner. The forms are computed as such pages and a drawing layer puts them on paper, so
// the forms know nothing of fonts or files and the drawing knows nothing of exams.
#include <string>
#include <vector>

namespace quarnel {

// A4 is 210 mm x 297 mm.
inline constexpr double kA4ShortSide = 595.276;
inline constexpr double kA4LongSide = 841.890;

struct PageBox {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    double Right() const { return left + width; }
    double Bottom() const { return top + height; }
    // The box made smaller by `margin` on every side.
    PageBox Inset(double margin) const {
        return {left + margin, top + margin, width - 2 * margin, height - 2 * margin};
    }
};

enum class TextAlign { Left, Centre, Right };

// A text in its box, centred vertically: set at `size` points, or smaller where it would not fit
// the box at that size, so that it is never cut and never runs over the box. Lines break only at
// '\n'.
struct PageText {
    PageBox box;
    std::string text;  // UTF-8
    double size = 12;
    TextAlign align = TextAlign::Centre;
    bool bold = false;
};

struct PageLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double width = 0.5;
    bool dashed = false;
};

// The outline of a box.
struct PageFrame {
    PageBox box;
    double width = 0.5;
    bool dashed = false;
};

struct Page {
    double width = kA4ShortSide;
    double height = kA4LongSide;
    std::vector<PageLine> lines;
    std::vector<PageFrame> frames;
    std::vector<PageText> texts;

    static Page A4Portrait() { return {kA4ShortSide, kA4LongSide, {}, {}, {}}; }
    static Page A4Landscape() { return {kA4LongSide, kA4ShortSide, {}, {}, {}}; }
};

// The pages of one printed document, in order, and its title (the file's own title).
struct PageDocument {
    std::string title;
    std::vector<Page> pages;
};

}  // namespace quarnel
