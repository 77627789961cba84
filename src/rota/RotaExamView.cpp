// SPDX-License-Identifier: GPL-3.0-or-later
#include "rota/RotaExamView.h"

#include <algorithm>

#include "exam/ClassLists.h"
#include "exam/Exam.h"
#include "exam/ExamTexts.h"

namespace quarnel {
namespace {

// Gathers what the schedule needs of the exam: roster, classes, grades and occupied rooms. The
// room count and the locations come from one snapshot of the settings, while the classes of a room
// are asked of the exam, and a room without classes is left out.
std::vector<std::int64_t> GradesOf(const std::vector<std::string>& classes) {
    std::vector<std::int64_t> grades;
    for (const GradeName& grade : NamedGradesOf(classes)) grades.push_back(grade.number);
    return grades;
}

}  // namespace

RotaExamView ReadRotaExamView(const Exam& exam) {
    RotaExamView view;
    view.hasRoster = exam.HasRoster();
    view.classes = exam.Classes();
    view.grades = NamedGradesOf(view.classes);
    const SettingsFile::Snapshot settings = exam.Settings();
    for (const std::string& name : Exam::RoomNames(Exam::RoomCountOf(settings))) {
        std::vector<std::string> classes = RoomClasses(exam, name);
        if (classes.empty()) continue;
        RotaRoom room;
        room.name = name;
        room.location = settings.Read(exam::kLocations, name);
        // Has to run before the next line moves classes away.
        room.grades = GradesOf(classes);
        room.classes = std::move(classes);
        view.rooms.push_back(std::move(room));
    }
    return view;
}

}  // namespace quarnel
