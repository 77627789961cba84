// SPDX-License-Identifier: GPL-3.0-or-later
#include "rota/RotaExport.h"

#include <algorithm>
#include <cstdio>

#include "exam/Exam.h"
#include "exam/WorkbookWriting.h"
#include "rota/RotaLists.h"
#include "rota/RotaRules.h"
#include "rota/RotaSchedule.h"
#include "store/RotaStore.h"
#include "xls/AutoRowHeight.h"
#include "xls/SheetAutomation.h"
#include "xls/Workbook.h"

namespace quarnel {
namespace {

// Turns the schedule into a workbook of four sheets: rooms by sessions, teachers by sessions, a
// notice for each teacher, and statistics. WriteRotaSchedule reads the state, then WriteWorkbook
// is given a callback to WriteRotaSheets, which selects and names each sheet and passes a new
// SheetWriter to its function. All of them share one SheetAutomation with a current sheet and a
// current range, so a formatting call acts on the range set last. The sheet functions count rows
// as they write and frame the table once its last row is known.
constexpr int kSheetCount = 4;

// The sheet being written, cell by cell from 0-based coordinates.
class SheetWriter {
  public:
    explicit SheetWriter(SheetAutomation& sheets) : sheets_(sheets) {}
    void Put(int row, int col, std::string_view text) {
        // Returns before the range is set, so after a Put the current range is not certain to be
        // this cell.
        if (text.empty()) return;
        sheets_.SetRange(CellAddress{row, col}, CellAddress{row, col});
        sheets_.SetValue(text);
    }
    // Returns the shared automation with the block as its range. Use the result at once: the next
    // Put or Range moves the range under the same reference.
    SheetAutomation& Range(int firstRow, int firstCol, int lastRow, int lastCol) {
        sheets_.SetRange(CellAddress{firstRow, firstCol}, CellAddress{lastRow, lastCol});
        return sheets_;
    }
    // A title over columns 0..lastCol of row.
    void Title(int row, int lastCol, std::string_view text) {
        // The text goes into the first cell before the merge, because a merged block shows its top
        // left cell.
        Put(row, 0, text);
        SheetAutomation& title = Range(row, 0, row, lastCol);
        title.MergeRange();
        title.FontName("黑体");
        title.FontSize(16);
        title.HorizontalAlignment(xl::kCenter);
        title.RowHeight(27);
    }
    // A table: borders on every cell, centred, wrapped; the heading rows on a grey fill.
    void Table(int firstRow, int headingRows, int lastRow, int lastCol) {
        SheetAutomation& table = Range(firstRow, 0, lastRow, lastCol);
        table.SetCellBorders(xl::kContinuous, xl::kThin, xl::kAutomatic);
        table.HorizontalAlignment(xl::kCenter);
        table.VerticalAlignment(xl::kCenter);
        table.WrapText(1);
        // Has to come last: Range moves the range that table also refers to. With firstRow 1 and
        // headingRows 4 it fills rows 1 to 4.
        Range(firstRow, 0, firstRow + headingRows - 1, lastCol).FillColour(217, 217, 217);
    }
    // A row tall enough for `lines` lines of the 12-point text.
    void Lines(int row, std::size_t lines) {
        // Two lines give 33 points and three give 48; a single line leaves the row's height alone.
        if (lines > 1) Range(row, 0, row, 0).RowHeight(15.0 * static_cast<double>(lines) + 3);
    }
    // The height the row prints with.
    double RowPoints(int row) const {
        // Finds the current sheet by its name in the workbook. A row past the last stored one,
        // such as the blank rows between notices, and a row with a negative height both count with
        // the default height.
        const Workbook* book = sheets_.CurrentWorkbook();
        for (const Sheet& sheet : book->sheets) {
            if (sheet.name != sheets_.SheetName()) continue;
            if (row >= static_cast<int>(sheet.rows.size())) break;
            const double points = book->RowHeightPoints(sheet.rows[static_cast<std::size_t>(row)]);
            return points < 0 ? kDefaultRowHeightPoints : points;
        }
        return kDefaultRowHeightPoints;
    }
    // A printed page starts at the row.
    void PageBreakAt(int row) { Range(row, 0, row, 0).AddPageBreak(); }
    // Row 0 merely serves to address the column; the width holds for all of it.
    void Width(int col, double characters) { Range(0, col, 0, col).ColumnWidth(characters); }
    // A4, the given orientation, one page wide, heading rows repeated on every page, the
    // footer naming the sheet.
    void Page(bool portrait, int firstTitleRow, int lastTitleRow) {
        const AutomationObject page = sheets_.WorksheetObject().Property("PageSetup");
        page.Put("PaperSize", 9.0);
        page.Put("Orientation", portrait ? 1.0 : 2.0);
        page.Put("CenterHorizontally", true);
        page.Put("TopMargin", 42.0);
        page.Put("BottomMargin", 54.0);
        page.Put("LeftMargin", 36.0);
        page.Put("RightMargin", 36.0);
        page.Put("FooterMargin", 20.0);
        // The footer takes the name as it is now, so the sheet must be named before Page is
        // called.
        page.Put("CenterFooter", sheets_.SheetName());
        // Excel heeds the FitToPages values only while Zoom is false. A false FitToPagesTall
        // leaves the number of pages downwards open.
        page.Put("Zoom", false);
        page.Put("FitToPagesWide", 1.0);
        page.Put("FitToPagesTall", false);
        // A negative first row means no repeated headings. Print titles count rows from 1, so rows
        // 1 and 4 become $2:$5.
        if (firstTitleRow >= 0) {
            page.Put("PrintTitleRows", std::string("$") + std::to_string(firstTitleRow + 1) + ":$" +
                                           std::to_string(lastTitleRow + 1));
        }
    }

  private:
    SheetAutomation& sheets_;
};

// One line per grade: 一年级 语文, 高一 数学.
std::string GradeSubjects(const TimetableSession& session, const std::vector<GradeName>& grades) {
    std::vector<std::string> lines;
    for (const auto& [grade, subject] : session.subjects) {
        lines.push_back(GradeShown(NameOfGrade(grades, grade)) + " " + subject);
    }
    return JoinRotaList(lines, "\n");
}

// The room of the teacher in the session; empty when none.
std::string RoomOf(const RotaState& state, int session, const std::string& name) {
    // Stops at the first match, which relies on a teacher having one room per session;
    // SetRotaPlace refuses a second.
    for (const RotaPlace& place : state.records.places) {
        if (place.session == session &&
            std::find(place.names.begin(), place.names.end(), name) != place.names.end()) {
            return place.room;
        }
    }
    return {};
}

// Row 0 is the title, rows 1 to 4 are the heading and the rooms start at row 5. Columns 0 and 1
// hold room and location, and session s stands in column 2 + s: three sessions fill columns 2 to
// 4, which makes lastCol 4.
void WriteRoomsBySessions(SheetWriter& w, const RotaState& state, std::string_view exam) {
    const auto& sessions = state.records.sessions;
    const int lastCol = static_cast<int>(sessions.size()) + 1;
    w.Title(0, lastCol, std::string(exam) + "监考安排表");
    w.Put(1, 0, "考场");
    w.Put(1, 1, "地点");
    std::size_t subjectLines = 1;
    // These two headings span all four heading rows, beside the number, date, times and subjects
    // of the sessions.
    w.Range(1, 0, 4, 0).MergeRange();
    w.Range(1, 1, 4, 1).MergeRange();
    for (std::size_t s = 0; s < sessions.size(); ++s) {
        const int col = 2 + static_cast<int>(s);
        w.Put(1, col, "第" + std::to_string(sessions[s].number) + "场");
        w.Put(2, col, sessions[s].date);
        w.Put(3, col, SessionTimes(sessions[s]));
        w.Put(4, col, GradeSubjects(sessions[s], state.exam.grades));
        w.Width(col, 12);
        subjectLines = std::max(subjectLines, sessions[s].subjects.size());
    }
    // The subject row is made tall enough for the session with the most subjects.
    w.Lines(4, subjectLines);
    const std::vector<MissingPlaces> missing = MissingOf(state);
    int row = 5;
    for (const RotaRoom& room : state.exam.rooms) {
        w.Put(row, 0, room.name);
        w.Put(row, 1, room.location);
        std::size_t lines = 1;
        for (std::size_t s = 0; s < sessions.size(); ++s) {
            // A room that does not sit the session keeps a blank cell, unlike one that sits it and
            // lacks teachers, which shows how many.
            if (RoomSubjects(room, sessions[s]).empty()) continue;
            const RotaPlace* place = FindPlace(state, sessions[s].number, room.name);
            std::string text = place ? JoinRotaList(place->names, "\n") : std::string();
            for (const MissingPlaces& m : missing) {
                if (m.session == sessions[s].number && m.room == room.name) {
                    if (!text.empty()) text += '\n';
                    text.append("缺").append(std::to_string(m.count)).append("人");
                }
            }
            w.Put(row, 2 + static_cast<int>(s), text);
            // One more than the line breaks: a name with 缺1人 below it makes two lines. The row
            // takes the height of its fullest cell.
            lines = std::max<std::size_t>(lines, 1 + std::count(text.begin(), text.end(), '\n'));
        }
        w.Lines(row, lines);
        ++row;
    }
    w.Table(1, 4, row - 1, lastCol);
    w.Width(0, 9);
    w.Width(1, 10);
    w.Page(false, 1, 4);
}

// Column 0 holds the name, session s stands in column 1 + s, and the last column has the teacher's
// number of sessions.
void WriteTeachersBySessions(SheetWriter& w, const RotaState& state, std::string_view exam) {
    const auto& sessions = state.records.sessions;
    const int lastCol = static_cast<int>(sessions.size()) + 1;
    w.Title(0, lastCol, std::string(exam) + "监考一览");
    w.Put(1, 0, "姓名");
    w.Width(0, 10);
    for (std::size_t s = 0; s < sessions.size(); ++s) {
        const int col = 1 + static_cast<int>(s);
        // substr(5) drops the year and its hyphen from YYYY-MM-DD: 2027-01-12 is shown as 01-12.
        w.Put(1, col,
              "第" + std::to_string(sessions[s].number) + "场\n" + sessions[s].date.substr(5) +
                  "\n" + SessionTimes(sessions[s]));
        w.Width(col, 11);
    }
    w.Put(1, lastCol, "场数");
    w.Width(lastCol, 6);
    const std::map<std::string, int> loads = RotaLoads(state);
    int row = 2;
    for (const Teacher& teacher : state.records.teachers) {
        w.Put(row, 0, teacher.name);
        for (std::size_t s = 0; s < sessions.size(); ++s) {
            w.Put(row, 1 + static_cast<int>(s), RoomOf(state, sessions[s].number, teacher.name));
        }
        // at throws for a name it does not find, so RotaLoads must have an entry for every listed
        // teacher, including those without a duty.
        w.Put(row, lastCol, std::to_string(loads.at(teacher.name)));
        ++row;
    }
    w.Table(1, 1, row - 1, lastCol);
    // Makes room for the three lines of the session headings.
    w.Range(1, 0, 1, 0).RowHeight(45);
    w.Page(false, 1, 1);
}

// Stacks one block per teacher on a single sheet: title, heading row, a row for each session on
// duty and two spare rows. A block is measured after it is written, and a page break goes before
// it when it would not fit on the page begun.
void WriteNotices(SheetWriter& w, const RotaState& state, std::string_view exam) {
    const char* headings[] = {"场次", "日期", "时间", "科目", "考场", "地点"};
    const double widths[] = {7, 12, 12, 16, 10, 12};
    for (int col = 0; col < 6; ++col) w.Width(col, widths[col]);
    // Blocks are kept whole on a page: A4 portrait within the margins, with room for a printer
    // whose fonts make rows taller.
    constexpr double kPagePoints = (842 - 42 - 54) / 1.15;
    // Points taken by the blocks since the last page break. The limit above comes to about 648.7
    // (746 / 1.15); 42 and 54 are the top and bottom margins that Page sets.
    double pageUsed = 0;
    int row = 0;
    for (const Teacher& teacher : state.records.teachers) {
        const int blockTop = row;
        w.Title(row, 5, std::string(exam) + "监考通知单: " + teacher.name + "老师");
        const int tableTop = ++row;
        for (int col = 0; col < 6; ++col) w.Put(row, col, headings[col]);
        ++row;
        for (const TimetableSession& session : state.records.sessions) {
            const std::string room = RoomOf(state, session.number, teacher.name);
            if (room.empty()) continue;
            const RotaRoom* where = FindRoom(state, room);
            w.Put(row, 0, "第" + std::to_string(session.number) + "场");
            w.Put(row, 1, session.date);
            w.Put(row, 2, SessionTimes(session));
            w.Put(row, 3, where ? JoinRotaList(RoomSubjects(*where, session), "、") : "");
            w.Put(row, 4, room);
            w.Put(row, 5, where ? where->location : "");
            ++row;
        }
        // The row has not moved past the heading, so no session had this teacher; one merged line
        // says so.
        if (row == tableTop + 1) {
            w.Put(row, 0, "本次考试没有监考任务");
            w.Range(row, 0, row, 5).MergeRange();
            ++row;
        }
        w.Table(tableTop, 1, row - 1, 5);
        row += 2;  // room to cut the blocks apart
        // Summed only now because the title and the table settings come first and may affect the
        // heights. The two spare rows are included.
        double block = 0;
        for (int r = blockTop; r < row; ++r) block += w.RowPoints(r);
        // With 500 points used, a block of 200 makes 700, so it opens a new page and pageUsed
        // becomes 200. The test for more than 0 keeps a break from being set before the very first
        // block.
        if (pageUsed > 0 && pageUsed + block > kPagePoints) {
            w.PageBreakAt(blockTop);
            pageUsed = 0;
        }
        pageUsed += block;
    }
    // No repeated heading rows, as each block brings its own.
    w.Page(true, -1, -1);
}

std::string OneDecimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Goes through all places for each teacher. A place with two teachers counts in full for both, in
// sessions and in minutes.
void WriteStatistics(SheetWriter& w, const RotaState& state, std::string_view exam) {
    const char* headings[] = {"姓名", "监考场数", "监考分钟", "手工安排", "强制安排"};
    const double widths[] = {12, 10, 10, 10, 10};
    w.Title(0, 4, std::string(exam) + "监考统计");
    for (int col = 0; col < 5; ++col) {
        w.Put(1, col, headings[col]);
        w.Width(col, widths[col]);
    }
    std::vector<int> counts, minutes;
    int row = 2;
    for (const Teacher& teacher : state.records.teachers) {
        int sessions = 0, time = 0, hand = 0, forced = 0;
        for (const RotaPlace& place : state.records.places) {
            if (std::find(place.names.begin(), place.names.end(), teacher.name) ==
                place.names.end()) {
                continue;
            }
            ++sessions;
            // A place whose session is not in the timetable still counts as a session but adds no
            // minutes.
            if (const TimetableSession* session = FindSession(state, place.session)) {
                time += session->endMinutes - session->startMinutes;
            }
            hand += place.handSet ? 1 : 0;
            // Counts a place only when this teacher's own name is marked as forced, while the
            // hand-set mark counts for everyone in the place.
            forced += std::count(place.forced.begin(), place.forced.end(), teacher.name) ? 1 : 0;
        }
        const int values[] = {sessions, time, hand, forced};
        w.Put(row, 0, teacher.name);
        for (int col = 1; col < 5; ++col) w.Put(row, col, std::to_string(values[col - 1]));
        counts.push_back(sessions);
        minutes.push_back(time);
        ++row;
    }
    // Without teachers there is no smallest or largest element to dereference, and the mean would
    // divide by zero.
    if (!counts.empty()) {
        const auto mean = [](const std::vector<int>& v) {
            double sum = 0;
            for (const int x : v) sum += x;
            return OneDecimal(sum / static_cast<double>(v.size()));
        };
        const std::pair<const char*, std::pair<std::string, std::string>> foot[] = {
            {"最少",
             {std::to_string(*std::min_element(counts.begin(), counts.end())),
              std::to_string(*std::min_element(minutes.begin(), minutes.end()))}},
            {"最多",
             {std::to_string(*std::max_element(counts.begin(), counts.end())),
              std::to_string(*std::max_element(minutes.begin(), minutes.end()))}},
            {"平均", {mean(counts), mean(minutes)}},
        };
        // The closing rows cover sessions and minutes; their last two columns stay blank. Sessions
        // of 3 and 4 give a mean of 3.5.
        for (const auto& [label, values] : foot) {
            w.Put(row, 0, label);
            w.Put(row, 1, values.first);
            w.Put(row, 2, values.second);
            ++row;
        }
    }
    w.Table(1, 1, row - 1, 4);
    w.Page(true, 1, 1);
}

}  // namespace

void WriteRotaSheets(SheetAutomation& sheets, const RotaState& state, std::string_view examName) {
    while (sheets.SheetCount() < kSheetCount) sheets.AddSheet();
    // The order here is the order of the sheets, and the loop below expects kSheetCount entries.
    const std::pair<const char*, void (*)(SheetWriter&, const RotaState&, std::string_view)>
        kinds[] = {{"监考安排表", &WriteRoomsBySessions},
                   {"监考一览", &WriteTeachersBySessions},
                   {"监考通知单", &WriteNotices},
                   {"监考统计", &WriteStatistics}};
    for (int i = 0; i < kSheetCount; ++i) {
        sheets.SelectSheet(i + 1);
        // Named before writing, since RowPoints finds the sheet by its name and Page puts the name
        // into the footer.
        sheets.SetSheetName(kinds[i].first);
        SheetWriter writer(sheets);
        kinds[i].second(writer, state, examName);
    }
    // Leaves the first sheet selected instead of the last one written.
    sheets.SelectSheet(1);
}

Outcome WriteRotaSchedule(Exam& exam, const std::filesystem::path& target,
                          std::string_view targetShown) {
    RotaStore& store = exam.Duties();
    // Read before WriteWorkbook is called, so a schedule that cannot be used is refused without
    // starting a workbook. The callback refers to this state, so read has to outlive the call.
    const auto read = ReadPlaceableRotaState(exam, store);
    if (!read) return read.refusal();
    const RotaState& state = *read;
    return WriteWorkbook(exam, target, targetShown, [&](SheetAutomation& sheets) {
        WriteRotaSheets(sheets, state, exam.Name());
        return true;  // the schedule was read whole before
    });
}

}  // namespace quarnel
