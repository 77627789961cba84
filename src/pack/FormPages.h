// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the forms of the room pack share in laying out their pages: the margins, the title line
// that carries the exam's name, texts in boxes and ruled tables.
#include <span>
#include <string>
#include <string_view>

#include "base/PageLayout.h"

namespace quarnel::forms {

inline constexpr double kMargin = 36;     // around every page
inline constexpr double kCellInset = 3;   // between a cell's rules and its text
inline constexpr double kLineInset = 1;   // between the lines of a label or a desk
inline constexpr double kRowInset = 1.5;  // between a table row's rules and its text
inline constexpr double kThinRule = 0.6;  // table rules
inline constexpr double kFrameRule = 1.2;
inline constexpr double kTitleHeight = 34;

// The page's usable area inside its margins.
PageBox Area(const Page& page);

// A text in the box, inset from its edges.
void AddText(Page& page, const PageBox& box, std::string text, double size,
             TextAlign align = TextAlign::Centre, bool bold = false, double inset = kCellInset);

// The title across the top of the area; returns the first point below it.
double AddTitle(Page& page, std::string text);

// The parts with the separator between them.
std::string Joined(std::span<const std::string> parts, std::string_view separator);

// A text written in, or the line it is written on by hand when it is empty.
std::string FilledOrBlank(std::string_view text, std::string_view blank = "________");

// A table column: its heading and its share of the table's width.
struct Column {
    std::string_view heading;
    double share;
};

// A row of cells across `width` from (left, top), each cell ruled and holding its text; the
// shares of the columns give the cells' widths. Returns the row's bottom.
double AddRow(Page& page, double left, double top, double width, double height,
              std::span<const Column> columns, std::span<const std::string> cells, double size,
              bool bold = false);
// The headings of the columns as such a row, in bold.
double AddHeadingRow(Page& page, double left, double top, double width, double height,
                     std::span<const Column> columns, double size);

// "第k页 共n页" under the area's bottom edge.
void AddPageNumber(Page& page, int number, int count);

}  // namespace quarnel::forms
