#pragma once
// The students of a workbook's sheets, read ahead on a thread of their own: while the sheets of
// one group of filters are written, the next groups are read, so that reading the roster and
// writing the sheets overlap instead of adding up.
//
// Until it is destroyed the reader alone uses the store: the sheets' writer must not touch it.
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "store/RosterStore.h"

namespace quarnel {

class RosterReadAhead {
  public:
    using Answer = std::vector<std::vector<RosterStore::RecordTexts>>;  // as ReadWhere gives it

    // Reads the groups one after the other, each with RosterStore::ReadWhere.
    RosterReadAhead(RosterStore& store, std::vector<std::vector<RosterFilter>> groups,
                    std::vector<std::string_view> fields);
    RosterReadAhead(const RosterReadAhead&) = delete;
    RosterReadAhead& operator=(const RosterReadAhead&) = delete;

    // ReadWhere's answer for group `group`, waiting for it when it is not read yet. Each group
    // can be taken once.
    Answer Take(std::size_t group);

  private:
    void ReadAll(const std::stop_token& stop);

    RosterStore& store_;
    const std::vector<std::vector<RosterFilter>> groups_;
    const std::vector<std::string_view> fields_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::vector<std::optional<Answer>> read_;
    bool alongside_ = false;  // the reader runs; else Take reads each group itself
    // Last: it starts once everything above exists, and its destruction, first, stops the
    // reading ahead and waits for it.
    std::jthread reader_;
};

}  // namespace quarnel
