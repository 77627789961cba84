#pragma once
// The roster import: a filled-in roster workbook becomes the exam's roster records and class
// list. All or nothing: a row error or a failed write leaves the exam as it was.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/WholeFile.h"
#include "exam/Outcome.h"
#include "exam/RosterRowCleaning.h"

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
};

// One student row of a roster workbook, cleaned.
struct RosterRow {
    int row = 0;  // the workbook's row number
    RosterRecord record;
};

struct RosterRowsRead {
    // Refused for a workbook that cannot be opened, a wrong header or a row error, with the
    // message the import shows; nothing is written but, for a wrong header, the template.
    Outcome outcome;
    std::vector<RosterRow> rows;           // the student rows, in workbook order
    std::vector<std::string> composition;  // the rows' classes, in the order first met
    std::filesystem::path templateToOpen;  // as RosterImported's
    bool headerRead = false;               // the workbook opened and its header is right
};

// Reads the workbook's first sheet: the header, then the student rows up to the first wholly
// blank row. Writes nothing but the template for a wrong header.
RosterRowsRead ReadRosterRows(const Exam& exam, const std::filesystem::path& file);

// The roster's own faults as warnings naming the rows: one 考号 twice, students without 考号.
std::vector<std::string> RosterRowWarnings(const std::vector<RosterRow>& rows);

// What a roster write (an import, an update) changes besides the records, kept as it was to be
// put back: jilu.ini, set.ini and, for an exam the import makes, that its folder and database
// were not there. nullopt when a file cannot be read.
struct RosterWriteBefore {
    FileContent jilu;
    FileContent settings;
    bool folderExisted = false;
    bool databaseExisted = false;
};
std::optional<RosterWriteBefore> CaptureBeforeRosterWrite(const Exam& exam);
// Puts back what the write changed; false when a file could not be put back.
[[nodiscard]] bool PutBackRosterWrite(Exam& exam, const RosterWriteBefore& before);

// Reads the workbook's first sheet and appends one record per student row.
RosterImported ImportRoster(Exam& exam, const std::filesystem::path& file);

}  // namespace quarnel
