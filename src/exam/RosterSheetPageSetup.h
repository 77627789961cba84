#pragma once
// The printed page of a roster export's class sheet.
#include "xls/SheetAutomation.h"

namespace quarnel {

// All six columns across one page, as many pages down as the class needs, on the current sheet.
void FitRosterSheetToPageWidth(const SheetAutomation& sheets);

}  // namespace quarnel
