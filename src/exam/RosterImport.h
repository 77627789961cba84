#pragma once
// The roster import: a filled-in roster workbook becomes the exam's roster records and class
// list. All or nothing: a row error or a failed write leaves the exam as it was.
#include <filesystem>
#include <string>
#include <vector>

#include "exam/Outcome.h"
#include "exam/RosterRows.h"

namespace quarnel {

class Exam;

// The first step, before the operator chooses the file: the exam's workspace and roster database
// are made when missing. Refused for an empty or unusable name and an unusable database.
Outcome PrepareRosterImport(Exam& exam);

struct RosterImported {
    Outcome outcome;                   // "导入完毕!" or the refusal
    int studentCount = 0;              // records in the table afterwards
    bool countChanged = false;         // the roster status line shows studentCount anew
    std::vector<std::string> classes;  // the pending classes afterwards (when ok)
    // A wrong header: the template written next to the program, for the operator to open.
    std::filesystem::path templateToOpen;
    // The names of the file did not tell its header or its class: the operator may choose them.
    bool columnsToChoose = false;
};

// Reads the roster and appends one record per student row: the template's first sheet as it
// always was, or a school's own list (any column order, title rows, classes such as 高一(3)班,
// several sheets; a .csv too) with what the operator chose where its names do not tell. The
// message after 导入完毕! lists the notes, one a line.
RosterImported ImportRoster(Exam& exam, const std::filesystem::path& file,
                            const RosterImportChoices& choices = {});

}  // namespace quarnel
