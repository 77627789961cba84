// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The invigilation schedule's data as the exam keeps it: the timetable's sessions, the teacher
// list, the places of the schedule and the choices of the last automatic assignment.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quarnel {

struct TimetableSession {
    int number = 0;
    std::string date;      // YYYY-MM-DD
    int startMinutes = 0;  // minutes after midnight
    int endMinutes = 0;
    std::map<std::int64_t, std::string> subjects;  // grade -> subject; a grade absent sits nothing
    bool operator==(const TimetableSession&) const = default;
};

struct Teacher {
    std::string name;
    std::vector<std::string> subjects;  // the teacher's own subjects
    std::vector<std::string> classes;   // class labels the teacher teaches
    std::vector<std::string> excludedSubjects;
    std::vector<int> excludedSessions;
    std::optional<int> cap;  // the most sessions; none when absent
    bool operator==(const Teacher&) const = default;
};

// The invigilators of one room in one session.
struct RotaPlace {
    int session = 0;
    std::string room;  // 第n考场
    std::vector<std::string> names;
    bool locked = false;              // kept by the automatic assignment
    bool handSet = false;             // set by hand
    std::vector<std::string> forced;  // names set although a rule forbade them
    bool operator==(const RotaPlace&) const = default;
};

struct RotaOptions {
    int perRoom = 2;
    bool classRule = true;    // 本班回避
    bool subjectRule = true;  // 本学科回避
    bool operator==(const RotaOptions&) const = default;
};

struct RotaRecords {
    std::vector<TimetableSession> sessions;  // by number
    std::vector<Teacher> teachers;           // in list order
    std::vector<RotaPlace> places;           // by session, then room as stored
    RotaOptions options;
    bool hasUndo = false;  // the places before the last automatic assignment are kept
};

}  // namespace quarnel
