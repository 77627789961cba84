// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program folder as a start finds it: what runs killed mid-write left behind.
#include <filesystem>

namespace quarnel {

// Removes the temporary files of whole-file replacements cut short (ReplaceWholeFile's
// ".<name>.tmp-<pid>-<n>") from the program folder and from every exam workspace directly inside
// it; no other file is touched. Only while no other copy of the program works on the folder,
// whose writes in progress have such files too.
void RemoveLeftoverTemporaryFiles(const std::filesystem::path& programFolder);

// What runs killed mid-way left behind, put right by a writer holding the lock before it does
// anything else: the temporary files removed and an exam's removal that was cut short completed
// (or found not begun).
void RecoverKilledRuns(const std::filesystem::path& programFolder);

}  // namespace quarnel
