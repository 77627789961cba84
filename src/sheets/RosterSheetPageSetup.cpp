// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheets/RosterSheetPageSetup.h"

#include "sheets/PageFit.h"
#include "xls/AutoRowHeight.h"
#include "xls/Workbook.h"

namespace quarnel {
namespace {

constexpr double kA4HeightPoints = 841.89;
constexpr double kTitleRowPoints = 48;  // the title's own height
constexpr std::uint16_t kTableFontTwips = 14 * 20;

// Whether the title, the headings and the students' rows fit between the page's margins.
bool FitsOnePageTall(int students) {
    const PageSetup page;  // the sheet's margins, as every new sheet has them
    const double rows = kTitleRowPoints + (students + 1) * AutoRowHeightPoints(kTableFontTwips);
    return rows <= kA4HeightPoints - page.topMargin - page.bottomMargin;
}

}  // namespace

void SetRosterSheetPrinting(const SheetAutomation& sheets, int students) {
    const AutomationObject pageSetup = sheets.WorksheetObject().Property("PageSetup");
    pageSetup.Put("PrintTitleRows", std::string("$1:$2"));
    FitToPages(pageSetup, 1, FitsOnePageTall(students) ? 1 : kAsManyPagesAsNeeded);
}

}  // namespace quarnel
