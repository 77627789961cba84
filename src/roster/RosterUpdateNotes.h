// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The students of an exam as an update or a change by hand sees them: the roster's fields and
// status with what is kept beside the roster (store/StudentNotes.h), and the 学号 of newly
// imported students to keep there.
#include <optional>
#include <string>
#include <vector>

#include "roster/RosterUpdatePlan.h"
#include "roster/RowToRecord.h"
#include "store/RosterStore.h"

namespace quarnel {

class Exam;

// The classes with these labels, in that order, each student with his 学号 and his change by
// hand; nullopt when what is kept beside the roster cannot be read (a hand change would be lost).
std::optional<std::vector<StoredClass>> ReadStoredStudents(Exam& exam,
                                                           const std::vector<std::string>& labels);

// The notes of the records an import appends, for those with a 学号: each record's position
// counted after the students its class has already (headCounts, the roster's classes before).
std::vector<StudentNote> StudentIdNotes(const std::vector<RosterClass>& headCounts,
                                        const std::vector<RosterRecord>& records);

}  // namespace quarnel
