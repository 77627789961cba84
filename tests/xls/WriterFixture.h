// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A started spreadsheet component with a new workbook, as every writer test begins.
#include <string>
#include <string_view>

#include "xls/BiffWorkbookWriter.h"
#include "xls/SheetAutomation.h"
#include "xls/Workbook.h"

namespace quarnel::test {

// Gives a cell of the model `text`, as SetValue does.
inline void SetText(Workbook& book, Cell& cell, std::string_view text) {
    cell.text = book.texts.Intern(text).value();
}

struct NewBook {
    NewBook() {
        sheet.StartApplication();
        sheet.BindWorkbook();
        sheet.NewWorkbook();
        sheet.SelectSheet(1);
    }
    void Range(const char* first, const char* last = nullptr) {
        sheet.SetRange(first, last ? last : first);
    }
    const Workbook& book() const { return *sheet.CurrentWorkbook(); }
    const Sheet& current() const { return book().sheets[book().activeSheet]; }
    const CellFormat& FormatOf(int row, int col) const {
        const Cell* cell = current().FindCell(row, col);
        return book().Format(cell ? cell->format : 0);
    }
    std::string Stream() const { return WorkbookStream(book()); }

    SheetAutomation sheet;
};

}  // namespace quarnel::test
