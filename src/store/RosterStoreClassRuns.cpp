// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/RosterStoreClassRuns.h"

#include <sqlite3.h>

#include <cmath>
#include <optional>

namespace quarnel {
namespace {

// The whole number a column's value equals as SQLite compares it with a bound integer: an
// integer, or a real of a whole value in range; nullopt for a text, a blob or NULL.
std::optional<std::int64_t> WholeNumber(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            return sqlite3_column_int64(statement, column);
        case SQLITE_FLOAT: {
            const double value = sqlite3_column_double(statement, column);
            // 2^63 itself is out of range; every double below it in magnitude converts exactly.
            constexpr double kLimit = 9223372036854775808.0;
            if (std::trunc(value) != value || value >= kLimit || value < -kLimit) return {};
            return static_cast<std::int64_t>(value);
        }
        default:
            return std::nullopt;
    }
}

}  // namespace

bool RosterStoreClassRuns::Read(sqlite3* db) {
    runs_.clear();
    counted_.emplace();
    // Each class's place in counted_, by its key.
    std::map<ClassKey, std::size_t> countAt;
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT rowid,年级,班号 FROM 基本情况 ORDER BY rowid", -1, &raw,
                           nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return false;
    }
    // The runs of the record before's class, when it had one: its run is the one extended.
    std::vector<Run>* open = nullptr;
    ClassKey openKey;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        const std::int64_t rowid = sqlite3_column_int64(raw, 0);
        const std::optional<std::int64_t> grade = WholeNumber(raw, 1);
        const std::optional<std::int64_t> classNumber = WholeNumber(raw, 2);
        if (sqlite3_column_type(raw, 1) != SQLITE_INTEGER ||
            sqlite3_column_type(raw, 2) != SQLITE_INTEGER) {
            counted_.reset();
        }
        if (!grade || !classNumber) {
            open = nullptr;
            continue;
        }
        const ClassKey key{*grade, *classNumber};
        if (open != nullptr && key == openKey) {
            open->back().last = rowid;
            if (counted_) ++(*counted_)[countAt[key]].second;
            continue;
        }
        if (counted_) {
            const auto [at, added] = countAt.try_emplace(key, counted_->size());
            if (added) counted_->push_back({key, 0});
            ++(*counted_)[at->second].second;
        }
        open = &runs_[key];
        openKey = key;
        open->push_back({rowid, rowid});
    }
    sqlite3_finalize(raw);
    if (rc != SQLITE_DONE) {
        runs_.clear();
        counted_.reset();
        return false;
    }
    return true;
}

std::span<const RosterStoreClassRuns::Run> RosterStoreClassRuns::RunsOf(const ClassKey& key) const {
    const auto found = runs_.find(key);
    if (found == runs_.end()) return {};
    return found->second;
}

}  // namespace quarnel
