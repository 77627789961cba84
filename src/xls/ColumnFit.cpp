// SPDX-License-Identifier: GPL-3.0-or-later
#include "xls/ColumnFit.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "base/Utf16Text.h"

namespace quarnel {

namespace {

struct CodeRange {
    char32_t first, last;
};

// East Asian Width W, F and the common A characters, merged into ranges in ascending order.
constexpr CodeRange kFullWidth[] = {
    {0x00A1, 0x00A1},   {0x00A4, 0x00A4},   {0x00A7, 0x00A8},  {0x00AA, 0x00AA}, {0x00AD, 0x00AE},
    {0x00B0, 0x00B4},   {0x00B6, 0x00BA},   {0x00BC, 0x00BF},  {0x00C6, 0x00C6}, {0x00D0, 0x00D0},
    {0x00D7, 0x00D8},   {0x00DE, 0x00E1},   {0x00E6, 0x00E6},  {0x00E8, 0x00EA}, {0x00EC, 0x00ED},
    {0x00F0, 0x00F0},   {0x00F2, 0x00F3},   {0x00F7, 0x00FA},  {0x00FC, 0x00FC}, {0x00FE, 0x00FE},
    {0x0391, 0x03A9},   {0x03B1, 0x03C9},   {0x0401, 0x0401},  {0x0410, 0x044F}, {0x0451, 0x0451},
    {0x1100, 0x115F},   {0x2010, 0x2010},   {0x2013, 0x2016},  {0x2018, 0x2019}, {0x201C, 0x201D},
    {0x2020, 0x2022},   {0x2024, 0x2027},   {0x2030, 0x2030},  {0x2032, 0x2033}, {0x2035, 0x2035},
    {0x203B, 0x203B},   {0x203E, 0x203E},   {0x2103, 0x2103},  {0x2105, 0x2105}, {0x2109, 0x2109},
    {0x2116, 0x2116},   {0x2121, 0x2122},   {0x2160, 0x216B},  {0x2170, 0x2179}, {0x2190, 0x2199},
    {0x21D2, 0x21D2},   {0x21D4, 0x21D4},   {0x2200, 0x22FF},  {0x2312, 0x2312}, {0x231A, 0x231B},
    {0x2329, 0x232A},   {0x2460, 0x24FF},   {0x2500, 0x257F},  {0x2580, 0x259F}, {0x25A0, 0x25FF},
    {0x2605, 0x2606},   {0x2609, 0x2609},   {0x260E, 0x260F},  {0x261C, 0x261C}, {0x261E, 0x261E},
    {0x2640, 0x2640},   {0x2642, 0x2642},   {0x2660, 0x266F},  {0x273D, 0x273D}, {0x2776, 0x277F},
    {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},  {0x4E00, 0x9FFF}, {0xA000, 0xA4CF},
    {0xA960, 0xA97F},   {0xAC00, 0xD7A3},   {0xE000, 0xF8FF},  {0xF900, 0xFAFF}, {0xFE10, 0xFE19},
    {0xFE30, 0xFE6F},   {0xFF01, 0xFF60},   {0xFFE0, 0xFFE6},  {0xFFFD, 0xFFFD}, {0x1F300, 0x1F64F},
    {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD}};

std::uint32_t AnchorKey(int row, int col) {
    return static_cast<std::uint32_t>(row) << 8 | static_cast<std::uint32_t>(col);
}

constexpr double kMarginCharacters = 1;
constexpr double kMinWidth = 4;
constexpr double kMaxWidth = 255;

}  // namespace

bool IsFullWidth(char32_t cp) {
    if (cp < std::begin(kFullWidth)->first) return false;
    // The CJK ideographs, most of a roster's full-width text, without the search.
    if (cp >= 0x4E00 && cp <= 0x9FFF) return true;
    auto it = std::upper_bound(std::begin(kFullWidth), std::end(kFullWidth), cp,
                               [](char32_t c, const CodeRange& r) { return c < r.first; });
    return it != std::begin(kFullWidth) && cp <= std::prev(it)->last;
}

double TextUnits(std::string_view utf8) {
    double longest = 0;
    double line = 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
    const auto isContinuation = [&](std::size_t i) { return (byte(i) & 0xC0) == 0x80; };
    for (std::size_t pos = 0; pos < utf8.size();) {
        const unsigned char lead = byte(pos);
        char32_t cp = 0;
        if (lead < 0x80) {
            cp = lead;
            ++pos;
        } else if (lead >= 0xE4 && lead <= 0xE9 && pos + 2 < utf8.size() &&
                   isContinuation(pos + 1) && isContinuation(pos + 2)) {
            // U+4000..U+9FFF, the CJK ideographs of most names, decoded here without the call.
            cp = char32_t{lead & 0x0Fu} << 12 | char32_t{byte(pos + 1) & 0x3Fu} << 6 |
                 (byte(pos + 2) & 0x3Fu);
            pos += 3;
        } else {
            cp = detail::DecodeOne(utf8, pos);
        }
        if (cp == U'\n') {
            longest = std::max(longest, line);
            line = 0;
        } else if (cp != U'\r') {
            line += IsFullWidth(cp) ? 2 : 1;
        }
    }
    return std::max(longest, line);
}

std::vector<double> FitColumnWidths(const Workbook& book, const Sheet& sheet,
                                    const CellRange& range) {
    const double defaultSize = book.FontAt(0).heightTwips;
    std::vector<double> widths(range.lastCol - range.firstCol + 1, -1);
    // Merged areas by anchor, ascending as the cells are visited, so that one cursor finds each
    // cell's area; of areas with one anchor the last listed counts.
    std::vector<std::pair<std::uint32_t, int>> mergeEnds;  // anchor, last column
    for (auto merge = sheet.merges.rbegin(); merge != sheet.merges.rend(); ++merge) {
        if (merge->Overlaps(range))
            mergeEnds.emplace_back(AnchorKey(merge->firstRow, merge->firstCol), merge->lastCol);
    }
    const auto byAnchor = [](const auto& a, const auto& b) { return a.first < b.first; };
    const auto sameAnchor = [](const auto& a, const auto& b) { return a.first == b.first; };
    std::stable_sort(mergeEnds.begin(), mergeEnds.end(), byAnchor);
    mergeEnds.erase(std::unique(mergeEnds.begin(), mergeEnds.end(), sameAnchor), mergeEnds.end());
    auto nextMerge = mergeEnds.begin();
    const int lastRow = std::min<int>(range.lastRow, static_cast<int>(sheet.rows.size()) - 1);
    for (int r = range.firstRow; r <= lastRow; ++r) {
        for (const Cell& cell : sheet.rows[r].cells) {
            if (cell.col < range.firstCol || cell.col > range.lastCol ||
                cell.text == TextPool::kEmpty) {
                continue;
            }
            const double scale =
                book.FontAt(book.Format(cell.format).font).heightTwips / defaultSize;
            double units = TextUnits(book.Text(cell)) * scale;
            int lastCol = cell.col;
            const std::uint32_t anchor = AnchorKey(r, cell.col);
            while (nextMerge != mergeEnds.end() && nextMerge->first < anchor) ++nextMerge;
            if (nextMerge != mergeEnds.end() && nextMerge->first == anchor) {
                lastCol = nextMerge->second;
                units /= lastCol - cell.col + 1;
            }
            for (int c = cell.col; c <= std::min(lastCol, range.lastCol); ++c) {
                double& w = widths[c - range.firstCol];
                w = std::max(w, units);
            }
        }
    }
    for (double& w : widths) {
        if (w >= 0) w = std::clamp(w + kMarginCharacters, kMinWidth, kMaxWidth);
    }
    return widths;
}

}  // namespace quarnel
