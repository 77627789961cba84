// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exams of a program folder, and removing one: its folder is moved into the program folder's
// 已删除 folder, not deleted, so that a removal by mistake can be undone by moving it back.
#include <filesystem>
#include <string>
#include <vector>

#include "exam/Outcome.h"

namespace quarnel {

// The folder removed exams are moved into; never an exam itself.
inline constexpr const char* kRemovedExamsFolder = "已删除";

struct ExamSummary {
    std::string name;
    int students = 0;          // who sit the exam
    int withdrawn = 0;         // kept in the roster, but printed nowhere
    bool cutOffWrite = false;  // counted as the last commit left it, a write not done beside it
};

// Every folder directly in the program folder that holds an exam's roster or settings
// (mingce.mdb or set.ini), by name; reads only.
std::vector<ExamSummary> ListExams(const std::filesystem::path& programFolder);

// The students of one exam, as ListExams counts them; zero for an exam without a roster.
ExamSummary SummariseExam(const std::filesystem::path& programFolder, const std::string& name);

// The question the window asks before removing: it names the exam and its head count.
std::string RemoveExamQuestion(const ExamSummary& exam);

// Moves program folder/name into 已删除 (as 已删除/name, or name(2), name(3), ... when an earlier
// removal took that name) and forgets the exam in jilu.ini (its class list, and the last exam
// when it was this one), under a journal (ExamRemovalJournal.h) that a kill leaves for the next
// writer's start. Refused, with nothing changed, for a name that is no exam of the folder or when
// a file cannot be moved or written. "已删除考试X,文件夹已移到已删除/X" on success.
Outcome RemoveExam(const std::filesystem::path& programFolder, const std::string& name);

}  // namespace quarnel
