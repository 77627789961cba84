// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/RosterUpdateNotes.h"

#include <map>
#include <utility>

#include "exam/Exam.h"
#include "roster/StoredClasses.h"

namespace quarnel {
namespace {

using ClassKey = std::pair<std::int64_t, std::int64_t>;  // 年级, 班号

}  // namespace

std::optional<std::vector<StoredClass>> ReadStoredStudents(Exam& exam,
                                                           const std::vector<std::string>& labels) {
    std::vector<StoredClass> classes = ReadStoredClasses(exam, labels);
    const std::optional<std::vector<StudentNote>> notes = exam.Store().ReadStudentNotes();
    if (!notes) return std::nullopt;
    std::map<ClassKey, std::size_t> classOfKey;
    for (std::size_t c = 0; c < classes.size(); ++c) {
        // emplace keeps the first class if two share 年级 and 班号.
        classOfKey.emplace(ClassKey{classes[c].grade, classes[c].classNumber}, c);
    }
    for (const StudentNote& note : *notes) {
        const auto found = classOfKey.find({note.grade, note.classNumber});
        // A note for a class that was not among the labels asked for is passed over.
        if (found == classOfKey.end()) continue;
        std::vector<StoredStudent>& students = classes[found->second].students;
        // Positions count from 1, so position 3 is index 2. The range check comes before the cast
        // and subtraction, which would otherwise index outside the class.
        if (note.position < 1 || note.position > static_cast<int>(students.size())) continue;
        StoredStudent& student = students[static_cast<std::size_t>(note.position) - 1];
        student.studentId = note.studentId;
        student.hand = note.hand;
    }
    return classes;
}

std::vector<StudentNote> StudentIdNotes(const std::vector<RosterClass>& headCounts,
                                        const std::vector<RosterRecord>& records) {
    // A class absent from headCounts starts at 0 through operator[], so its first record gets
    // position 1.
    std::map<ClassKey, int> counted;
    for (const RosterClass& c : headCounts) counted[{c.grade, c.classNumber}] = c.headCount;
    std::vector<StudentNote> notes;
    for (const RosterRecord& record : records) {
        // The position advances before the 学号 is looked at, because a record without one still
        // takes a place. With 40 students already there and three records, the second lacking a
        // 学号, the notes are for 41 and 43.
        const int position = ++counted[{record.grade, record.classNumber}];
        if (record.studentId.empty()) continue;
        notes.push_back(
            {record.grade, record.classNumber, position, record.studentId, HandChange::None});
    }
    return notes;
}

}  // namespace quarnel
