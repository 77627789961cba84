// SPDX-License-Identifier: GPL-3.0-or-later
#include "exam/PrintChecks.h"

#include <algorithm>
#include <map>

namespace quarnel {
namespace {

constexpr std::size_t kNamesShown = 10;

std::string Named(const CheckedStudent& student) {
    const std::string named = student.classLabel + " " + student.name;
    return student.where.empty() ? named : named + "(" + student.where + ")";
}

std::string SessionName(int session) { return "第" + std::to_string(session) + "场"; }

// "甲,乙和丙": the names joined for a sentence.
std::string Listed(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? "和" : ",";
        text += names[i];
    }
    return text;
}

// Each value with the rooms that have it, in the order the values were first met.
class RoomsByValue {
  public:
    void Add(const std::string& value, const std::string& room) {
        if (value.empty()) return;
        auto [found, isNew] = rooms_.try_emplace(value);
        if (isNew) order_.push_back(value);
        if (found->second.empty() || found->second.back() != room) found->second.push_back(room);
    }
    template <typename Warn>
    void EachShared(Warn warn) const {
        for (const std::string& value : order_) {
            const std::vector<std::string>& rooms = rooms_.at(value);
            if (rooms.size() > 1) warn(value, rooms);
        }
    }

  private:
    std::vector<std::string> order_;
    std::map<std::string, std::vector<std::string>> rooms_;
};

// The duplicate 考号 and, withMissing, the students without one.
std::vector<std::string> Warnings(const std::vector<CheckedStudent>& students, bool withMissing) {
    std::vector<std::string> warnings;
    std::vector<std::string> numbers;  // the 考号 met, in order
    std::map<std::string, std::vector<std::size_t>> holders;
    std::vector<std::size_t> without;
    for (std::size_t i = 0; i < students.size(); ++i) {
        const std::string& number = students[i].examNumber;
        if (number.empty()) {
            without.push_back(i);
            continue;
        }
        std::vector<std::size_t>& holding = holders[number];
        if (holding.empty()) numbers.push_back(number);
        holding.push_back(i);
    }
    for (const std::string& number : numbers) {
        const std::vector<std::size_t>& holding = holders[number];
        if (holding.size() < 2) continue;
        std::string line = "考号" + number + "重复:";
        for (std::size_t k = 0; k < holding.size(); ++k) {
            line += (k == 0 ? " " : ", ") + Named(students[holding[k]]);
        }
        warnings.push_back(std::move(line));
    }
    if (withMissing && !without.empty()) {
        std::string line = std::to_string(without.size()) + "名学生没有考号:";
        for (std::size_t k = 0; k < without.size() && k < kNamesShown; ++k) {
            line += (k == 0 ? " " : ", ") + Named(students[without[k]]);
        }
        if (without.size() > kNamesShown) line += " 等";
        warnings.push_back(std::move(line));
    }
    return warnings;
}

}  // namespace

std::vector<std::string> StudentWarnings(const std::vector<CheckedStudent>& students) {
    return Warnings(students, true);
}

std::vector<std::string> DuplicateExamNumberWarnings(const std::vector<CheckedStudent>& students) {
    return Warnings(students, false);
}

std::vector<std::string> RoomWarnings(const std::vector<CheckedRoom>& rooms) {
    std::vector<std::string> warnings;
    RoomsByValue teachers;
    RoomsByValue locations;
    std::vector<std::string> withoutLocation;
    for (const CheckedRoom& room : rooms) {
        for (const std::string& teacher : room.invigilators) teachers.Add(teacher, room.name);
        locations.Add(room.location, room.name);
        if (room.location.empty()) withoutLocation.push_back(room.name);
    }
    teachers.EachShared([&](const std::string& teacher, const std::vector<std::string>& shared) {
        warnings.push_back("监考老师" + teacher + "同时监考" + Listed(shared));
    });
    locations.EachShared([&](const std::string& location, const std::vector<std::string>& shared) {
        warnings.push_back("考场地点" + location + "同时用于" + Listed(shared));
    });
    if (!withoutLocation.empty()) {
        std::string named;
        for (const std::string& room : withoutLocation) named += (named.empty() ? "" : ",") + room;
        warnings.push_back(named + "未设置考场地点");
    }
    return warnings;
}

std::vector<std::string> ScheduleWarnings(const CheckedSchedule& schedule) {
    std::vector<std::string> warnings;
    const auto has = [](const auto& values, const auto& value) {
        return std::find(values.begin(), values.end(), value) != values.end();
    };
    std::map<int, RoomsByValue> teachersBySession;
    std::vector<int> sessionOrder;
    for (const CheckedPlace& place : schedule.places) {
        if (!teachersBySession.contains(place.session)) sessionOrder.push_back(place.session);
        RoomsByValue& teachers = teachersBySession[place.session];
        for (const std::string& teacher : place.teachers) teachers.Add(teacher, place.room);
    }
    for (const int session : sessionOrder) {
        teachersBySession.at(session).EachShared(
            [&](const std::string& teacher, const std::vector<std::string>& rooms) {
                warnings.push_back(SessionName(session) + "监考老师" + teacher + "同时监考" +
                                   Listed(rooms));
            });
    }
    for (const CheckedPlace& place : schedule.places) {
        const std::string where = SessionName(place.session) + place.room + "的监考安排: ";
        if (!has(schedule.sessions, place.session)) {
            warnings.push_back(where + "考试场次表中已没有" + SessionName(place.session));
        }
        if (!has(schedule.rooms, place.room)) warnings.push_back(where + "该考场已没有学生");
        for (const std::string& teacher : place.teachers) {
            if (!has(schedule.teachers, teacher)) {
                warnings.push_back(where + "教师名单中已没有" + teacher);
            }
        }
    }
    return warnings;
}

std::string WarningsText(const std::vector<std::string>& warnings, const std::string& closing) {
    if (warnings.empty()) return {};
    std::string text = "请注意:";
    for (const std::string& warning : warnings) text += "\n" + warning;
    return text + "\n" + closing;
}

}  // namespace quarnel
