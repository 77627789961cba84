// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Students deleted or added behind the plan (by another program, or by hand without the plan
// following): the ranges of a class were made for its head count then. Ranges that reach past
// the class's last student mean students were deleted, and every later student now stands at
// the position of the one before him, so bringing the rooms in line would move students at the
// range boundaries into other rooms. A class the settings list as placed that has more students
// than its ranges cover has students added who have no room.
#include <string>
#include <string_view>
#include <vector>

#include "exam/Outcome.h"

namespace quarnel {

class Exam;

struct ClassBehindPlan {
    std::string label;
    int planned = 0;  // the students the ranges were made for
    int rows = 0;     // the students the roster holds now
    bool operator==(const ClassBehindPlan&) const = default;
};

// The classes of the exam's plan whose roster no longer matches their ranges, in class order.
std::vector<ClassBehindPlan> ClassesBehindPlan(const Exam& exam);

// 一(1)班的考场分配按6人编排,名册中现在只有5人: 有学生在编排之后被删除
std::string BehindPlanText(const ClassBehindPlan& behind);

// Refuses a writer that would move students of classes with students deleted into other rooms,
// naming each class with its counts; done when bringing the exam in line moves none of them (or
// the roster cannot be read, which CheckReadable names).
[[nodiscard]] Outcome CheckNoneReseated(Exam& exam);
// Whether a refusal's message is that one: the operator may confirm it.
bool IsReseatRefusal(std::string_view message);

}  // namespace quarnel
