// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An exam as its plan says it is: set.ini's ranges (考场分配) decide the room of every student,
// and the lists (考场设置, 已编排班级, 已经设置, jilu.ini's 班级组成) follow from the ranges and
// the roster. Reading an exam reads it through this view, so that an exam a crash left out of line
// reads as the repaired files would; only a writer holding the folder lock writes the repairs
// (BringExamInLine).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "store/SettingsFile.h"
#include "store/SettingsSnapshot.h"

namespace quarnel {

struct ExamPlan {
    // set.ini with the repairs applied in memory.
    SettingsFile::Snapshot settings;
    // The classes the roster holds, as 班级组成 lists them (stored order, then any it lacks).
    std::vector<std::string> classes;
    // The head count of each class by (年级, 班号).
    std::map<std::pair<std::int64_t, std::int64_t>, int> headCounts;
    int studentCount = 0;

    // What bringing the files in line writes: a new 班级组成 when it differs, and set.ini's keys.
    std::optional<std::string> composition;
    SettingsFile::Changes settingsChanges;

    // The damage found while reading, as the operator is told it; empty when none.
    std::string damage;
};

}  // namespace quarnel
