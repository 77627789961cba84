// SPDX-License-Identifier: GPL-3.0-or-later
#include "exam/NearestNames.h"

#include <algorithm>
#include <numeric>

#include "base/Utf16Text.h"

namespace quarnel {
namespace {

// Ranks names by edit distance to a typed text. Both public functions decode their texts to code
// points first, so a Chinese character counts as one step and not as several bytes.
std::u32string CodePoints(std::string_view text) {
    std::u32string points;
    ForEachCodePoint(text, [&](char32_t c) { points.push_back(c); });
    return points;
}

std::size_t Distance(const std::u32string& a, const std::u32string& b) {
    // One row of the table at a time: row[j] is the distance of a's prefix to b's first j.
    std::vector<std::size_t> row(b.size() + 1);
    // From an empty prefix of a, b's first j characters take j additions.
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            // The entry to the left already belongs to this row, so the previous row's value for a
            // changed or equal character has to come from diagonal.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::size_t EditDistance(std::string_view a, std::string_view b) {
    return Distance(CodePoints(a), CodePoints(b));
}

std::vector<std::string> NearestNames(std::string_view text, const std::vector<std::string>& names,
                                      std::size_t most) {
    const std::u32string typed = CodePoints(text);
    std::vector<std::size_t> distances;
    for (const std::string& name : names) distances.push_back(Distance(typed, CodePoints(name)));
    std::vector<std::string> nearest;
    if (distances.empty()) return nearest;
    const std::size_t least = *std::min_element(distances.begin(), distances.end());
    // A six-character text allows three steps; the floor of 2 lets a one-character text still
    // differ by one.
    if (least * 2 > std::max<std::size_t>(typed.size(), 2)) return nearest;
    for (std::size_t i = 0; i < names.size() && nearest.size() < most; ++i) {
        if (distances[i] == least) nearest.push_back(names[i]);
    }
    return nearest;
}

}  // namespace quarnel
