// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the crash child under ptrace and kills it with SIGKILL just before its n-th system call
// that can change what is on disk (the child marks them, child/StateChangeStops.h). Between two
// such calls nothing on disk changes, so killing before each of them in turn reaches every state
// a killed process can leave behind.
#include <string>
#include <vector>

namespace quarnel::crash {

struct ChildRun {
    int stateChanges = 0;  // calls counted, the one it was killed before included
    bool killed = false;   // killed by us, before call number killBefore
    int exitCode = -1;     // when it ended by itself; -1 when a signal ended it
};

// Runs the crash child with these arguments; killBefore 0 lets it run to the end.
ChildRun RunChild(const std::vector<std::string>& arguments, int killBefore);

// Which calls to kill before, for a run of total calls and at most wanted kill points: every
// one when they are few; else the first and last four (files created; the final rename, commit
// or journal removal) and the rest spread evenly between.
std::vector<int> KillPoints(int total, int wanted);

}  // namespace quarnel::crash
