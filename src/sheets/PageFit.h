// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Printing a sheet fitted to pages: the sheet is scaled down until it takes no more pages than
// given, so that fonts wider than the ones it was laid out for never push a column onto a page
// of its own. A sheet that already fits prints at 100 %.
#include "xls/SheetAutomation.h"

namespace quarnel {

// Pages down (or across) when the sheet may take as many as it needs.
constexpr int kAsManyPagesAsNeeded = 0;

inline void FitToPages(const AutomationObject& pageSetup, int pagesWide, int pagesTall) {
    const auto pages = [](int count) {
        return count == kAsManyPagesAsNeeded ? PropertyValue(false)
                                             : PropertyValue(static_cast<double>(count));
    };
    pageSetup.Put("Zoom", false);
    pageSetup.Put("FitToPagesWide", pages(pagesWide));
    pageSetup.Put("FitToPagesTall", pages(pagesTall));
}

}  // namespace quarnel
