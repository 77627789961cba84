// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The roster workbooks an exam was imported from, kept in the exam's folder (导入的名册.txt, one
// absolute path a line), so that nothing the program saves ever replaces one of them.
//
// An import records its roster in two steps around its commit: before it, a pending record
// (beside the list, with the roster's record count before and after the import); after it, the
// roster moved into the list. A kill between them leaves the pending record, which the next
// writer settles by the count: the rows are in (the roster joins the list) or not (it is
// dropped). So the list never names a roster whose rows were never added, and a roster being
// imported is guarded from being saved over all along.
#include <filesystem>
#include <vector>

namespace quarnel {

class Exam;

// The remembered rosters, in the order first imported; none for an exam without a workspace.
std::vector<std::filesystem::path> ImportedRosters(const Exam& exam);

// Adds roster (made absolute) to the list when it is not in it yet. False, with the list as it
// was, when the list cannot be written.
[[nodiscard]] bool RememberImportedRoster(const Exam& exam, const std::filesystem::path& roster);

// Puts back the list ImportedRosters gave earlier (an import that failed after remembering its
// roster); no list at all when earlier is empty. False when it cannot be written.
[[nodiscard]] bool RestoreImportedRosters(const Exam& exam,
                                          const std::vector<std::filesystem::path>& earlier);

// The pending record of an import about to commit: roster (made absolute), and the roster's
// record count before the import and after it; none for a roster listed already. False when it
// cannot be written (or the path cannot be made absolute): the import must then not commit.
[[nodiscard]] bool BeginRosterImportRecord(const Exam& exam, const std::filesystem::path& roster,
                                           int recordsBefore, int recordsAfter);
// After the commit: the pending roster joins the list. A failure leaves the pending record for
// the next writer to settle; the roster stays guarded meanwhile.
void CompleteRosterImportRecord(const Exam& exam);
// After an import that did not commit: the pending record is dropped. False when it stays.
[[nodiscard]] bool AbandonRosterImportRecord(const Exam& exam);
// Only for a writer holding the program folder's lock, before it changes the exam: a pending
// record a killed import left is completed when the roster holds the records it was to add, and
// dropped when it holds those it had before. A roster that cannot be counted keeps it.
void SettleRosterImportRecord(Exam& exam);

// Whether file exists and is one of the remembered rosters, or the roster of a pending record
// (the same file, by whatever path).
bool IsImportedRoster(const Exam& exam, const std::filesystem::path& file);

}  // namespace quarnel
