// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the roster held when a writer last read it, kept in the roster's own file so that a command
// need not read every student to know it: every class with its head count, in the order of its
// first record, and for each class whose students' rooms a writer checked, the allocation text
// (set.ini's 考场分配 value) those rooms follow.
//
// Triggers on 基本情况 drop the summary at any insert, delete or change of a student's class or
// room, whoever makes it (an older release, another program): a summary that is there is true.
// The writers that put rooms in line write it again inside their own transaction.
#include <optional>
#include <string>
#include <vector>

#include "store/ExamDatabase.h"
#include "store/RosterStore.h"

namespace quarnel {

namespace roster_summary {

// The summary when the file holds a sound one (its tables and triggers as written here, its
// mark set); nullopt otherwise. Reads only.
std::optional<std::vector<ClassSummary>> Read(const ExamDatabase& database);

// Makes the summary's tables, empty and without their triggers (no summary yet): made with the
// roster's own table, their pages sit at the file's start.
[[nodiscard]] bool MakeTables(const ExamDatabase& database);

// Replaces the summary, making its tables and triggers where missing; inside the caller's
// transaction, so that it commits or rolls back with the writes it describes.
[[nodiscard]] bool Write(const ExamDatabase& database, const std::vector<ClassSummary>& summary);

}  // namespace roster_summary
}  // namespace quarnel
