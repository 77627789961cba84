// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mistakes that print wrong, found before anything is printed: two students with one 考号,
// students without 考号, one teacher invigilating two rooms, one location given to two rooms,
// rooms without a location, and in the invigilation schedule one teacher in two rooms of a session
// and places whose session, room or teacher the exam no longer has (another program's writes).
// They are warnings: the operator reads them and may go on.
//
// Pure: the students and rooms in, one line of text per warning out, in the order above.
#include <string>
#include <vector>

namespace quarnel {

struct CheckedStudent {
    std::string where;  // how the operator finds him: 第4行, or 一(1)班第3人; empty for unknown
    std::string classLabel;
    std::string name;
    std::string examNumber;
};

struct CheckedRoom {
    std::string name;  // 第1考场
    std::string location;
    std::vector<std::string> invigilators;
};

// 考号1001重复: 一(1)班 张三(第4行), 一(2)班 李四(第9行); and the students without 考号 (the
// first ten named).
std::vector<std::string> StudentWarnings(const std::vector<CheckedStudent>& students);
// The first kind alone: what a roster imported for its 考号 to be made later can hold wrong.
std::vector<std::string> DuplicateExamNumberWarnings(const std::vector<CheckedStudent>& students);
// The rooms that hold students, in room order.
std::vector<std::string> RoomWarnings(const std::vector<CheckedRoom>& rooms);

// One place of the invigilation schedule, and what the exam has for it to point at.
struct CheckedPlace {
    int session = 0;
    std::string room;
    std::vector<std::string> teachers;
};
struct CheckedSchedule {
    std::vector<CheckedPlace> places;   // by session, then room
    std::vector<int> sessions;          // the timetable's
    std::vector<std::string> rooms;     // the rooms holding students
    std::vector<std::string> teachers;  // the teacher list's
};

// 第1场监考老师张老师同时监考第1考场和第2考场, then each place that points at nothing:
// 第3场第2考场的监考安排: 教师名单中已没有张老师 (or 该考场已没有学生, 考试场次表中已没有第3场).
std::vector<std::string> ScheduleWarnings(const CheckedSchedule& schedule);

// The warnings as one text for a message box, with a closing line; empty for none.
std::string WarningsText(const std::vector<std::string>& warnings, const std::string& closing);

}  // namespace quarnel
