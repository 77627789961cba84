// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The A4 page setup shared by the seat-label and door-label sheets, written through the current
// worksheet's "PageSetup" object.
#include "xls/SheetAutomation.h"

namespace quarnel {

enum class PageOrientation { Portrait = 1, Landscape = 2 };

struct LabelPageLayout {
    PageOrientation orientation = PageOrientation::Portrait;
    double topMargin = 0, bottomMargin = 0, leftMargin = 0, rightMargin = 0;  // points
};

// Paper, centring, orientation and margins in this order; returns the "PageSetup" object for
// what a sheet sets after them (the seat sheet's footer).
inline AutomationObject ApplyA4PageSetup(const SheetAutomation& sheets,
                                         const LabelPageLayout& layout) {
    constexpr double kPaperA4 = 9;
    const AutomationObject pageSetup = sheets.WorksheetObject().Property("PageSetup");
    pageSetup.Put("PaperSize", kPaperA4);
    pageSetup.Put("CenterHorizontally", true);
    pageSetup.Put("Orientation", static_cast<double>(layout.orientation));
    pageSetup.Put("TopMargin", layout.topMargin);
    pageSetup.Put("BottomMargin", layout.bottomMargin);
    pageSetup.Put("LeftMargin", layout.leftMargin);
    pageSetup.Put("RightMargin", layout.rightMargin);
    return pageSetup;
}

}  // namespace quarnel
