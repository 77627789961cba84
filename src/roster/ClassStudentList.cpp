// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/ClassStudentList.h"

#include <algorithm>

#include "exam/AllocationList.h"
#include "exam/Exam.h"
#include "exam/ExamTexts.h"
#include "roster/StoredClasses.h"

namespace quarnel {

ClassStudentList ListClassStudents(Exam& exam, std::string_view classLabel) {
    ClassStudentList list;
    if (Outcome name = exam.CheckName(); !name.ok) {
        list.outcome = std::move(name);
        return list;
    }
    if (Outcome readable = exam.CheckReadable(false); !readable.ok) {
        list.outcome = std::move(readable);
        return list;
    }
    if (!exam.HasRoster()) {
        list.outcome = Outcome::Refused(exam::kNoRoster);
        return list;
    }
    const std::vector<std::string>& classes = exam.Classes();
    if (std::find(classes.begin(), classes.end(), classLabel) == classes.end()) {
        list.outcome = Outcome::Refused("本次考试没有班级" + std::string(classLabel) + "!");
        return list;
    }
    const std::string label(classLabel);
    const std::vector<StoredStudent> stored = ReadStoredClasses(exam, {label}).front().students;
    const std::vector<std::string> rooms =
        RoomsOfPositions(AllocationEntries(exam.Settings().Read(exam::kAllocations, label)),
                         static_cast<int>(stored.size()));
    int sitting = 0;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const StoredStudent& s = stored[i];
        list.students.push_back({static_cast<int>(i) + 1, s.withdrawn ? 0 : ++sitting, s.fields,
                                 s.withdrawn, rooms[i]});
    }
    list.outcome = Outcome::Done();
    return list;
}

}  // namespace quarnel
