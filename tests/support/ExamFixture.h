// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An exam as the roster import leaves it, made directly for tests of the later steps: the
// workspace folder, mingce.mdb with the students in order, and jilu.ini's last exam and class list.
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quarnel::test {

struct Student {
    std::int64_t grade = 1;
    std::int64_t classNumber = 1;
    std::string name;
    std::string examNumber;
    std::string seat;
    std::string room;    // 考场, empty when not placed
    std::string status;  // 考试状态 as read back (退出 for a withdrawn student); never seeded
};

// count students of one class, named 学生<n> with exam numbers <grade><class:2><n:3>.
std::vector<Student> MakeClass(std::int64_t grade, std::int64_t classNumber, int count);

// Writes the students into the roster database at `database`, in the given order, making the file
// and its table when there is none (seeding again adds to the roster already there). With
// classIndex the table gets the class index an import leaves.
void SeedRoster(const std::filesystem::path& database, const std::vector<Student>& students,
                bool classIndex = false);

// Writes the exam: its roster as SeedRoster does, records in the given order, 班级组成 in
// first-seen order, 最后操作考试 = exam, and for students seeded with a room the ranges (考场分配)
// and room lists (考场设置) that placed them there.
void SeedExam(const std::filesystem::path& programFolder, std::string_view exam,
              const std::vector<Student>& students, bool classIndex = false);

// Each class's ranges as its seeded students' rooms give them: label -> 考场分配 value.
std::vector<std::pair<std::string, std::string>> RangesOfSeededRooms(
    const std::filesystem::path& programFolder, std::string_view exam,
    std::string_view composition);

// A room as the allocation and invigilation windows leave it in set.ini.
struct PlannedRoom {
    std::string classes;       // 考场设置 value, e.g. "一(1)班,一(2)班,"
    std::string invigilators;  // 监考设置 value, e.g. "张老师,李老师,"
    std::string place;         // 考场地点 value; not written when empty
};

// set.ini with rooms 第1考场, 第2考场, ... planned: 班级数, each room's settings, the ranges of
// its classes as the seeded students' 考场 give them (so seed the exam first), the locations in
// use, and placedClasses as 所有已编排班级. Written in one go, as a school's hundreds of rooms
// would otherwise rewrite the file once a key.
void PlanRooms(const std::filesystem::path& programFolder, std::string_view exam,
               const std::vector<PlannedRoom>& rooms, std::string_view placedClasses);

// Every record of the exam's roster, in store order, read through a store of its own.
std::vector<Student> ReadRoster(const std::filesystem::path& programFolder, std::string_view exam);

// The rooms (考场) of the records of one class, in store order.
std::vector<std::string> RoomsOfClass(const std::filesystem::path& programFolder,
                                      std::string_view exam, std::int64_t grade,
                                      std::int64_t classNumber);

// Students of several classes, interleaved in roster order so that positions must be counted
// within the class: every class's n-th student comes before any class's (n+1)-th.
inline std::vector<Student> Interleaved(const std::vector<std::vector<Student>>& classes) {
    std::vector<Student> all;
    for (std::size_t n = 0;; ++n) {
        bool any = false;
        for (const auto& students : classes) {
            if (n < students.size()) {
                all.push_back(students[n]);
                any = true;
            }
        }
        if (!any) return all;
    }
}

// The rooms of a class of size students in roster order: each span's positions hold its room,
// the others none.
struct Span {
    int first;
    int last;
    const char* room;
};
inline std::vector<std::string> RoomsOf(int size, std::initializer_list<Span> spans) {
    std::vector<std::string> rooms(size);
    for (const Span& span : spans) {
        for (int position = span.first; position <= span.last; ++position) {
            rooms[position - 1] = span.room;
        }
    }
    return rooms;
}

}  // namespace quarnel::test
