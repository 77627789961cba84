#include "exam/RosterSheetPageSetup.h"

#include "exam/PageFit.h"

namespace quarnel {

void FitRosterSheetToPageWidth(const SheetAutomation& sheets) {
    FitToPages(sheets.WorksheetObject().Property("PageSetup"), 1, kAsManyPagesAsNeeded);
}

}  // namespace quarnel
