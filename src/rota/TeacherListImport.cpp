// SPDX-License-Identifier: GPL-3.0-or-later
#include "rota/TeacherListImport.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <optional>

#include "exam/ClassLabel.h"
#include "exam/ClassText.h"
#include "exam/NearestNames.h"
#include "exam/TypedText.h"
#include "rota/RotaGridRows.h"
#include "rota/RotaLimits.h"
#include "rota/RotaLists.h"
#include "rota/RotaTexts.h"

namespace quarnel {
namespace {

// Turns a grid of cells into teachers and back into a grid. ParseTeacherList has ReadHeading map
// the headings to columns, checks the size, then reads row after row, stopping at the first
// refusal while unknown subjects and classes gather in the result. Field indexes both kHeadings
// and Columns, so the enumerators, the heading array and the cells TeacherListGrid writes must
// keep one order; kFieldCount stays last because it sizes the arrays.
enum Field { kName, kSubjects, kClasses, kExcludedSubjects, kExcludedSessions, kCap, kFieldCount };
constexpr std::array<const char*, kFieldCount> kHeadings = {rota::kNameHeading,
                                                            rota::kSubjectsHeading,
                                                            rota::kClassesHeading,
                                                            rota::kExcludedSubjectsHeading,
                                                            rota::kExcludedSessionsHeading,
                                                            rota::kCapHeading};

// Digits only (those of a Chinese keyboard too): 多 or 2.5 is no number.
std::optional<int> WholeNumber(std::string_view cell, int most) {
    const std::string text = FullWidthDigitsToAscii(cell);
    // The digit test comes first because from_chars would accept a leading minus and stop quietly
    // at the point in 2.5. What it still reports is a number too large for an int. With most at
    // 999, "999" passes and "1000" gives nullopt.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number < 0 || number > most) {
        return std::nullopt;
    }
    return number;
}

using Columns = std::array<std::optional<std::size_t>, kFieldCount>;

// Maps each field to its column, in whatever order the headings stand. A column without a heading
// is passed over and never read into a teacher; an absent optional heading leaves its entry
// nullopt.
Expected<Columns> ReadHeading(const CellGrid& grid) {
    Columns columns;
    for (std::size_t col = 0; col < grid.Width(); ++col) {
        const std::string heading = RotaCell(grid, 0, col);
        if (heading.empty()) continue;
        const auto found = std::find(kHeadings.begin(), kHeadings.end(), heading);
        if (found == kHeadings.end()) {
            return Outcome::Refused(
                "教师名单" + CellName(0, col) + "的标题\"" + heading +
                "\"不是教师名单的列,可用的列为: 姓名,学科,任教班级,不监考科目,不监考场次,"
                "监考上限");
        }
        // The match's offset in kHeadings is its Field value: 任教班级 stands at offset 2 and fills
        // columns[kClasses]. The slot is a reference, so the assignment below lands in columns,
        // and a slot already filled means the heading occurs twice.
        std::optional<std::size_t>& slot = columns[found - kHeadings.begin()];
        if (slot) {
            return Outcome::Refused("教师名单" + CellName(0, col) + "的标题\"" + heading +
                                    "\"重复了!");
        }
        slot = col;
    }
    // 姓名 is the one required column, and the refusals about names rely on it being present.
    if (!columns[kName]) return Outcome::Refused("教师名单第1行没有\"姓名\"列!");
    return columns;
}

// The exam's label that a 任教班级 entry names: the label itself, with brackets of either width,
// or another spelling the roster import reads as the same grade and class; nullopt for none.
std::optional<std::string> ClassNamed(std::string_view entry,
                                      const std::vector<std::string>& classes) {
    std::string label = PlainClassLabel(entry);
    // The exact label is tried first, so a class label that ParseClassText cannot read still
    // matches when written as the exam has it.
    if (std::find(classes.begin(), classes.end(), label) != classes.end()) return label;
    const std::optional<ClassText> parsed = ParseClassText(entry);
    // An entry that parses without a grade counts as no match, since a class number alone can fit
    // several grades.
    if (!parsed || !parsed->grade) return std::nullopt;
    for (const std::string& known : classes) {
        const RosterFilter filter = ClassCondition(known);
        if (!filter.matchesNothing && filter.grade == parsed->grade->number &&
            filter.classNumber == parsed->classNumber) {
            return known;
        }
    }
    return std::nullopt;
}

// ",最接近的是: 数学" when the exam has names near the text; empty otherwise.
std::string NearestOf(std::string_view text, const std::vector<std::string>& names) {
    const std::vector<std::string> nearest = NearestNames(text, names);
    return nearest.empty() ? std::string() : ",最接近的是: " + JoinRotaList(nearest);
}

}  // namespace

Expected<TeacherList> ParseTeacherList(const CellGrid& grid, const TeacherListTargets& targets) {
    const std::vector<std::string>& classes = targets.classes;
    const std::vector<int>& sessions = targets.sessions;
    // Without sessions every 不监考场次 entry is refused; this suffix tells the operator that the
    // timetable has not been imported, rather than leaving the entry to look mistyped.
    const std::string noTimetable =
        sessions.empty() ? std::string("(尚未导入考试场次)") : std::string();
    const Expected<Columns> heading = ReadHeading(grid);
    if (!heading) return heading.refusal();
    const Columns& columns = *heading;
    if (Outcome size = CheckTeacherListSize(FilledRotaRows(grid)); !size.ok) return size;
    // A column the heading lacks reads as empty text, so the row loop needs no separate test for
    // optional columns.
    const auto cell = [&](std::size_t row, Field field) {
        return columns[field] ? RotaCell(grid, row, *columns[field]) : std::string();
    };
    // Dereferences the column without a test, so it may be called only for a field the heading
    // has: ReadHeading ensures kName, and kCap is refused only after its cell gave text.
    const auto refusal = [&](std::size_t row, Field field, const std::string& what) {
        return "教师名单" + CellName(row, *columns[field]) + what;
    };
    TeacherList list;
    std::vector<Teacher>& teachers = list.teachers;
    // Each subject is one the timetable's sessions sit, or listed as unknown.
    const auto checkSubjects = [&](std::size_t row, Field field, const char* what,
                                   const std::vector<std::string>& subjects) {
        for (const std::string& subject : subjects) {
            if (std::find(targets.subjects.begin(), targets.subjects.end(), subject) ==
                targets.subjects.end()) {
                list.unknown.push_back(refusal(row, field,
                                               std::string("的") + what + "\"" + subject +
                                                   "\"不是考试场次表中的科目" + noTimetable +
                                                   NearestOf(subject, targets.subjects)));
            }
        }
    };
    std::map<std::string, std::size_t> rowOf;  // name -> its row
    for (std::size_t row = 1; row < grid.rows.size(); ++row) {
        if (IsBlankRotaRow(grid, row)) continue;
        Teacher teacher;
        // Blanks inside a name are left out, as the roster import does ("张 伟" is 张伟); the
        // separators of the lists cannot be part of one.
        teacher.name = WithoutBlanks(cell(row, kName));
        // Tested after the blanks are removed, so a name cell holding nothing but blanks is
        // refused too when the rest of the row is filled.
        if (teacher.name.empty()) return Outcome::Refused(refusal(row, kName, "没有填写姓名!"));
        // Comma and slash are single bytes and can be searched as a set. ， and 、 take several
        // bytes each in UTF-8, so each is searched as a whole string; in the set, their single
        // bytes would match inside other Chinese characters.
        if (teacher.name.find_first_of(",/") != std::string::npos ||
            teacher.name.find("，") != std::string::npos ||
            teacher.name.find("、") != std::string::npos) {
            return Outcome::Refused(
                refusal(row, kName, "的姓名\"" + teacher.name + "\"不能含有逗号、顿号或斜杠!"));
        }
        // On a repeated name emplace leaves the first entry in place, so at->second is the earlier
        // row. Rows count from 0 here and from 1 in messages: a name first met at index 2 is
        // reported as 第3行.
        if (const auto [at, added] = rowOf.emplace(teacher.name, row); !added) {
            return Outcome::Refused(refusal(row, kName,
                                            "的姓名\"" + teacher.name + "\"与第" +
                                                std::to_string(at->second + 1) +
                                                "行重复,教师姓名不能重复!"));
        }
        teacher.subjects = SplitRotaList(cell(row, kSubjects));
        checkSubjects(row, kSubjects, rota::kSubjectsHeading, teacher.subjects);
        for (const std::string& entry : SplitRotaList(cell(row, kClasses))) {
            std::optional<std::string> label = ClassNamed(entry, classes);
            if (!label) {
                // An unmatched class is kept in its plain spelling, which is also what the nearest
                // names are sought for; the message quotes the entry as typed.
                label = PlainClassLabel(entry);
                list.unknown.push_back(refusal(
                    row, kClasses,
                    "的任教班级\"" + entry + "\"不是本次考试的班级" + NearestOf(*label, classes)));
            }
            teacher.classes.push_back(std::move(*label));
        }
        teacher.excludedSubjects = SplitRotaList(cell(row, kExcludedSubjects));
        checkSubjects(row, kExcludedSubjects, rota::kExcludedSubjectsHeading,
                      teacher.excludedSubjects);
        for (const std::string& entry : SplitRotaList(cell(row, kExcludedSessions))) {
            // Unlike an unknown subject or class, an unknown session refuses the whole list:
            // excludedSessions holds numbers, so an entry such as 多 could not be kept as written.
            // With sessions 1 to 4, the entry 5 is a number but is refused as well.
            const std::optional<int> number = WholeNumber(entry, 999);
            if (!number || std::find(sessions.begin(), sessions.end(), *number) == sessions.end()) {
                return Outcome::Refused(refusal(
                    row, kExcludedSessions,
                    "的不监考场次\"" + entry + "\"不是考试场次表中的场次号" + noTimetable + "!"));
            }
            teacher.excludedSessions.push_back(*number);
        }
        // An empty cell leaves the cap unset, which differs from a cap of 0. The test after
        // parsing asks whether there is a value, not whether it is zero, so 0 is accepted.
        if (const std::string cap = cell(row, kCap); !cap.empty()) {
            teacher.cap = WholeNumber(cap, 999);
            if (!teacher.cap) {
                return Outcome::Refused(
                    refusal(row, kCap, "的监考上限\"" + cap + "\"不是数字,应填写0、1、2…"));
            }
        }
        teachers.push_back(std::move(teacher));
    }
    // Reached when the rows below the heading are all blank or there are none.
    if (teachers.empty()) return Outcome::Refused("教师名单第2行起没有教师,请至少填写一位教师!");
    return list;
}

CellGrid TeacherListGrid(const std::vector<Teacher>& teachers) {
    CellGrid grid;
    grid.rows.emplace_back(kHeadings.begin(), kHeadings.end());
    for (const Teacher& teacher : teachers) {
        std::vector<std::string> sessions;
        for (const int number : teacher.excludedSessions)
            sessions.push_back(std::to_string(number));
        // The cells follow the order of kHeadings. An unset cap becomes an empty cell and a cap of
        // 0 becomes "0", so the two stay apart when the grid is read back.
        grid.rows.push_back({teacher.name, JoinRotaList(teacher.subjects),
                             JoinRotaList(teacher.classes), JoinRotaList(teacher.excludedSubjects),
                             JoinRotaList(sessions),
                             teacher.cap ? std::to_string(*teacher.cap) : std::string()});
    }
    return grid;
}

}  // namespace quarnel
