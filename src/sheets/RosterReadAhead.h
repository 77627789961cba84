// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The students of a workbook's sheets, read ahead on a thread of their own: while the sheets of
// one group of filters are written, the next groups are read, so that reading the roster and
// writing the sheets overlap instead of adding up. The reader keeps at most kGroupsAhead groups
// beyond the furthest one taken: reading runs well ahead of writing, and unbounded it would
// hold a large school's whole roster at once beside the workbook.
//
// The reader has a connection of its own to the roster file, read in one read transaction, so
// nothing else can use it while the thread runs and the exam's own connection stays free.
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "store/RosterStore.h"

namespace quarnel {

class RosterReadAhead {
  public:
    static constexpr std::size_t kGroupsAhead = 32;
    using Answer = std::vector<std::vector<RosterStore::RecordTexts>>;  // as ReadWhere gives it

    // Reads the groups one after the other from the database file, each with
    // RosterStore::ReadWhere.
    RosterReadAhead(const std::filesystem::path& database,
                    std::vector<std::vector<RosterFilter>> groups, std::vector<RecordField> fields);
    RosterReadAhead(const RosterReadAhead&) = delete;
    RosterReadAhead& operator=(const RosterReadAhead&) = delete;

    // ReadWhere's answer for group `group`, waiting for it when it is not read yet. Each group
    // can be taken once.
    Answer Take(std::size_t group);
    // Whether the file could not be opened or a read failed: the answers taken so far are not
    // the whole roster. Meaningful once every group is taken.
    bool Failed() const { return !connected_ || store_.ReadFailed(); }

  private:
    void ReadAll(const std::stop_token& stop);

    RosterStore store_;
    bool connected_ = false;
    std::optional<RosterStore::ReadScope> reading_;
    const std::vector<std::vector<RosterFilter>> groups_;
    const std::vector<RecordField> fields_;
    std::mutex mutex_;
    std::condition_variable_any changed_;  // a group read, or one taken
    std::vector<std::optional<Answer>> read_;
    std::size_t wanted_ = 0;  // one past the furthest group taken or waited for
    bool alongside_ = false;  // the reader runs; else Take reads each group itself
    // Last: it starts once everything above exists, and its destruction, first, stops the
    // reading ahead and waits for it.
    std::jthread reader_;
};

}  // namespace quarnel
