// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printed pages of a roster export's class sheet.
#include "xls/SheetAutomation.h"

namespace quarnel {

// The class sheet as it prints on A4 portrait: the title and heading rows again at
// the top of every page, all six columns across one page, and a class whose rows fit on one page
// fitted to it, so that a printing machine's wider or taller fonts never push its last students
// onto a page of their own; longer classes take as many pages down as they need. Works on the
// current sheet, which holds the students' rows below the title and the headings.
void SetRosterSheetPrinting(const SheetAutomation& sheets, int students);

}  // namespace quarnel
