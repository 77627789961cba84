// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The roster import: a filled-in roster workbook becomes the exam's roster records and class
// list. All or nothing: a row error or a failed write leaves the exam as it was.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/WholeFile.h"
#include "exam/Outcome.h"
#include "roster/StudentRowReading.h"

namespace quarnel {

class Exam;

// The first step, before the operator chooses the file: the exam's workspace and roster database
// are made when missing. Refused for an empty or unusable name and an unusable database.
[[nodiscard]] Outcome PrepareRosterImport(Exam& exam);

struct RosterImported {
    Outcome outcome;                    // "导入完毕!" or the refusal
    int studentCount = 0;               // records in the table afterwards
    bool countChanged = false;          // the roster status line shows studentCount anew
    std::vector<std::string> classes;   // the pending classes afterwards (when ok)
    std::vector<std::string> warnings;  // the roster's own faults (PrintChecks.h), when ok
    // A wrong header: the template written next to the program, for the operator to open.
    std::filesystem::path templateToOpen;
    // The names of the file did not tell its header or its class: the operator may choose them.
    bool columnsToChoose = false;
};

// The student rows of a roster file, read before anything is written.
struct RosterRowsRead {
    // Refused for a file that cannot be read, a header not found and a row error, with the
    // message the import shows; nothing is written but, for a header not found, the template.
    Outcome outcome;
    RowsRead rows;
    std::filesystem::path templateToOpen;  // as RosterImported's
    bool columnsToChoose = false;          // as RosterImported's
    bool headerRead = false;               // the file was read and its header found
};
RosterRowsRead ReadRosterRows(const Exam& exam, const std::filesystem::path& file,
                              const RosterImportChoices& choices = {});

// The roster's own faults as warnings naming the rows: one 考号 given to two students. (Students
// without 考号 are warned of before printing: the numbers may be made after the import.)
std::vector<std::string> RosterRowWarnings(const std::vector<RosterRecord>& records);

// What a roster write (an import, an update) changes besides the records, kept as it was to be
// put back: jilu.ini, set.ini and, for an exam the import makes, that its folder and database
// were not there. nullopt when a file cannot be read.
struct RosterWriteBefore {
    FileContent jilu;
    FileContent settings;
    std::vector<std::filesystem::path> rosters;  // ImportedRosters
    bool folderExisted = false;
    bool databaseExisted = false;
};
std::optional<RosterWriteBefore> CaptureBeforeRosterWrite(const Exam& exam);
// Puts back what the write changed; false when a file could not be put back.
[[nodiscard]] bool PutBackRosterWrite(Exam& exam, const RosterWriteBefore& before);

// Reads the roster and appends one record per student row: the template's first sheet as it
// always was, or a school's own list (any column order, title rows, classes such as 高一(3)班,
// several sheets; a .csv too) with what the operator chose where its names do not tell. The
// message after 导入完毕! lists the notes, one a line.
RosterImported ImportRoster(Exam& exam, const std::filesystem::path& file,
                            const RosterImportChoices& choices = {});

}  // namespace quarnel
