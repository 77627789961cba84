// SPDX-License-Identifier: GPL-3.0-or-later
#include "rota/TimetableImport.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>

#include "exam/TypedText.h"
#include "rota/RotaClock.h"
#include "rota/RotaGrades.h"
#include "rota/RotaGridRows.h"
#include "rota/RotaLimits.h"
#include "rota/RotaLists.h"
#include "rota/RotaTexts.h"

namespace quarnel {
namespace {

// The exam's grade names joined by separator (高一、高二); 一、二、三… for an exam without any.
std::string GradeNames(const std::vector<GradeName>& grades, std::string_view separator) {
    std::vector<std::string> names;
    for (const GradeName& grade : grades) names.push_back(grade.name);
    return names.empty() ? "一" + std::string(separator) + "二…" : JoinRotaList(names, separator);
}

// Digits only (those of a Chinese keyboard too): 一 or 1.5 is no session number.
std::optional<int> SessionNumber(std::string_view cell) {
    const std::string text = FullWidthDigitsToAscii(cell);
    // The digit test comes before from_chars, which would accept a minus sign and stop at the
    // point in 1.5. The range test below then drops 0 and anything above 999; leading zeros are
    // harmless, so 007 is session 7.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number < 1 || number > 999) {
        return std::nullopt;
    }
    return number;
}

// Where ReadHeading found the columns. Once it succeeds the four fixed ones are filled, so
// ParseTimetable dereferences them without a test. A grade column is kept with the grade's number,
// whichever spelling headed it.
struct Columns {
    std::optional<std::size_t> session, date, start, end;
    std::vector<std::pair<std::size_t, std::int64_t>> grades;  // column, grade
};

Expected<Columns> ReadHeading(const CellGrid& grid, const std::vector<GradeName>& grades) {
    Columns columns;
    // Each fixed heading is paired with the address of its slot in columns, so the loop over the
    // headings can fill any of the four alike and the loop at the end can name the one that is
    // missing.
    const std::pair<const char*, std::optional<std::size_t>*> fixed[] = {
        {rota::kSessionHeading, &columns.session},
        {rota::kDateHeading, &columns.date},
        {rota::kStartHeading, &columns.start},
        {rota::kEndHeading, &columns.end}};
    for (std::size_t col = 0; col < grid.Width(); ++col) {
        const std::string heading = RotaCell(grid, 0, col);
        if (heading.empty()) continue;
        const auto named = std::find_if(std::begin(fixed), std::end(fixed),
                                        [&](const auto& f) { return heading == f.first; });
        std::optional<std::size_t>* slot = named != std::end(fixed) ? named->second : nullptr;
        // A heading goes to the grade parser only when it is none of the fixed ones.
        const std::optional<GradeName> grade = slot ? std::nullopt : ParseGradeName(heading);
        // Grades are compared by number, not by text: 高一 and 高中一年级 read as the same grade, so the
        // second of two such columns is refused as a repeat. A heading that is neither fixed nor a
        // grade is no repeat and falls through to the refusal below.
        const bool repeated =
            slot ? slot->has_value()
                 : grade && std::any_of(columns.grades.begin(), columns.grades.end(),
                                        [&](const auto& g) { return g.second == grade->number; });
        if (repeated) {
            return Outcome::Refused("考试场次表" + CellName(0, col) + "的标题\"" + heading +
                                    "\"重复了!");
        }
        if (slot) {
            *slot = col;
        } else if (!grade) {
            return Outcome::Refused(
                "考试场次表" + CellName(0, col) + "的标题\"" + heading +
                "\"不是年级,年级列的标题应为本次考试的年级: " + GradeNames(grades, "、"));
        } else if (std::none_of(grades.begin(), grades.end(),
                                [&](const GradeName& g) { return g.number == grade->number; })) {
            return Outcome::Refused(
                "考试场次表" + CellName(0, col) + "的年级\"" + heading +
                "\"不是本次考试的年级!本次考试的年级为: " + GradeNames(grades, "、"));
        } else {
            columns.grades.emplace_back(col, grade->number);
        }
    }
    // Checked after the whole row is read, because the headings may stand in any order. Grade
    // columns are not required here; without them the sessions are read with no subjects.
    for (const auto& [name, slot] : fixed) {
        if (!slot->has_value()) {
            return Outcome::Refused(std::string("考试场次表第1行没有\"") + name +
                                    "\"列!第1行应为: 场次,日期,开始,结束,然后每个年级一列(" +
                                    GradeNames(grades, ",") + ").");
        }
    }
    return columns;
}

// Takes row and column as the grid counts them, from 0. ParseTimetable can return the result
// directly, since an Outcome converts to its Expected.
Outcome Refusal(std::size_t row, std::size_t col, const std::string& what) {
    return Outcome::Refused("考试场次表" + CellName(row, col) + what);
}

// The first pair of sessions in which one grade sits twice at overlapping times.
std::optional<std::string> Overlap(const std::vector<TimetableSession>& sessions,
                                   const std::map<int, std::size_t>& rowOf,
                                   const std::vector<GradeName>& grades) {
    // Each pair is compared once. ParseTimetable calls this before sorting, so the sessions are
    // still in row order and the pair reported is the first by row, not by session number.
    for (std::size_t i = 0; i < sessions.size(); ++i) {
        for (std::size_t j = i + 1; j < sessions.size(); ++j) {
            const TimetableSession& a = sessions[i];
            const TimetableSession& b = sessions[j];
            // Sessions that merely touch do not overlap: on one date, 8:00 to 9:30 and 9:30 to
            // 11:00 pass, while a second start at 9:20 goes on to the grade check. Dates are
            // compared as text, which relies on ParseSessionDate writing a given day in one form.
            if (a.date != b.date || a.endMinutes <= b.startMinutes ||
                b.endMinutes <= a.startMinutes) {
                continue;
            }
            // Different grades may sit at the same time; only a grade found in both sessions is a
            // fault. An empty subject cell never enters the map, so being in it means the grade
            // sits.
            for (const auto& [grade, subject] : a.subjects) {
                if (!b.subjects.contains(grade)) continue;
                return "考试场次表第" + std::to_string(rowOf.at(a.number) + 1) + "行和第" +
                       std::to_string(rowOf.at(b.number) + 1) +
                       "行: " + GradeShown(NameOfGrade(grades, grade)) + "的" +
                       rota::SessionName(a.number) + "和" + rota::SessionName(b.number) +
                       "时间重叠!";
            }
        }
    }
    return std::nullopt;
}

}  // namespace

// Reads the heading first, since the rows need its column positions, then the rows from top to
// bottom, ending at the first fault. An overlap can be found only once all sessions are known, so
// a faulty cell anywhere is reported before it. Sorting comes last.
Expected<std::vector<TimetableSession>> ParseTimetable(const CellGrid& grid,
                                                       const std::vector<GradeName>& grades) {
    const Expected<Columns> heading = ReadHeading(grid, grades);
    if (!heading) return heading.refusal();
    const Columns& columns = *heading;
    if (Outcome size = CheckTimetableSize(FilledRotaRows(grid)); !size.ok) return size;
    std::vector<TimetableSession> sessions;
    std::map<int, std::size_t> rowOf;  // session number -> its row
    for (std::size_t row = 1; row < grid.rows.size(); ++row) {
        if (IsBlankRotaRow(grid, row)) continue;
        TimetableSession session;
        const std::string number = RotaCell(grid, row, *columns.session);
        const std::optional<int> parsed = SessionNumber(number);
        if (!parsed) {
            return Refusal(row, *columns.session,
                           "的场次\"" + number + "\"不是场次号,应为1、2、3…");
        }
        session.number = *parsed;
        // The parsed number is the key, so 3 and 03 are duplicates. emplace keeps the earlier row,
        // whose index 4 is shown as 第5行. Overlap later looks up both sessions of a pair in this
        // map, so every session must be entered.
        if (const auto [at, added] = rowOf.emplace(session.number, row); !added) {
            return Refusal(row, *columns.session,
                           "的场次" + number + "与第" + std::to_string(at->second + 1) + "行重复!");
        }
        const std::string date = RotaCell(grid, row, *columns.date);
        const std::optional<std::string> day = ParseSessionDate(date);
        // Tested before the missing day, so a cell holding a time beside its date gets the message
        // about the time whether or not ParseSessionDate could read it.
        if (const std::optional<std::string> time = TimeBesideDate(date)) {
            return Refusal(row, *columns.date,
                           "的日期\"" + date + "\"带有时刻" + *time +
                               ",日期列只填日期,考试时间请填在开始、结束列!");
        }
        if (!day) {
            return Refusal(row, *columns.date,
                           "的日期\"" + date + "\"不是日期,应写作2027-01-12或2027/1/12");
        }
        session.date = *day;
        // Start and end share one parse and one message. Each slot points into this row's session,
        // so both values are in place for the comparison after the loop.
        for (const auto& [col, slot] : {std::pair{*columns.start, &session.startMinutes},
                                        std::pair{*columns.end, &session.endMinutes}}) {
            const std::string time = RotaCell(grid, row, col);
            const std::optional<int> minutes = ParseSessionTime(time);
            if (!minutes) {
                return Refusal(row, col, "的时间\"" + time + "\"不是时间,应写作8:00或08:00");
            }
            *slot = *minutes;
        }
        // Equal times are refused too, and Overlap relies on each session ending after it starts.
        // A session has a single date, so one running past midnight, such as 23:00 to 1:00, is
        // refused here.
        if (session.endMinutes <= session.startMinutes) {
            return Refusal(row, *columns.end,
                           "的结束时间" + TimeText(session.endMinutes) + "不晚于开始时间" +
                               TimeText(session.startMinutes) + "!");
        }
        for (const auto& [col, grade] : columns.grades) {
            const std::string subject = RotaCell(grid, row, col);
            // An empty cell adds no entry, which is how a grade that sits nothing is told apart. A
            // session in which no grade sits is still kept.
            if (!subject.empty()) session.subjects[grade] = subject;
        }
        sessions.push_back(std::move(session));
    }
    if (sessions.empty()) return Outcome::Refused("考试场次表第2行起没有场次,请至少填写一场考试!");
    if (const std::optional<std::string> overlap = Overlap(sessions, rowOf, grades))
        return Outcome::Refused(*overlap);
    // Session numbers are unique by now, so the order is fully determined although std::sort is
    // not stable.
    std::sort(
        sessions.begin(), sessions.end(),
        [](const TimetableSession& a, const TimetableSession& b) { return a.number < b.number; });
    return sessions;
}

CellGrid TimetableGrid(const std::vector<TimetableSession>& sessions,
                       const std::vector<GradeName>& grades) {
    CellGrid grid;
    std::vector<std::string> heading = {rota::kSessionHeading, rota::kDateHeading,
                                        rota::kStartHeading, rota::kEndHeading};
    // The columns follow the grades passed in; a subject stored under any other grade gets no
    // column.
    for (const GradeName& grade : grades) heading.push_back(grade.name);
    grid.rows.push_back(std::move(heading));
    for (const TimetableSession& session : sessions) {
        std::vector<std::string> row = {std::to_string(session.number), session.date,
                                        TimeText(session.startMinutes),
                                        TimeText(session.endMinutes)};
        for (const GradeName& grade : grades) {
            // A grade without a subject still gets an empty cell; leaving it out would shift later
            // subjects under the wrong grade.
            const auto subject = session.subjects.find(grade.number);
            row.push_back(subject != session.subjects.end() ? subject->second : std::string());
        }
        grid.rows.push_back(std::move(row));
    }
    return grid;
}

}  // namespace quarnel
