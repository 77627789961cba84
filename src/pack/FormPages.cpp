// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/FormPages.h"

#include <numeric>
#include <vector>

namespace quarnel::forms {
namespace {

constexpr double kTitleSize = 20;
constexpr double kPageNumberSize = 9;

}  // namespace

PageBox Area(const Page& page) {
    return {kMargin, kMargin, page.width - 2 * kMargin, page.height - 2 * kMargin};
}

void AddText(Page& page, const PageBox& box, std::string text, double size, TextAlign align,
             bool bold, double inset) {
    if (text.empty()) return;
    page.texts.push_back({box.Inset(inset), std::move(text), size, align, bold});
}

double AddTitle(Page& page, std::string text) {
    const PageBox area = Area(page);
    AddText(page, {area.left, area.top, area.width, kTitleHeight}, std::move(text), kTitleSize,
            TextAlign::Centre, true);
    return area.top + kTitleHeight;
}

std::string Joined(std::span<const std::string> parts, std::string_view separator) {
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty()) text += separator;
        text += part;
    }
    return text;
}

std::string FilledOrBlank(std::string_view text, std::string_view blank) {
    return std::string(text.empty() ? blank : text);
}

double AddRow(Page& page, double left, double top, double width, double height,
              std::span<const Column> columns, std::span<const std::string> cells, double size,
              bool bold) {
    const double shares =
        std::accumulate(columns.begin(), columns.end(), 0.0,
                        [](double sum, const Column& c) { return sum + c.share; });
    double x = left;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const double cellWidth = width * columns[c].share / shares;
        const PageBox cell{x, top, cellWidth, height};
        page.frames.push_back({cell, kThinRule, false});
        if (c < cells.size()) {
            AddText(page, cell, cells[c], size, TextAlign::Centre, bold, kRowInset);
        }
        x += cellWidth;
    }
    return top + height;
}

double AddHeadingRow(Page& page, double left, double top, double width, double height,
                     std::span<const Column> columns, double size) {
    std::vector<std::string> headings;
    for (const Column& column : columns) headings.emplace_back(column.heading);
    return AddRow(page, left, top, width, height, columns, headings, size, true);
}

void AddPageNumber(Page& page, int number, int count) {
    const PageBox area = Area(page);
    AddText(page, {area.left, area.Bottom(), area.width, kMargin * 0.6},
            "第" + std::to_string(number) + "页 共" + std::to_string(count) + "页",
            kPageNumberSize);
}

}  // namespace quarnel::forms
