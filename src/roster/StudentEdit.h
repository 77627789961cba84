// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One student at a time: added at the end of his class, his 姓名, 座号 or 考号 edited, withdrawn
// from the exam and taken back. Each is written as an update of one roster row would write it
// (RosterUpdate.h), so a placed student keeps his room and desk, and a class with a new student
// is pending again for him alone. A student added without 考号 gets the one the exam's stored
// numbering gives him (ExamNumbers.h) where it needs no room.
#include <optional>
#include <string>
#include <string_view>

#include "exam/Outcome.h"

namespace quarnel {

class Exam;

// Texts as typed: blanks are removed and full-width digits made ASCII, as the import does.
struct StudentInput {
    std::string name;
    std::string seat;
    std::string examNumber;
};

// The fields an edit changes; the others stay.
struct StudentEdits {
    std::optional<std::string> name;
    std::optional<std::string> seat;
    std::optional<std::string> examNumber;
};

// Refused, changing nothing: an exam without roster, a class the exam does not have, an empty
// name or one holding an ASCII digit, a 考号 another student who sits the exam already has, a
// position outside the class, withdrawing a withdrawn student or taking back one who sits.
// Done with the message that says what changed.
[[nodiscard]] Outcome AddStudent(Exam& exam, std::string_view classLabel,
                                 const StudentInput& student);
[[nodiscard]] Outcome EditStudent(Exam& exam, std::string_view classLabel, int position,
                                  const StudentEdits& edits);
[[nodiscard]] Outcome WithdrawStudent(Exam& exam, std::string_view classLabel, int position);
[[nodiscard]] Outcome RestoreStudent(Exam& exam, std::string_view classLabel, int position);

}  // namespace quarnel
