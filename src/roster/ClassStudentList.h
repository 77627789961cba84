// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The students of one class as 名册管理 and `student list` show them: each at his position in the
// class (what adding, editing, withdrawing and taking back name), beside the 序号 the roster
// export gives him, with his fields, whether he sits the exam and his room.
#include <string>
#include <string_view>
#include <vector>

#include "exam/Outcome.h"
#include "roster/RosterUpdatePlan.h"

namespace quarnel {

class Exam;

struct ListedStudent {
    int position = 0;  // in the class, from 1, withdrawn students counted
    // The roster export's 序号: who sit the exam numbered from 1 in position order; 0 for a
    // withdrawn student, whom the export lists unnumbered after them.
    int exportNumber = 0;
    StudentFields fields;
    bool withdrawn = false;
    std::string room;  // as the class's ranges place him; empty when none does
};

struct ClassStudentList {
    Outcome outcome;
    std::vector<ListedStudent> students;  // in position order
};

// Refused, reading nothing more: an unusable name, an exam that cannot be read, an exam without
// roster, a class the exam does not have.
ClassStudentList ListClassStudents(Exam& exam, std::string_view classLabel);

}  // namespace quarnel
