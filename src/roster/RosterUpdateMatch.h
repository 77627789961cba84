// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which stored student each row of a corrected roster is, in the order of the evidence:
//   1. 考号, where row and student both have one (in the whole school);
//   2. 学号, the same;
//   3. 姓名 in the row's class, a name twice in one class matched in order;
//   4. 姓名 in the school, when exactly one row and one sitting student of another class still
//      unmatched have it: he changed class;
//   5. place in the class: the rows still unmatched between two matched neighbours are the
//      students the last roster had between them, when there are as many of each and no 考号
//      or 学号 tells them apart (a renamed student is an edit, not a withdrawal and a new one).
// Where a row could be several students, 1 and 2 take one of its own class first, then one who
// sits the exam, then the first by position.
#include <cstddef>
#include <optional>
#include <vector>

#include "roster/RosterUpdatePlan.h"

namespace quarnel {

// A stored student: his class (index into the stored classes) and his index in it.
struct StoredAt {
    std::size_t classIndex = 0;
    std::size_t index = 0;
};

// Whether the last roster had the student: one who sits without being added or taken back by
// hand, or one withdrawn by hand.
bool WasOnLastRoster(const StoredStudent& student);
// Added or taken back by hand, and sitting.
bool SitsByHand(const StoredStudent& student);
// Withdrawn by hand, and withdrawn.
bool WithdrawnByHand(const StoredStudent& student);

// rowClass[i] is the class of incoming[i]: an index into stored, or beyond it for a class the
// exam lacks. The result holds, for each row, the student it is matched to (each at most once).
std::vector<std::optional<StoredAt>> MatchRosterRows(const std::vector<StoredClass>& stored,
                                                     const std::vector<IncomingStudent>& incoming,
                                                     const std::vector<std::size_t>& rowClass);

}  // namespace quarnel
