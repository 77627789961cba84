// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One use of the spreadsheet component: started with a new workbook of three sheets, closed and
// quit when the use ends, also when it ends early.
#include "xls/SheetAutomation.h"

namespace quarnel {

class SpreadsheetSession {
  public:
    SpreadsheetSession() {
        sheets.StartApplication();
        sheets.BindWorkbook();
        sheets.NewWorkbook();
    }
    ~SpreadsheetSession() {
        sheets.CloseWorkbook();
        sheets.ReleaseWorkbook();
        sheets.QuitApplication();
        sheets.ReleaseApplication();
    }
    SpreadsheetSession(const SpreadsheetSession&) = delete;
    SpreadsheetSession& operator=(const SpreadsheetSession&) = delete;

    SheetAutomation sheets;
};

}  // namespace quarnel
