// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a write to disk went: written, or failed with the errno of the call that failed, kept from
// the system call to the message the operator reads, so that no caller guesses the cause.
#include <string_view>

namespace quarnel {

struct [[nodiscard]] WriteResult {
    bool written = true;
    int error = 0;  // errno of the failed call; 0 when written or when no system call failed

    static WriteResult Written() { return {true, 0}; }
    static WriteResult Failed(int error) { return {false, error}; }
    // Converts to whether the bytes were written, for callers that pass only that on.
    operator bool() const { return written; }
};

// What the operator is told of a failed write's cause: "磁盘已满" when the disk (or the
// process's share of it) is full, "文件只读" when the file, its folder or the file system refuses
// writing; empty for any other cause, whose messages stay as they are.
std::string_view WriteCauseText(const WriteResult& result);

}  // namespace quarnel
