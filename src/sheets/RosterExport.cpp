// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheets/RosterExport.h"

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "exam/AllocationList.h"
#include "exam/ClassLabel.h"
#include "exam/Exam.h"
#include "exam/ExamTexts.h"
#include "exam/Progress.h"
#include "exam/WorkbookWriting.h"
#include "sheets/RosterReadAhead.h"
#include "sheets/RosterSheetPageSetup.h"
#include "store/RosterStore.h"
#include "xls/SheetAutomation.h"

namespace quarnel {

namespace {

// Columns A to F, one per heading.
constexpr std::array<const char*, 6> kHeadings = {"序号", "班级", "姓名",
                                                  "考号", "考场", "考场地点"};
constexpr std::size_t kLastColumn = kHeadings.size() - 1;

// Column from 0 (A), row from 1 as the sheet numbers it.
CellAddress Cell(std::size_t column, int row) {
    return {.row = row - 1, .col = static_cast<int>(column)};
}

std::string Title(const std::string& classLabel, const std::string& exam) {
    const bool namesExam = exam.find("考试") != std::string::npos;
    return classLabel + exam + (namesExam ? "" : "考试") + "学生名册";
}

// The location of each room, from set.ini as it was when the export started (it writes no
// settings).
class RoomLocations {
  public:
    explicit RoomLocations(const Exam& exam) : settings_(exam.Settings()) {}
    const std::string& Of(const std::string& room) {
        auto found = cache_.find(room);
        if (found == cache_.end()) {
            std::string location =
                room.empty() ? std::string() : settings_.Read(exam::kLocations, room);
            found = cache_.emplace(room, std::move(location)).first;
        }
        return found->second;
    }

  private:
    const SettingsFile::Snapshot settings_;
    std::unordered_map<std::string, std::string> cache_;
};

void WriteTitle(SheetAutomation& sheets, const std::string& title) {
    sheets.SetRange("A1", "A1");
    sheets.SetValue(title);
    sheets.SetRange("A1", "F1");
    sheets.MergeRange();
    sheets.HorizontalAlignment(xl::kCenter);
    sheets.FontName("黑体");
    sheets.FontSize(20);
    sheets.WrapText(1);
    sheets.RowHeight(48);
}

void WriteHeadings(SheetAutomation& sheets) {
    for (std::size_t c = 0; c < kHeadings.size(); ++c) {
        sheets.SetRange(Cell(c, 2), Cell(c, 2));
        sheets.SetValue(kHeadings[c]);
    }
    sheets.SetRange("A2", "F2");
    sheets.FontName("黑体");
}

// Every cell of the table framed thin (which also frames the whole table), centred, size 14,
// columns as wide as their contents.
void FormatTable(SheetAutomation& sheets, int lastRow) {
    sheets.SetRange(Cell(0, 2), Cell(kLastColumn, lastRow));
    sheets.SetCellBorders(xl::kContinuous, xl::kThin, xl::kAutomatic);
    sheets.HorizontalAlignment(xl::kCenter);
    sheets.FontSize(14);
    sheets.AutoFitColumns();
}

// The students of one class: 姓名, 考号 and 考试状态 of each, in store order.
using ClassStudents = std::vector<RosterStore::RecordTexts>;
constexpr RecordField kStudentFields[] = {RecordField::Name, RecordField::ExamNumber,
                                          RecordField::Status};
// What the room column says of a withdrawn student, listed after those who sit the exam.
constexpr const char* kWithdrawnShown = "已退出考试";

// The positions (from 0) of the students who sit the exam, in store order, then those of the
// withdrawn ones; sitting counts the first.
std::vector<std::size_t> ListedOrder(const ClassStudents& students, int& sitting) {
    std::vector<std::size_t> listed;
    for (std::size_t i = 0; i < students.size(); ++i) {
        if (students[i][2] != exam::kWithdrawnStatus) listed.push_back(i);
    }
    sitting = static_cast<int>(listed.size());
    for (std::size_t i = 0; i < students.size(); ++i) {
        if (students[i][2] == exam::kWithdrawnStatus) listed.push_back(i);
    }
    return listed;
}

void WriteClassSheet(SheetAutomation& sheets, Progress& progress, const Exam& exam,
                     RoomLocations& locations, const std::string& classLabel,
                     const ClassStudents& students) {
    WriteTitle(sheets, Title(classLabel, exam.Name()));
    WriteHeadings(sheets);

    const int count = static_cast<int>(students.size());
    // Each student's room is the one the class's ranges give: the plan decides.
    const std::vector<std::string> rooms = RoomsOfPositions(
        AllocationEntries(exam.Settings().Read(exam::kAllocations, classLabel)), count);
    int sitting = 0;
    const std::vector<std::size_t> listed = ListedOrder(students, sitting);
    const std::string captionPrefix = classLabel + " ";
    for (int k = 1; k <= count; ++k) {
        progress.Caption(captionPrefix + std::to_string(k));
        const std::size_t position = listed[k - 1];
        const RosterStore::RecordTexts& student = students[position];
        const bool sits = k <= sitting;
        const std::string number = sits ? std::to_string(k) : std::string();
        const std::string& room = rooms[position];
        const std::array<std::string_view, 6> values = {
            number,
            classLabel,
            student[0],
            student[1],
            sits ? std::string_view(room) : kWithdrawnShown,
            sits ? std::string_view(locations.Of(room)) : std::string_view()};
        for (std::size_t c = 0; c < values.size(); ++c) {
            sheets.SetRange(Cell(c, k + 2), Cell(c, k + 2));
            sheets.SetValue(values[c]);
        }
    }
    FormatTable(sheets, count + 2);
    SetRosterSheetPrinting(sheets, count);
}

}  // namespace

Outcome WriteRosterExport(Exam& exam, const std::filesystem::path& target,
                          std::string_view targetShown, Progress& progress) {
    return WriteWorkbook(exam, target, targetShown, [&](SheetAutomation& sheets) {
        const std::vector<std::string>& classes = exam.Classes();
        std::vector<std::vector<RosterFilter>> perClass;
        for (const std::string& label : classes) perClass.push_back({ClassCondition(label)});
        RosterReadAhead students(exam.Database(), std::move(perClass),
                                 {std::begin(kStudentFields), std::end(kStudentFields)});
        for (std::size_t added = 3; added < classes.size(); ++added) {
            progress.LetEventsRun();
            sheets.AddSheet();
        }
        RoomLocations locations(exam);
        for (std::size_t j = 0; j < classes.size(); ++j) {
            progress.LetEventsRun();
            progress.NextPart();
            sheets.SelectSheet(static_cast<int>(j) + 1);
            sheets.SetSheetName(classes[j]);
            WriteClassSheet(sheets, progress, exam, locations, classes[j],
                            students.Take(j).front());
        }
        return !students.Failed();
    });
}

}  // namespace quarnel
