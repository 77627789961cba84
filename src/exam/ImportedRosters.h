#pragma once
// The roster workbooks an exam was imported from, kept in the exam's folder (导入的名册.txt, one
// absolute path a line), so that nothing the program saves ever replaces one of them.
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

// Whether file exists and is one of the remembered rosters (the same file, by whatever path).
bool IsImportedRoster(const Exam& exam, const std::filesystem::path& file);

}  // namespace quarnel
