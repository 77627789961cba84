// SPDX-License-Identifier: GPL-3.0-or-later
#include "rota/RotaGrades.h"

#include <algorithm>

#include "exam/ClassLabel.h"

namespace quarnel {

// The first label that yields a grade number fixes that grade's name, so label order decides both
// the order and the wording of the list, which NameOfGrade then searches by number.
std::vector<GradeName> NamedGradesOf(const std::vector<std::string>& classes) {
    std::vector<GradeName> grades;
    for (const std::string& label : classes) {
        const RosterFilter condition = ClassCondition(label);
        if (condition.matchesNothing) continue;
        if (std::none_of(grades.begin(), grades.end(),
                         [&](const GradeName& g) { return g.number == condition.grade; })) {
            // A label without a plain "(" makes find return npos, so its whole text becomes the
            // name.
            grades.push_back({condition.grade, label.substr(0, label.find('('))});
        }
    }
    return grades;
}

std::string NameOfGrade(const std::vector<GradeName>& grades, std::int64_t number) {
    for (const GradeName& grade : grades) {
        if (grade.number == number) return grade.name;
    }
    return GradeNumeral(number);
}

}  // namespace quarnel
