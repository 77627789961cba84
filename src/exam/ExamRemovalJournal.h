// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The journal of an exam's removal: the removal is three steps (the journal written, the exam's
// folder moved into 已删除, the exam forgotten in jilu.ini), and a kill between them leaves the
// journal, from which the next writer's start completes the removal or finds it not begun.
#include <filesystem>
#include <optional>
#include <string>

#include "base/WriteResult.h"

namespace quarnel {

struct RemovalJournal {
    std::string exam;    // the exam's name, its section in jilu.ini
    std::string folder;  // its folder's name in the program folder
    std::string place;   // the folder's name in 已删除 once moved
};

// The journal's file in the program folder.
std::filesystem::path RemovalJournalFile(const std::filesystem::path& programFolder);

[[nodiscard]] bool WriteRemovalJournal(const std::filesystem::path& programFolder,
                                       const RemovalJournal& journal);
// nullopt when there is none (or it is not one this program wrote).
std::optional<RemovalJournal> ReadRemovalJournal(const std::filesystem::path& programFolder);
// False when a journal is there and cannot be removed.
[[nodiscard]] bool RemoveRemovalJournal(const std::filesystem::path& programFolder);

// Forgets the exam in jilu.ini: its section, and the last exam when it was this one. Failed,
// with the cause, when jilu.ini cannot be written (it is then as it was).
WriteResult ForgetRemovedExam(const std::filesystem::path& programFolder, const std::string& exam);

// Only for a writer holding the program folder's lock, before anything else: a removal whose
// folder was moved is completed (the exam forgotten), one whose folder is still in place was not
// begun; the journal is then removed. Nothing happens without a journal.
void CompleteInterruptedRemoval(const std::filesystem::path& programFolder);

}  // namespace quarnel
