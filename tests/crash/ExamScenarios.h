// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exam operations the crash tests kill, each on an exam seeded for it: assigning the second
// range of a split class, clearing a room of two classes, setting a room's invigilators and
// location, importing into an exam with students and rooms, and writing both workbooks over
// earlier files. Shared by the child, which runs them, and the tests, which seed and check.
#include <filesystem>
#include <string_view>
#include <vector>

#include "exam/Outcome.h"

namespace quarnel {
class Exam;
}

namespace quarnel::crash {

struct ExamScenario {
    const char* name;
    // Writes the exam (and any file the operation reads or replaces) into an empty program folder.
    void (*seed)(const std::filesystem::path& programFolder);
    // The operation on the exam, opened as the program opens it.
    Outcome (*run)(Exam& exam);
    // The workbook the operation writes over, in the program folder; empty for none.
    const char* workbook;
    // Run again after it completed, it adds to the exam again (an import adds its rows again).
    bool adds;
    // Run again after it completed, it is refused (a range already set).
    bool refusedOnceDone;
    // It replaces whole files, so that some kill leaves a temporary file behind (the schedule
    // writes only the database).
    bool replacesFiles = true;
};

const std::vector<ExamScenario>& ExamScenarios();

// The exam most scenarios start from: three classes placed in three rooms (一(1)班 split over
// 第1考场 and 第2考场), every room with invigilators.
void SeedPlanned(const std::filesystem::path& programFolder);
// It, and a roster workbook of rows more students of 一(1)班 to 一(10)班 in the program folder.
void SeedWithRosterToImport(const std::filesystem::path& programFolder);
inline constexpr const char* kImportedRoster = "新名册.xls";
// nullptr for a name no scenario has.
const ExamScenario* FindExamScenario(std::string_view name);

}  // namespace quarnel::crash
