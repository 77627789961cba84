// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheets/RosterReadAhead.h"

#include <system_error>
#include <utility>

namespace quarnel {

RosterReadAhead::RosterReadAhead(const std::filesystem::path& database,
                                 std::vector<std::vector<RosterFilter>> groups,
                                 std::vector<RecordField> fields)
    : groups_(std::move(groups)), fields_(std::move(fields)), read_(groups_.size()) {
    connected_ = store_.Connect(database, ExamDatabase::Access::ReadOnly);
    // One read transaction for every query of the workbook: one snapshot of the roster, and the
    // file locked and checked for a hot journal once.
    reading_.emplace(store_);
    if (!connected_ || !RosterStore::UsableFromAnotherThread()) return;
    try {
        reader_ = std::jthread([this](const std::stop_token& stop) { ReadAll(stop); });
        alongside_ = true;
    } catch (const std::system_error&) {
        // Without a thread to be had, each group is read when it is taken.
    }
}

void RosterReadAhead::ReadAll(const std::stop_token& stop) {
    for (std::size_t group = 0; group < groups_.size(); ++group) {
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, stop, [&] { return group < wanted_ + kGroupsAhead; });
            if (stop.stop_requested()) return;
        }
        Answer answer = store_.ReadWhere(groups_[group], fields_);
        const std::scoped_lock lock(mutex_);
        read_[group] = std::move(answer);
        changed_.notify_all();
    }
}

RosterReadAhead::Answer RosterReadAhead::Take(std::size_t group) {
    if (!alongside_) return store_.ReadWhere(groups_[group], fields_);
    std::unique_lock lock(mutex_);
    if (group + 1 > wanted_) {
        wanted_ = group + 1;  // the reader may go on to kGroupsAhead beyond it
        changed_.notify_all();
    }
    changed_.wait(lock, [&] { return read_[group].has_value(); });
    Answer answer = std::move(*read_[group]);
    read_[group].reset();
    return answer;
}

}  // namespace quarnel
