#pragma once
// The students of an exam's classes as the roster holds them, in position order, withdrawn ones
// marked: what the roster update matches against and what the checks look at.
#include <string>
#include <vector>

#include "exam/RosterUpdatePlan.h"

namespace quarnel {

class Exam;

// One query per class; a label that selects nothing gives a class without students.
std::vector<StoredClass> ReadStoredClasses(Exam& exam, const std::vector<std::string>& labels);

}  // namespace quarnel
