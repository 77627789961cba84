/*
 * Builds the blank workbooks an operator fills in, one for the timetable and one for the teacher
 * list, and writes them to disk. Both are described as a list of Heading entries that
 * HeadingWorkbookBytes turns into a formatted first row with a note on each cell. The bytes are
 * made first and written separately by WriteTemplateFile.
 */
#include "rota/DutyTemplates.h"

#include "base/WholeFile.h"
#include "rota/DutyTexts.h"
#include "xls/SheetAutomation.h"
#include "xls/SpreadsheetSession.h"

namespace quarnel {
namespace {

struct Heading {
    std::string text;
    std::string note;
    double width;  // characters
};

// Needs at least one heading, since last would otherwise be -1. Returns an empty string when the
// workbook's bytes cannot be had.
std::string HeadingWorkbookBytes(const std::vector<Heading>& headings) {
    SpreadsheetSession session;
    SheetAutomation& sheet = session.sheets;
    sheet.SelectSheet(1);
    const int last = static_cast<int>(headings.size()) - 1;
    // Formatting applies to the range set last: the whole heading row is styled at once here, then
    // the loop narrows the range to one cell for its text, note and width.
    sheet.SetRange(CellAddress{0, 0}, CellAddress{0, last});
    sheet.FontName("宋体");
    sheet.FontSize(12);
    sheet.HorizontalAlignment(xl::kCenter);
    sheet.VerticalAlignment(xl::kCenter);
    sheet.SetCellBorders(xl::kContinuous, xl::kThin, xl::kAutomatic);
    sheet.FillColour(192, 192, 192);
    sheet.RowHeight(19.5);
    for (int col = 0; col <= last; ++col) {
        const Heading& h = headings[col];
        sheet.SetRange(CellAddress{0, col}, CellAddress{0, col});
        sheet.SetValue(h.text);
        sheet.AddNote(h.note);
        sheet.ColumnWidth(h.width);
    }
    const AutomationObject page = sheet.WorksheetObject().Property("PageSetup");
    page.Put("PaperSize", 9.0);
    page.Put("Orientation", 1.0);
    return sheet.FileBytes().value_or(std::string());
}

}  // namespace

std::string TimetableTemplateBytes(const std::vector<GradeName>& grades) {
    std::vector<Heading> headings = {
        {duty::kSessionHeading, "场次(必填):\n1、2、3…", 6},
        {duty::kDateHeading, "日期(必填):\n如2027-01-12或2027/1/12", 12},
        {duty::kStartHeading, "开始时间(必填):\n如8:00", 8},
        {duty::kEndHeading, "结束时间(必填):\n如9:30", 8},
    };
    // Grade columns follow the four fixed ones in the order given, so three grades make seven
    // columns, A to G.
    for (const GradeName& grade : grades) {
        headings.push_back(
            {grade.name, GradeShown(grade.name) + "本场考试的科目;\n不考时留空", 10});
    }
    return HeadingWorkbookBytes(headings);
}

std::string TeacherListTemplateBytes() {
    return HeadingWorkbookBytes({
        {duty::kNameHeading, "姓名(必填):\n不能重复", 10},
        {duty::kSubjectsHeading, "学科(可选):\n所教科目,如语文;多个用,或、分开", 12},
        {duty::kClassesHeading, "任教班级(可选):\n如一(1)班,一(2)班", 18},
        {duty::kExcludedSubjectsHeading, "不监考科目(可选):\n如体育", 12},
        {duty::kExcludedSessionsHeading, "不监考场次(可选):\n场次号,如1,3,5", 12},
        {duty::kCapHeading, "监考上限(可选):\n最多监考几场,如4", 10},
    });
}

WriteResult WriteTemplateFile(const std::filesystem::path& file, const std::string& bytes) {
    // Empty bytes mean the workbook could not be made; stopping here keeps an existing file from
    // being replaced by an empty one.
    if (bytes.empty()) return WriteResult::Failed(0);
    return ReplaceWholeFile(file, bytes);
}

}  // namespace quarnel
