#include "roster/RosterTemplate.h"

#include <array>

#include "base/WholeFile.h"
#include "exam/ExamWorkspace.h"
#include "xls/SheetAutomation.h"
#include "xls/SpreadsheetSession.h"

namespace quarnel {

namespace {

struct Heading {
    const char* cell;
    const char* text;
    const char* note;
    bool required;  // required columns have red headings
};

constexpr std::array<Heading, 5> kHeadings = {{
    {"A1", "年级", "年级(必填):\n填入中文小写数字,如\"一\",\"二\"...", true},
    {"B1", "班号", "班号(必填):\n填入阿拉伯数字,如\"1\",\"2\"...", true},
    {"C1", "姓名", "姓名(必填):\n不能含有阿拉伯数字.", true},
    {"D1", "座号", "座号(可选):\n填入阿拉伯数字", false},
    {"E1", "考号", "考号(必填):\n填入阿拉伯数字", true},
}};

void BuildTemplate(SheetAutomation& sheet) {
    sheet.SelectSheet(1);
    sheet.DefaultColumnWidth(9);
    sheet.SetRange("A1", "E1");
    sheet.FontName("宋体");
    sheet.FontSize(12);
    sheet.HorizontalAlignment(xl::kCenter);
    sheet.VerticalAlignment(xl::kCenter);
    sheet.SetCellBorders(xl::kContinuous, xl::kThin, xl::kAutomatic);
    sheet.FillColour(192, 192, 192);
    sheet.RowHeight(19.5);
    sheet.SetRange("A1", "D1");
    sheet.ColumnWidth(9);
    sheet.SetRange("E1", "E1");
    sheet.ColumnWidth(9.5);
    for (const Heading& h : kHeadings) {
        sheet.SetRange(h.cell, h.cell);
        sheet.SetValue(h.text);
        sheet.AddNote(h.note);
        if (h.required) sheet.FontColour(255, 0, 0);
    }
    const AutomationObject page = sheet.WorksheetObject().Property("PageSetup");
    page.Put("PaperSize", 9.0);
    page.Put("Orientation", 1.0);
}

}  // namespace

std::string RosterTemplateBytes() {
    SpreadsheetSession session;
    BuildTemplate(session.sheets);
    return session.sheets.FileBytes().value_or(std::string());
}

bool WriteRosterTemplate(const std::filesystem::path& file) {
    const std::string bytes = RosterTemplateBytes();
    return !bytes.empty() && ReplaceWholeFile(file, bytes);
}

WriteResult SaveRosterTemplate(const std::filesystem::path& programFolder,
                               const std::filesystem::path& chosen) {
    const std::string bytes = RosterTemplateBytes();
    if (bytes.empty()) return WriteResult::Failed(0);
    // Both or neither: the program folder's copy only once the chosen file is written, and the
    // chosen file put back as it was when that copy cannot be made.
    const std::optional<FileContent> chosenBefore = CaptureFile(chosen);
    if (!chosenBefore) return WriteResult::Failed(0);
    if (const WriteResult written = ReplaceWholeFile(chosen, bytes); !written) return written;
    const WriteResult copied = ReplaceWholeFile(ExamWorkspace::TemplateFile(programFolder), bytes);
    if (copied) return copied;
    (void)RestoreFile(chosen, *chosenBefore);  // the refusal is told either way
    return copied;
}

}  // namespace quarnel
