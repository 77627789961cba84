// SPDX-License-Identifier: GPL-3.0-or-later
// status EXAM: what the window shows of an exam, as lines of text: the roster status line, the
// rooms with their location, invigilators, classes and ranges, every class with its head count,
// students placed and ranges, and the classes still to place.
#include <limits>

#include "base/TextNumber.h"
#include "cli/Commands.h"
#include "exam/AllocationList.h"
#include "exam/ClassLists.h"
#include "exam/Exam.h"
#include "exam/ExamTexts.h"
#include "exam/Invigilation.h"
#include "exam/PlanSync.h"
#include "roster/RosterStatusLine.h"

namespace quarnel::cli {
namespace {

constexpr const char* kNotSet = "未设置";
constexpr const char* kNone = "无";
constexpr const char* kOutOfLineNote =
    "注意: 本次考试的文件与考场安排尚不一致(上次操作可能中途中断),以上按考场安排显示;"
    "下一个写入的命令会将其整理一致.";

std::string Joined(const std::vector<std::string>& texts, std::string_view separator,
                   std::string_view whenEmpty) {
    if (texts.empty()) return std::string(whenEmpty);
    std::string joined = texts.front();
    for (std::size_t i = 1; i < texts.size(); ++i) joined += std::string(separator) + texts[i];
    return joined;
}

// The students the class's ranges cover; saturates for the absurd numbers a hand-edited settings
// file may hold.
std::int64_t PlacedCount(const std::vector<AllocationEntry>& entries) {
    std::int64_t placed = 0;
    for (const AllocationEntry& entry : entries) {
        const std::int64_t length =
            RangeLength(TextToInteger(entry.startText), TextToInteger(entry.endText));
        placed = length > std::numeric_limits<std::int64_t>::max() - placed
                     ? std::numeric_limits<std::int64_t>::max()
                     : placed + length;
    }
    return placed;
}

// A room: 第1考场  考场地点: 一(1)班  监考老师: 张老师,李老师, then a line per class: its ranges
// in the room, 一(1)班 1-30, 41-42.
void WriteRoom(std::ostream& out, const Exam& exam, const SettingsFile::Snapshot& settings,
               const std::string& room) {
    const RoomInvigilation shown = ReadRoomInvigilation(exam, room);
    out << room << "  考场地点: " << (shown.location.empty() ? kNotSet : shown.location)
        << "  监考老师: " << Joined(shown.invigilators, ",", kNotSet) << '\n';
    if (shown.classes.empty()) out << "    " << kNone << "班级\n";
    // A class may have several ranges in one room (late students seated beside the class).
    for (const std::string& label : shown.classes) {
        std::vector<std::string> ranges;
        for (const AllocationEntry& entry :
             AllocationEntries(settings.Read(exam::kAllocations, label))) {
            if (EntryNamesRoom(entry.text, room)) ranges.push_back(entry.range);
        }
        out << "    " << label << " " << Joined(ranges, ", ", kNotSet) << '\n';
    }
}

// A class: 一(1)班  人数 6  已排 6  第1考场 1-4, 第2考场 5-6
void WriteClass(std::ostream& out, const Exam& exam, const SettingsFile::Snapshot& settings,
                const std::string& label) {
    const std::vector<AllocationEntry> entries =
        AllocationEntries(settings.Read(exam::kAllocations, label));
    std::vector<std::string> ranges;
    for (const AllocationEntry& entry : entries) {
        const std::string room = entry.text.substr(0, entry.text.find('|'));
        ranges.push_back(room + " " + entry.range);
    }
    out << "    " << label << "  人数 " << exam.HeadCount(label) << "  已排 "
        << PlacedCount(entries) << "  " << Joined(ranges, ", ", kNotSet) << '\n';
}

}  // namespace

int Status(const Invocation& call) {
    Exam& exam = *call.exam;
    if (Outcome name = exam.CheckName(); !name.ok) {
        return Report(call, std::move(name));
    }
    // A mistyped name shows no empty exam as if it were one.
    if (!exam.HasWorkspace()) {
        return Report(
            call, Outcome::Refused("没有名为" + exam.Name() + "的考试,请先导入该考试的学生名册!"));
    }
    if (Outcome readable = exam.CheckReadable(true); !readable.ok) {
        return Report(call, std::move(readable));
    }
    const SettingsFile::Snapshot& settings = exam.Settings();
    const std::int64_t roomCount = Exam::RoomCountOf(settings);
    std::ostream& out = call.out;
    out << "考试名称: " << exam.Name() << '\n' << RosterStatusLine(exam) << '\n';
    out << "考场数: " << roomCount << '\n';
    for (const std::string& room : Exam::RoomNames(roomCount)) {
        WriteRoom(out, exam, settings, room);
    }
    const std::vector<std::string> classes = exam.Classes();
    out << "班级: " << (classes.empty() ? kNone : std::to_string(classes.size()) + "个") << '\n';
    for (const std::string& label : classes) WriteClass(out, exam, settings, label);
    out << "待选班级: " << Joined(exam.PendingClasses(), ",", kNone) << '\n';
    // What is shown is the plan; the files are brought in line by the next writer.
    if (ExamOutOfLine(exam)) out << kOutOfLineNote << '\n';
    if (const Outcome ranges = CheckRanges(exam); !ranges.ok) out << ranges.message << '\n';
    return kExitDone;
}

}  // namespace quarnel::cli
