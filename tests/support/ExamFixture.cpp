// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ExamFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include <cstdio>
#include <optional>
#include <stdexcept>

#include "base/Gbk.h"
#include "base/TextNumber.h"
#include "exam/ClassLabel.h"
#include "exam/ExamWorkspace.h"
#include "store/CommaList.h"
#include "store/RosterStore.h"
#include "store/SettingsFile.h"
#include "support/TempFolder.h"

namespace quarnel::test {

std::vector<Student> MakeClass(std::int64_t grade, std::int64_t classNumber, int count) {
    std::vector<Student> students;
    for (int n = 1; n <= count; ++n) {
        Student s;
        s.grade = grade;
        s.classNumber = classNumber;
        s.name = "学生" + std::to_string(n);
        char number[32];
        std::snprintf(number, sizeof number, "%lld%02lld%03d", static_cast<long long>(grade),
                      static_cast<long long>(classNumber), n);
        s.examNumber = number;
        s.seat = std::to_string(n);
        students.push_back(s);
    }
    return students;
}

void SeedRoster(const std::filesystem::path& database, const std::vector<Student>& students,
                bool classIndex) {
    RosterStore store;
    // Seeding again adds to the roster already there: its file and table stay.
    (void)store.CreateDatabase(database);
    EXPECT_TRUE(store.Connect(database));
    store.OpenTable(RosterStore::kTable);
    for (const Student& s : students) {
        EXPECT_TRUE(store.AddRecord());
        store.WriteInt(RecordField::Grade, s.grade);
        store.WriteInt(RecordField::ClassNumber, s.classNumber);
        store.WriteText(RecordField::Name, s.name);
        store.WriteText(RecordField::Seat, s.seat);
        store.WriteText(RecordField::ExamNumber, s.examNumber);
        if (!s.room.empty()) store.WriteText(RecordField::Room, s.room);
    }
    EXPECT_TRUE(store.Update());
    if (classIndex) {
        EXPECT_TRUE(store.EnsureClassIndex());
    }
}

void SeedExam(const std::filesystem::path& programFolder, std::string_view exam,
              const std::vector<Student>& students, bool classIndex) {
    std::filesystem::create_directories(ExamWorkspace::Folder(programFolder, exam));
    SeedRoster(ExamWorkspace::RosterDatabase(programFolder, exam), students, classIndex);
    std::string composition;
    for (const Student& s : students) {
        const std::string label = ClassLabel(s.grade, std::to_string(s.classNumber));
        if (!CommaList::Contains(composition, label)) {
            composition = CommaList::Append(composition, label);
        }
    }
    const auto jilu = ExamWorkspace::JiluIni(programFolder);
    EXPECT_TRUE(SettingsFile::WriteItem(jilu, "操作记录", "最后操作考试", exam));
    EXPECT_TRUE(SettingsFile::WriteItem(jilu, exam, "班级组成", composition));

    // Students seeded with a room were placed there by ranges the settings record.
    SettingsFile::Changes plan;
    std::map<std::string, std::string> classesOfRoom;
    for (const auto& [label, entries] : RangesOfSeededRooms(programFolder, exam, composition)) {
        plan.Set("考场分配", label, entries);
        for (const std::string& entry : CommaList::Entries(entries)) {
            std::string& classes = classesOfRoom[entry.substr(0, entry.find('|'))];
            if (!CommaList::Contains(classes, label)) classes = CommaList::Append(classes, label);
        }
    }
    for (const auto& [room, classes] : classesOfRoom) plan.Set("考场设置", room, classes);
    if (!plan.Empty()) {
        EXPECT_TRUE(SettingsFile::Apply(ExamWorkspace::SetIni(programFolder, exam), plan));
    }
}

std::vector<std::pair<std::string, std::string>> RangesOfSeededRooms(
    const std::filesystem::path& programFolder, std::string_view exam,
    std::string_view composition) {
    // The roster read once: a school's hundreds of classes would otherwise read it once each.
    std::map<std::pair<std::int64_t, std::int64_t>, std::vector<std::string>> roomsOfClass;
    for (const Student& student : ReadRoster(programFolder, exam)) {
        roomsOfClass[{student.grade, student.classNumber}].push_back(student.room);
    }
    std::vector<std::pair<std::string, std::string>> ranges;
    for (const std::string& label : CommaList::Entries(composition)) {
        const RosterFilter filter = ClassCondition(label);
        const std::vector<std::string>& rooms = roomsOfClass[{filter.grade, filter.classNumber}];
        std::string entries;
        for (std::size_t p = 0; p < rooms.size(); ++p) {
            if (rooms[p].empty() || (p > 0 && rooms[p - 1] == rooms[p])) continue;
            std::size_t last = p;
            while (last + 1 < rooms.size() && rooms[last + 1] == rooms[p]) ++last;
            entries +=
                rooms[p] + "|" + std::to_string(p + 1) + "-" + std::to_string(last + 1) + ",";
        }
        if (!entries.empty()) ranges.emplace_back(label, entries);
    }
    return ranges;
}

void PlanRooms(const std::filesystem::path& programFolder, std::string_view exam,
               const std::vector<PlannedRoom>& rooms, std::string_view placedClasses) {
    std::string classes = "[考场设置]\r\n", invigilators = "[监考设置]\r\n", places, used;
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        const std::string name = "第" + std::to_string(i + 1) + "考场";
        classes += name + "=" + rooms[i].classes + "\r\n";
        invigilators += name + "老师=" + rooms[i].invigilators + "\r\n";
        if (!rooms[i].place.empty()) {
            places += name + "=" + rooms[i].place + "\r\n";
            used += rooms[i].place + ",";
        }
    }
    if (!places.empty()) places = "[考场地点]\r\n" + places + "已经设置=" + used + "\r\n";
    std::string allocations = "[考场分配]\r\n";
    for (const auto& [label, entries] : RangesOfSeededRooms(
             programFolder, exam,
             SettingsFile::ReadItem(ExamWorkspace::JiluIni(programFolder), exam, "班级组成"))) {
        allocations += label + "=" + entries + "\r\n";
    }
    const std::string ini = "[班级设置]\r\n班级数=" + std::to_string(rooms.size()) + "\r\n" +
                            classes + allocations + invigilators + places +
                            "[已编排班级]\r\n所有已编排班级=" + std::string(placedClasses) + "\r\n";
    const std::optional<std::string> gbk = Utf8ToGbk(ini);
    if (!gbk) throw std::invalid_argument("room settings GBK cannot encode");
    WriteFileBytes(ExamWorkspace::SetIni(programFolder, exam), *gbk);
}

std::vector<Student> ReadRoster(const std::filesystem::path& programFolder, std::string_view exam) {
    RosterStore store;
    std::vector<Student> students;
    if (!store.Connect(ExamWorkspace::RosterDatabase(programFolder, exam))) return students;
    store.OpenTable(RosterStore::kTable);
    const int count = store.RecordCount();
    EXPECT_TRUE(store.MoveFirst());
    for (int i = 0; i < count; ++i) {
        Student s;
        s.grade = TextToInteger(store.ReadText(RecordField::Grade));
        s.classNumber = TextToInteger(store.ReadText(RecordField::ClassNumber));
        s.name = store.ReadText(RecordField::Name);
        s.seat = store.ReadText(RecordField::Seat);
        s.examNumber = store.ReadText(RecordField::ExamNumber);
        s.room = store.ReadText(RecordField::Room);
        s.status = store.ReadText(RecordField::Status);
        students.push_back(s);
        EXPECT_TRUE(store.MoveNext());
    }
    return students;
}

std::vector<std::string> RoomsOfClass(const std::filesystem::path& programFolder,
                                      std::string_view exam, std::int64_t grade,
                                      std::int64_t classNumber) {
    std::vector<std::string> rooms;
    for (const Student& s : ReadRoster(programFolder, exam)) {
        if (s.grade == grade && s.classNumber == classNumber) rooms.push_back(s.room);
    }
    return rooms;
}

}  // namespace quarnel::test
