// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mistakes that print wrong, found before anything is printed: two students with one 考号,
// students without 考号, one teacher invigilating two rooms, one location given to two rooms,
// rooms without a location. They are warnings: the operator reads them and may go on.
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

// The warnings as one text for a message box, with a closing line; empty for none.
std::string WarningsText(const std::vector<std::string>& warnings, const std::string& closing);

}  // namespace quarnel
