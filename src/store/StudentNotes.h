// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the roster table does not hold of a student, kept beside it in the same file (table
// 学生附加信息): the 学号 a school's list gave him, and a change the office made by hand since
// the last roster (added, taken back or withdrawn), so that the next roster does not undo it.
// A student is named by his class and his position in it, as the ranges of the plan name him.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "store/ExamDatabase.h"

namespace quarnel {

// A change made by hand that the last roster does not show.
enum class HandChange {
    None,
    Added,      // added by hand: sits, though the last roster does not have him
    Restored,   // taken back by hand: sits, though the last roster does not have him
    Withdrawn,  // withdrawn by hand: sits out, though the last roster has him
};

struct StudentNote {
    std::int64_t grade = 0;
    std::int64_t classNumber = 0;
    int position = 0;  // in the class, from 1
    std::string studentId;
    HandChange hand = HandChange::None;
    friend bool operator==(const StudentNote&, const StudentNote&) = default;
};

namespace student_notes {

// Every note, in no particular order; none for a file without the table (an exam made by an
// earlier release). nullopt when the table cannot be read. Reads only.
std::optional<std::vector<StudentNote>> Read(const ExamDatabase& database);

// Replaces the notes of the students named (a note without 学号 and change is removed), making
// the table where missing; inside the caller's transaction.
[[nodiscard]] bool Write(const ExamDatabase& database, std::span<const StudentNote> notes);

}  // namespace student_notes
}  // namespace quarnel
