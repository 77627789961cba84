// SPDX-License-Identifier: GPL-3.0-or-later
#include "exam/BlankTemplate.h"

#include "base/WholeFile.h"
#include "xls/SheetAutomation.h"
#include "xls/SpreadsheetSession.h"

namespace quarnel {

std::string BlankTemplateBytes(const std::vector<TemplateHeading>& headings,
                               std::optional<double> defaultColumnWidth) {
    SpreadsheetSession session;
    SheetAutomation& sheet = session.sheets;
    sheet.SelectSheet(1);
    if (defaultColumnWidth) sheet.DefaultColumnWidth(*defaultColumnWidth);
    const int last = static_cast<int>(headings.size()) - 1;
    sheet.SetRange(CellAddress{0, 0}, CellAddress{0, last});
    sheet.FontName("宋体");
    sheet.FontSize(12);
    sheet.HorizontalAlignment(xl::kCenter);
    sheet.VerticalAlignment(xl::kCenter);
    sheet.SetCellBorders(xl::kContinuous, xl::kThin, xl::kAutomatic);
    sheet.FillColour(192, 192, 192);
    sheet.RowHeight(19.5);
    for (int col = 0; col <= last; ++col) {
        const TemplateHeading& h = headings[col];
        sheet.SetRange(CellAddress{0, col}, CellAddress{0, col});
        sheet.SetValue(h.text);
        sheet.AddNote(h.note);
        sheet.ColumnWidth(h.width);
        if (h.redText) sheet.FontColour(255, 0, 0);
    }
    const AutomationObject page = sheet.WorksheetObject().Property("PageSetup");
    page.Put("PaperSize", 9.0);
    page.Put("Orientation", 1.0);
    return sheet.FileBytes().value_or(std::string());
}

WriteResult WriteTemplateFile(const std::filesystem::path& file, const std::string& bytes) {
    if (bytes.empty()) return WriteResult::Failed(0);
    return ReplaceWholeFile(file, bytes);
}

}  // namespace quarnel
