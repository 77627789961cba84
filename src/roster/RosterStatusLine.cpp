// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/RosterStatusLine.h"

#include <optional>

#include "exam/Exam.h"
#include "exam/ExamTexts.h"

namespace quarnel {

std::string RosterStatusLine(Exam& exam) {
    const int records = exam.StudentCount();
    // An empty roster counts as 0 withdrawn without asking the store; a failed count stays nullopt
    // until value_or turns it into 0.
    const std::optional<int> withdrawn =
        records > 0 ? exam.Store().CountWithStatus(exam::kWithdrawnStatus) : 0;
    return exam::RosterCountText(records, withdrawn.value_or(0));
}

}  // namespace quarnel
