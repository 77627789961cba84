// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The height a row takes when it was never given one: as high as its largest font needs, as the
// spreadsheet application sizes a row when a font is set on it.
#include <cstdint>

namespace quarnel {

// Excel's row height for the default font 宋体 12 pt: 19 pixels at 96 dpi. It is also the
// DEFAULTROWHEIGHT the writer declares for rows without a ROW record.
constexpr double kDefaultRowHeightPoints = 14.25;

// Points of a one-line row whose largest font is `fontTwips` high (1/20 pt).
//
// Text no larger than the default font keeps the default row height. Larger text needs its
// line height, the font size times 1.3, rounded up to whole pixels at 96 dpi (0.75 pt), which
// is how the spreadsheet application lays rows out on screen; the factor 1.3 is the line height
// our label rows were checked against in print (two 20 pt lines in a 52 pt row). So 14 pt text
// gives 18.2 -> 18.75 pt, 20 pt text 26.25 pt; at most 409 pt, the largest row there is.
double AutoRowHeightPoints(std::uint16_t fontTwips);

}  // namespace quarnel
