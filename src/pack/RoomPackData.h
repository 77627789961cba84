// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the forms of the room pack print of an exam, read from it once: every room with its
// location, invigilators and the students of its (at most two) classes in seat order, and the
// sittings the per-sitting forms are made for.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "exam/RoomSeats.h"

namespace quarnel {

class Exam;

struct PackStudent {
    std::string name;
    std::string examNumber;
    // Withdrawn from the exam: his desk is kept, and left empty; no form prints him.
    bool withdrawn = false;
};

// One class of a room: its students there in store order, so that the n-th sits at desk n.
struct PackClass {
    std::string label;                // e.g. 一(3)班
    std::vector<std::string> ranges;  // the class's ranges in the room, e.g. 1-30
    std::vector<PackStudent> students;
    std::int64_t grade = 0;  // as the roster stores it, which the timetable names

    // The students who sit the exam: the withdrawn ones left out.
    int SittingCount() const;
    // "first - last" exam number of those who sit; " - " alone without any, as on the door label.
    std::string ExamNumberRange() const;
};

struct PackRoom {
    int index = 0;     // room n of the room list, from 1
    std::string name;  // 第n考场
    std::string location;
    std::vector<std::string> invigilators;
    std::vector<PackClass> classes;  // the first two of the room's class list, left and right

    int StudentCount() const;  // who sit the exam
    // Desks in use: the larger class, as its n-th student and the other class's share desk n.
    int DeskCount() const;
    // The seat numbers of its students.
    RoomSeats Seats() const;
};

// A student at a desk: the desk (from 1), the class of its side (0 left, 1 right) and his seat
// number as printed.
struct SeatedStudent {
    int desk = 0;
    std::size_t side = 0;
    std::string seat;
    const PackClass* entry = nullptr;
    const PackStudent* student = nullptr;
};
// The room's students desk by desk, at each desk the left class's before the right's; the desk
// of a withdrawn student stays empty.
std::vector<SeatedStudent> SeatOrder(const PackRoom& room);

struct PackExam {
    std::string name;
    std::vector<PackRoom> rooms;  // in room order
};

// One sitting of the exam: the forms made per sitting (sign-in sheet, room record, envelope
// label) are made once for each room that sits it. An exam without a timetable has one sitting
// with nothing set, sat by every room.
struct Sitting {
    std::string subject;  // 科目
    std::string date;     // 日期
    std::string time;     // 时间
    // The invigilators of the rooms named, where this sitting's are not the room's own.
    std::map<std::string, std::vector<std::string>> invigilators;
    // The rooms named that sit it; every room when not set.
    std::optional<std::set<std::string>> rooms;
    // The subjects of the rooms named, where their students sit fewer than `subject` names.
    std::map<std::string, std::string> subjects;
    // The grades that sit it; every grade when not set.
    std::optional<std::set<std::int64_t>> grades;

    // The invigilators of the room in this sitting.
    const std::vector<std::string>& InvigilatorsOf(const PackRoom& room) const;
    bool SatIn(const PackRoom& room) const;
    // Whether the class's students sit it.
    bool SatBy(const PackClass& entry) const;
    const std::string& SubjectOf(const PackRoom& room) const;
    // The room's students who sit it, in seat order; how many they are; the classes they come
    // from, in the room's order.
    std::vector<SeatedStudent> SeatOrderIn(const PackRoom& room) const;
    int StudentCountIn(const PackRoom& room) const;
    std::vector<const PackClass*> ClassesIn(const PackRoom& room) const;
};

// Reads the rooms 1 to the room count (a room without classes has none), each class's students
// in the room (those its ranges there cover) in store order. nullopt when the roster could not
// be read to its end.
std::optional<PackExam> ReadPackExam(const Exam& exam);

// The exam's sittings: one per session of its timetable, with the subjects its grades sit,
// its date and time, the rooms that sit it and the invigilators the schedule places there.
// Without a timetable (or a schedule that cannot be read), one sitting without subject, date
// or time, the room's own invigilators in it. Reads only.
std::vector<Sitting> ReadSittings(const Exam& exam);

}  // namespace quarnel
