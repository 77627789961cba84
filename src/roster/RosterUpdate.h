// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Importing a corrected roster into an exam that has students: the rows are matched to the
// stored students (RosterUpdatePlan.h) and, once the operator has seen what changes, the changes
// are written in one transaction. Placed students keep their rooms and desks; new students wait
// at the end of their classes for a room; missing ones are withdrawn, not deleted; what the
// office did by hand since the last roster stays.
#include <filesystem>
#include <string>
#include <vector>

#include "exam/Outcome.h"
#include "roster/RosterImport.h"
#include "roster/RosterUpdatePlan.h"

namespace quarnel {

class Exam;

// How an import treats an exam that already has students.
enum class ImportMode { Append, Update };

struct RosterUpdatePreview {
    // Refused for what the import refuses (a workbook that cannot be read, a wrong header, a row
    // error) and for a class the exam holds under another label; nothing is written.
    Outcome outcome;
    RosterUpdatePlan plan;
    std::vector<std::string> warnings;     // the new roster's own faults (PrintChecks.h)
    std::filesystem::path templateToOpen;  // a wrong header: the template written for the operator
    bool columnsToChoose = false;          // as RosterImported's
};

// Reads the new roster (with what the operator chose of its columns, as the import does) and
// plans the update; writes nothing (but the template for a wrong header, as the import does).
RosterUpdatePreview PreviewRosterUpdate(Exam& exam, const std::filesystem::path& file,
                                        const RosterImportChoices& choices = {});

// How many students of each kind the window's questions name.
constexpr std::size_t kStudentsShown = 20;

// The window's question before an import into an exam with students: 更新名册, 追加 or 取消.
std::string ImportModeQuestion(int students);

// The question asked before writing: the preview text, the new roster's warnings and
// 确定要更新名册吗?
std::string UpdateQuestion(const RosterUpdatePlan& plan, const std::vector<std::string>& warnings);

// Writes the plan: the changed fields, the withdrawn and restored statuses, the new students and
// the notes kept beside the roster in one transaction, the new classes into 班级组成, and classes
// with new students become pending again. roster is the file the plan was read from, remembered
// with the exam's rosters (empty for a change by hand). "名册更新完毕!" with the counts; refused,
// with the exam as it was, when a write fails.
RosterImported ApplyRosterUpdate(Exam& exam, const RosterUpdatePlan& plan,
                                 const std::filesystem::path& roster);

}  // namespace quarnel
