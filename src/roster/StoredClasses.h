// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The students of an exam's classes as the roster holds them, in position order, withdrawn ones
// marked: what the roster update matches against and what the checks look at.
#include <string>
#include <string_view>
#include <vector>

#include "roster/RosterUpdatePlan.h"

namespace quarnel {

class Exam;

// One query per class; a label that selects nothing gives a class without students.
std::vector<StoredClass> ReadStoredClasses(Exam& exam, const std::vector<std::string>& labels);

// A student whose record holds a given 考号, with the texts of its 年级 and 班号.
struct ExamNumberHolder {
    std::string grade;
    std::string classNumber;
    std::string name;
    bool withdrawn = false;
};
// Every student holding exactly this 考号, in roster order: only their records are read, so a
// check of one number costs no read of every class.
std::vector<ExamNumberHolder> ReadExamNumberHolders(Exam& exam, std::string_view examNumber);

}  // namespace quarnel
