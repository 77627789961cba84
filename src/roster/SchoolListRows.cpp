// SPDX-License-Identifier: GPL-3.0-or-later
// A school's own list: header found in rows 1-10, columns by name, classes as the school writes
// them, one or several sheets.
#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "base/TextChecks.h"
#include "exam/ClassText.h"
#include "exam/TypedText.h"
#include "roster/LostCellTexts.h"
#include "roster/PastedCellCleaning.h"
#include "roster/StudentRowReading.h"
#include "store/CommaList.h"

namespace quarnel {
namespace {

// The grade names of the exam: one name per grade number, the first one met (an earlier
// import's, else this roster's first), so that 七年级 and 初一 written in one roster stay one
// grade.
class GradeNames {
  public:
    // Reads the names out of labels such as 初一(3)班: the text before the "(" is the name, and what
    // it parses to is the key. Labels without "(" or with a name that does not parse are passed
    // over. emplace keeps the entry already there, so the earliest label decides.
    explicit GradeNames(const std::vector<std::string>& classes) {
        for (const std::string& label : classes) {
            const std::size_t open = label.find('(');
            if (open == std::string::npos) continue;
            const std::string name = label.substr(0, open);
            if (const auto grade = ParseGradeName(name)) names_.emplace(grade->number, name);
        }
    }
    // Also registers: a grade number not met before takes the name given here, while a known one
    // ignores it and returns the stored name. The rows' reading order therefore decides the name
    // of a grade the exam does not hold yet.
    const std::string& NameOf(const GradeName& grade) {
        return names_.emplace(grade.number, grade.name).first->second;
    }

  private:
    std::unordered_map<std::int64_t, std::string> names_;
};

// Where a sheet's rows take what a row does not say.
struct SheetDefaults {
    std::optional<GradeName> grade;  // from the sheet's name or the chosen class
    std::optional<ClassText> whole;  // a class the whole sheet holds
};

// A class counts for the whole sheet only when its text also gives the grade. The chosen class
// comes before the sheet's name, and a chosen text without a grade leaves the decision to the
// sheet's name.
SheetDefaults DefaultsOf(const std::string& sheetName, const RosterImportChoices& choices) {
    SheetDefaults defaults;
    const std::optional<ClassText> chosen =
        choices.className.empty() ? std::nullopt : ParseClassText(choices.className);
    const std::optional<ClassText> named = ParseClassText(sheetName);
    if (chosen && chosen->grade) {
        defaults.whole = chosen;
    } else if (named && named->grade) {
        defaults.whole = named;
    }
    if (defaults.whole) defaults.grade = defaults.whole->grade;
    // Reached without a grade only when no whole class was found: a sheet named 高一 then supplies
    // the grade, and its rows must still name their class.
    if (!defaults.grade) defaults.grade = ParseGradeName(TrimCell(sheetName));
    return defaults;
}

class SchoolRowReader {
  public:
    // One reader serves all the sheets of a roster, so grade names, classes met and parsed class
    // texts carry over from sheet to sheet. It keeps a reference to choices, which must outlive
    // it.
    SchoolRowReader(const RosterImportChoices& choices, const std::vector<std::string>& classes)
        : choices_(choices), gradeNames_(classes) {}

    // false when the sheet could not be read; result.error then says why.
    bool ReadSheet(const RosterGrid& sheet, const RosterColumns& columns, std::string prefix,
                   RowsRead& result) {
        prefix_ = std::move(prefix);
        const SheetDefaults defaults = DefaultsOf(sheet.Name(), choices_);
        // Checked before any row, since without a class column and without a whole class no row
        // could be placed. noClass lets the caller tell this refusal from the others.
        if (!columns.Has(RosterField::Class) && !defaults.whole) {
            result.noClass = true;
            result.error = prefix_ + "没有班级列(班级、班号、班级名称、行政班、所在班级)," +
                           "工作表名称\"" + sheet.Name() +
                           "\"也不是班级名称;请指定班级列或这份名单的班级(如高一(3)班)!";
            return false;
        }
        int emptyRows = 0, skipped = 0;
        for (int row = columns.headerRow + 1; row < sheet.RowCount(); ++row) {
            // Gives nullptr both for a column the sheet lacks and for a blank cell, so the code
            // below treats the two alike.
            const auto cell = [&](RosterField field) {
                return columns.Has(field) ? sheet.Find(row, columns.Of(field)) : nullptr;
            };
            const auto text = [&](RosterField field) {
                const XlsCellValue* found = cell(field);
                return found ? TrimCell(found->text) : std::string_view();
            };
            // Runs before the row is judged empty, so a row with a cell that fails the check stops
            // the import instead of being skipped as blank.
            for (const RosterField field :
                 {RosterField::Name, RosterField::Class, RosterField::Grade,
                  RosterField::ExamNumber, RosterField::Seat, RosterField::StudentId}) {
                if (const Outcome kept =
                        CheckCellKept(cell(field), row + 1, field == RosterField::ExamNumber);
                    !kept.ok) {
                    result.error = prefix_ + kept.message;
                    return false;
                }
            }
            // Without what copy and paste brings in unseen, so that 张\u200B三 and 张三 are one
            // name; a no-break space inside is a space.
            const auto visible = [&](RosterField field) {
                return std::string(TrimCell(WithoutInvisibles(text(field))));
            };
            const std::string name = visible(RosterField::Name);
            const std::string classText = visible(RosterField::Class);
            // 年级 and 学号 are left out of this test: a row holding nothing else counts as empty
            // instead of being refused for its missing name.
            if (name.empty() && classText.empty() && text(RosterField::ExamNumber).empty() &&
                text(RosterField::Seat).empty()) {
                ++emptyRows;
                continue;
            }
            // Empty rows are added to the total only once a student row follows them. With a
            // student, 2 empty rows, a student and 3 empty rows, the note says 2: the last 3 are
            // simply the end of the list.
            skipped += emptyRows;
            emptyRows = 0;
            std::optional<RosterRecord> record =
                ReadRow(row + 1, name, classText, text(RosterField::Grade), defaults, result);
            // ReadRow has set result.error. Records of earlier rows stay in result, so a caller
            // must look at error before using them.
            if (!record) return false;
            record->examNumber = NumberCellText(text(RosterField::ExamNumber));
            record->seat = NumberCellText(text(RosterField::Seat));
            record->studentId = NumberCellText(text(RosterField::StudentId));
            // seen_ spans the sheets, so a class split over two sheets enters the composition
            // once, at the place where it was first met.
            if (seen_.insert(record->classLabel).second) {
                result.composition = CommaList::Append(result.composition, record->classLabel);
            }
            result.records.push_back(std::move(*record));
        }
        if (skipped > 0) result.notes.push_back(prefix_ + SkippedRowsNote(skipped));
        return true;
    }

  private:
    std::string RowName(int rowNumber) const {
        return prefix_ + "第" + std::to_string(rowNumber) + "行";
    }

    // Settles the class first, then its grade: from the class text, else the 年级 cell, else the
    // sheet. A class cell "3" with no 年级 on a sheet named 高一 becomes class 3 of 高一. Returns
    // nullopt with result.error set at the first thing that fails.
    std::optional<RosterRecord> ReadRow(int rowNumber, std::string_view name,
                                        std::string_view classText, std::string_view gradeText,
                                        const SheetDefaults& defaults, RowsRead& result) {
        if (name.empty()) {
            result.error = RowName(rowNumber) + "中姓名为空!";
            return std::nullopt;
        }
        if (HasAsciiDigit(name)) {
            result.error = RowName(rowNumber) + "中姓名不能含有阿拉伯数字!";
            return std::nullopt;
        }
        std::optional<ClassText> parsed = defaults.whole;
        // A filled class cell overrides the sheet's whole class. Without a whole class even an
        // empty text is parsed, because parsed must hold a class before it is used below.
        if (!classText.empty() || !defaults.whole) {
            parsed = ParseClassCached(classText);
            if (!parsed) {
                result.error = RowName(rowNumber) + "中班级\"" + std::string(classText) +
                               "\"无法识别,应写作如高一(3)班、初二3班或3!";
                return std::nullopt;
            }
        }
        // A grade written in the class text wins, and the 年级 cell is then not looked at. parsed is
        // a copy of the cached entry, so the grade set here stays with this row: "3" beside 高一 and
        // "3" beside 高二 do not mix.
        if (!parsed->grade && !gradeText.empty()) {
            parsed->grade = ParseGradeName(gradeText);
            // An unreadable 年级 refuses the row; falling back to the sheet's grade could put the
            // student in the wrong class unnoticed.
            if (!parsed->grade) {
                result.error = RowName(rowNumber) + "中年级\"" + std::string(gradeText) +
                               "\"无法识别,应写作如高一、初二、七年级或一!";
                return std::nullopt;
            }
        }
        if (!parsed->grade) parsed->grade = defaults.grade;
        if (!parsed->grade) {
            result.error = RowName(rowNumber) + "中班级\"" + std::string(classText) +
                           "\"没有写年级,请加上年级列,或把工作表名称改为年级(如高一)!";
            return std::nullopt;
        }
        if (HasInnerBlank(name)) {
            result.notes.push_back(RowName(rowNumber) + "的姓名\"" + std::string(name) +
                                   "\"中间有空格,已照原样导入.");
        }
        RosterRecord record;
        record.grade = parsed->grade->number;
        record.classNumber = parsed->classNumber;
        // The label takes the roster's one name for the grade, not the spelling of this row, so
        // 七年级3班 after 初一(3)班 joins that class instead of opening a second one.
        record.classLabel = SchoolClassLabel(
            GradeName{record.grade, gradeNames_.NameOf(*parsed->grade)}, record.classNumber);
        record.name = std::string(name);
        return record;
    }

    // The class texts of a roster repeat row after row: each is read once.
    std::optional<ClassText> ParseClassCached(std::string_view text) {
        const auto found = classTexts_.find(std::string(text));
        if (found != classTexts_.end()) return found->second;
        const std::optional<ClassText> parsed = ParseClassText(text);
        classTexts_.emplace(std::string(text), parsed);
        return parsed;
    }

    const RosterImportChoices& choices_;
    GradeNames gradeNames_;
    std::string prefix_;  // the sheet's name in messages when the roster has several
    std::unordered_set<std::string> seen_;
    // Keyed by the class text alone, which is enough because the row's and the sheet's grade are
    // added after the lookup.
    std::unordered_map<std::string, std::optional<ClassText>> classTexts_;
};

}  // namespace

std::string SkippedRowsNote(int count) { return "跳过了" + std::to_string(count) + "个空行."; }

// Reads the sheets in order into one result and stops at the first that fails. Success leaves
// error empty and noHeader false; notes then tell what was found and skipped.
RowsRead ReadSchoolRows(const std::vector<XlsSheetValues>& sheets,
                        const RosterImportChoices& choices,
                        const std::vector<std::string>& existingClasses) {
    RowsRead result;
    SchoolRowReader reader(choices, existingClasses);
    std::string firstError;
    bool anyImported = false;
    // Messages name the sheet when there is more than one to read.
    const bool severalSheets =
        std::count_if(sheets.begin(), sheets.end(),
                      [](const XlsSheetValues& sheet) { return !sheet.cells.empty(); }) > 1;
    for (const XlsSheetValues& values : sheets) {
        if (values.cells.empty()) continue;  // Sheet2 and Sheet3 as a new workbook has them
        const RosterGrid sheet(values);
        const std::string named = "工作表\"" + values.name + "\"";
        const std::string prefix = severalSheets ? named : "";
        const RosterColumns columns = FindRosterColumns(sheet, choices.columns);
        if (!columns.error.empty()) {
            // Kept for the case that no sheet at all can be read: the user then hears about the
            // first one.
            if (firstError.empty()) firstError = prefix + columns.error;
            // A sheet of notes beside the list; a sheet whose columns were chosen must be read.
            if (columns.headerRow >= 0 || !severalSheets) {
                result.error = firstError;
                result.noHeader = columns.headerRow < 0;
                return result;
            }
            result.notes.push_back(named + "中没有找到表头,没有导入.");
            continue;
        }
        result.notes.push_back(prefix + "表头在第" + std::to_string(columns.headerRow + 1) + "行.");
        for (const std::string& warning : columns.warnings) {
            result.notes.push_back(prefix + warning + ".");
        }
        if (!reader.ReadSheet(sheet, columns, prefix, result)) return result;
        anyImported = true;
    }
    // No sheet had a usable header, so notes about skipped sheets would only repeat the failure.
    // When all sheets are blank firstError is empty too, and noHeader alone tells the caller.
    if (!anyImported) {
        result.error = firstError;
        result.noHeader = true;
        result.notes.clear();
    }
    return result;
}

}  // namespace quarnel
