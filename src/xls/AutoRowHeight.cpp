// SPDX-License-Identifier: GPL-3.0-or-later
#include "xls/AutoRowHeight.h"

#include <algorithm>
#include <cmath>

#include "xls/Workbook.h"

namespace quarnel {

double AutoRowHeightPoints(std::uint16_t fontTwips) {
    if (fontTwips <= kDefaultFontTwips) return kDefaultRowHeightPoints;
    constexpr double kLineHeight = 1.3;
    constexpr double kPointsPerPixel = 0.75;
    constexpr double kMaxRowPoints = 409;
    const double line = fontTwips / 20.0 * kLineHeight;
    constexpr double kRoundingSlack = 1e-9;  // a line of whole pixels stays that many
    const double pixels = std::ceil(line / kPointsPerPixel - kRoundingSlack);
    return std::min(pixels * kPointsPerPixel, kMaxRowPoints);
}

}  // namespace quarnel
