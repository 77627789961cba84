// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheets/LabelWorkbook.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "exam/Exam.h"
#include "exam/ExamTexts.h"
#include "exam/PlacedInRoom.h"
#include "exam/Progress.h"
#include "exam/WorkbookWriting.h"
#include "sheets/DoorLabelSheet.h"
#include "sheets/RoomLabelData.h"
#include "sheets/RosterReadAhead.h"
#include "sheets/SeatLabelSheet.h"
#include "store/CommaList.h"
#include "store/RosterStore.h"
#include "xls/SheetAutomation.h"

namespace quarnel {

namespace {

using PlacedStudents = std::vector<RosterStore::RecordTexts>;  // 姓名, 考号 and 考试状态 of each
constexpr RecordField kStudentFields[] = {RecordField::Name, RecordField::ExamNumber,
                                          RecordField::Status};

bool Withdrawn(const RosterStore::RecordTexts& student) {
    return student[2] == exam::kWithdrawnStatus;
}

// The class entries of every room and, for the reader, one group of filters per room: the
// students of each used class entry placed in the room.
struct RoomClasses {
    std::vector<std::vector<std::string>> entries;
    std::vector<std::vector<RosterFilter>> placed;
};

// Whether a range of one of the room's classes, as the sheets use them, lies in the room.
bool RoomHasStudents(const SettingsFile::Snapshot& settings, const std::string& room) {
    const std::vector<std::string> classes =
        CommaList::Entries(settings.Read(exam::kRoomClasses, room));
    const std::size_t used = std::min(classes.size(), exam::kClassesPerRoom);
    for (std::size_t entry = 0; entry < used; ++entry) {
        if (!PlacedInRoom(settings, classes[entry], room).matchesNothing) return true;
    }
    return false;
}

RoomClasses ReadRoomClasses(const SettingsFile::Snapshot& settings, int roomCount) {
    RoomClasses rooms;
    for (int j = 1; j <= roomCount; ++j) {
        const std::string name = exam::RoomName(j);
        std::vector<std::string>& entries =
            rooms.entries.emplace_back(CommaList::Entries(settings.Read(exam::kRoomClasses, name)));
        std::vector<RosterFilter>& placed = rooms.placed.emplace_back();
        const std::size_t used = std::min(entries.size(), exam::kClassesPerRoom);
        for (std::size_t entry = 0; entry < used; ++entry) {
            placed.push_back(PlacedInRoom(settings, entries[entry], name));
        }
    }
    return rooms;
}

// Writes the seat labels of the room's used class entries, class entry by class entry; the
// progress caption counts over the room. A withdrawn student keeps his desk, left empty, and is
// counted out of the head count and the exam numbers. Returns the desks of the longer class.
int WriteSeatLabels(SheetAutomation& sheets, Progress& progress, RoomLabelData& room,
                    const std::vector<PlacedStudents>& students) {
    int counted = 0;
    int desks = 0;
    for (std::size_t entry = 0; entry < students.size(); ++entry) {
        const PlacedStudents& placed = students[entry];
        const int count = static_cast<int>(placed.size());
        desks = std::max(desks, count);
        int sitting = 0;
        std::string first;
        std::string last;
        for (int position = 1; position <= count; ++position) {
            const RosterStore::RecordTexts& student = placed[position - 1];
            if (Withdrawn(student)) continue;
            if (sitting++ == 0) first = student[1];
            last = student[1];
            progress.Caption(room.name + std::to_string(counted + sitting));
            WriteSeatLabel(sheets, room, static_cast<int>(entry) + 1, position, student[0],
                           student[1]);
        }
        room.headCounts.push_back(sitting);
        room.firstExamNumbers.push_back(std::move(first));
        room.lastExamNumbers.push_back(std::move(last));
        counted += sitting;
    }
    return desks;
}

void WriteRoom(SheetAutomation& sheets, Progress& progress, const SettingsFile::Snapshot& settings,
               int roomCount, int j, std::vector<std::string> classEntries,
               RosterReadAhead& students) {
    RoomLabelData room;
    room.index = j;
    room.name = exam::RoomName(j);

    progress.LetEventsRun();
    sheets.SelectSheet(j);
    sheets.SetSheetName(room.name);
    progress.NextPart();

    room.classEntries = std::move(classEntries);
    const std::vector<PlacedStudents> placed = students.Take(static_cast<std::size_t>(j - 1));
    if (room.classEntries.empty()) return;  // both of the room's sheets stay unwritten
    std::vector<int> desks;
    for (const PlacedStudents& entry : placed) desks.push_back(static_cast<int>(entry.size()));
    room.seats = RoomSeats(std::move(desks));

    FinishSeatSheet(sheets, room, WriteSeatLabels(sheets, progress, room, placed));

    room.invigilators =
        CommaList::Entries(settings.Read(exam::kInvigilators, exam::InvigilatorKey(room.name)));
    sheets.SelectSheet(roomCount + j);
    sheets.SetSheetName(room.name + "标签");
    WriteDoorLabel(sheets, room);
}

}  // namespace

LabelWorkbookReadiness CheckRoomsToPrint(
    Exam& exam, const std::function<bool(const std::string& question)>& askYesNo) {
    using Verdict = LabelWorkbookReadiness::Verdict;
    if (Outcome name = exam.CheckName(false); !name.ok) {
        return {Verdict::Refused, std::move(name.message)};
    }
    if (Outcome readable = exam.CheckReadable(false); !readable.ok) {
        return {Verdict::Refused, std::move(readable.message)};
    }
    if (!exam.HasRoster()) return {Verdict::Refused, exam::kNoRoster};
    const SettingsFile::Snapshot& settings = exam.Settings();
    const std::int64_t roomCount = Exam::RoomCountOf(settings);
    if (roomCount <= 0) return {Verdict::Refused, exam::kChooseRoomCount, true};
    // Rooms of older files may hold more classes than the sheets have places for.
    for (const std::string& room : Exam::RoomNames(roomCount)) {
        const std::size_t classes =
            CommaList::Entries(settings.Read(exam::kRoomClasses, room)).size();
        if (classes > exam::kClassesPerRoom) {
            return {Verdict::Refused, room + "安排了" + std::to_string(classes) +
                                          "个班级,每个考场最多安排两个班级!请先清除" + room +
                                          "后重新安排."};
        }
    }
    if (const std::vector<std::string> pending = exam.PendingClasses();
        !pending.empty() &&
        !askYesNo(exam::NamesForMessage(pending, "班级") + "未设置完考场,确定要导出吗?")) {
        return {Verdict::Stopped, {}};
    }
    return {Verdict::Ready, {}};
}

LabelWorkbookReadiness CheckLabelWorkbook(
    Exam& exam, const std::function<bool(const std::string& question)>& askYesNo) {
    using Verdict = LabelWorkbookReadiness::Verdict;
    if (LabelWorkbookReadiness ready = CheckRoomsToPrint(exam, askYesNo);
        ready.verdict != Verdict::Ready) {
        return ready;
    }
    // Labels are stuck before the rota is final: a room with students and no invigilators gets
    // empty invigilator cells when the operator says so, else the invigilation window opens. A
    // room without students needs no invigilator.
    const SettingsFile::Snapshot settings = exam.Settings();
    std::vector<std::string> withoutInvigilators;
    for (const std::string& room : Exam::RoomNames(Exam::RoomCountOf(settings))) {
        if (RoomHasStudents(settings, room) &&
            settings.Read(exam::kInvigilators, exam::InvigilatorKey(room)).empty()) {
            withoutInvigilators.push_back(room);
        }
    }
    if (!withoutInvigilators.empty() &&
        !askYesNo(exam::NamesForMessage(withoutInvigilators, "考场") +
                  "未设置监考老师,门贴上的监考老师将留空,仍要生成吗?")) {
        return {Verdict::Stopped, {}, false, true};
    }
    return {Verdict::Ready, {}};
}

Outcome WriteLabelWorkbook(Exam& exam, const std::filesystem::path& target,
                           std::string_view targetShown, Progress& progress) {
    return WriteWorkbook(exam, target, targetShown, [&](SheetAutomation& sheets) {
        const SettingsFile::Snapshot& settings = exam.Settings();
        // Bounded so that 2R sheets stay countable in an int.
        const auto roomCount = static_cast<int>(std::clamp<std::int64_t>(
            Exam::RoomCountOf(settings), 0, std::numeric_limits<int>::max() / 2));
        RoomClasses rooms = ReadRoomClasses(settings, roomCount);
        RosterReadAhead students(exam.Database(), std::move(rooms.placed),
                                 {std::begin(kStudentFields), std::end(kStudentFields)});
        for (int added = 3; added < 2 * roomCount; ++added) {
            progress.LetEventsRun();
            sheets.AddSheet();
        }
        for (int j = 1; j <= roomCount; ++j) {
            WriteRoom(sheets, progress, settings, roomCount, j, std::move(rooms.entries[j - 1]),
                      students);
        }
        // One room uses two of the new workbook's three sheets: the empty third one goes.
        for (int last = sheets.SheetCount(); roomCount > 0 && last > 2 * roomCount; --last) {
            sheets.SelectSheet(last);
            sheets.DeleteSheet();
        }
        return !students.Failed();
    });
}

}  // namespace quarnel
