// SPDX-License-Identifier: GPL-3.0-or-later
#include "exam/RowsBehindPlan.h"

#include <algorithm>

#include "base/TextNumber.h"
#include "exam/AllocationList.h"
#include "exam/Exam.h"
#include "exam/ExamTexts.h"
#include "exam/PlanSync.h"
#include "store/CommaList.h"

namespace quarnel {
namespace {

constexpr std::string_view kReseatHeading =
    "名册与考场分配不符,按现有名册重新安排会改变学生的考场:";

}  // namespace

std::vector<ClassBehindPlan> ClassesBehindPlan(const Exam& exam) {
    const ExamPlan& plan = exam.Plan();
    // As the last writer left it: the plan reads 已编排班级 with its repairs made.
    const SettingsFile::Snapshot stored(exam.SetIni());
    const std::string_view placed = stored.View(exam::kPlacedSection, exam::kPlacedKey);
    std::vector<ClassBehindPlan> behind;
    for (const std::string& label : plan.classes) {
        const std::vector<AllocationEntry> entries =
            AllocationEntries(plan.settings.View(exam::kAllocations, label));
        if (entries.empty()) continue;
        const int rows = exam.HeadCount(label);
        std::int64_t reach = 0;
        for (const AllocationEntry& entry : entries) {
            reach = std::max(reach, TextToInteger(entry.endText));
        }
        if (reach > rows) {
            behind.push_back({label, static_cast<int>(reach), rows});
        } else if (const int covered = CoveredCount(entries, rows);
                   covered < rows && CommaList::Contains(placed, label)) {
            behind.push_back({label, covered, rows});
        }
    }
    return behind;
}

std::string BehindPlanText(const ClassBehindPlan& behind) {
    const bool deleted = behind.rows < behind.planned;
    return behind.label + "的考场分配按" + std::to_string(behind.planned) + "人编排,名册中现在" +
           (deleted ? "只有" : "有") + std::to_string(behind.rows) + "人: 有学生在编排之后被" +
           (deleted ? "删除" : "添加,尚未安排考场");
}

Outcome CheckNoneReseated(Exam& exam) {
    // Students added stand after the others: they move nobody. Fewer students than the ranges
    // would also follow from ranges edited by hand, which the writers put in line as before.
    std::vector<ClassBehindPlan> behind = ClassesBehindPlan(exam);
    std::erase_if(behind, [](const ClassBehindPlan& c) { return c.rows >= c.planned; });
    if (behind.empty()) return Outcome::Done();
    std::vector<std::string> labels;
    for (const ClassBehindPlan& c : behind) labels.push_back(c.label);
    const std::optional<std::vector<std::string>> moved = ClassesWithRoomsToWrite(exam, labels);
    if (!moved || moved->empty()) return Outcome::Done();
    std::string text(kReseatHeading);
    for (const ClassBehindPlan& c : behind) {
        if (std::find(moved->begin(), moved->end(), c.label) != moved->end()) {
            text += "\n" + BehindPlanText(c);
        }
    }
    return Outcome::Refused(std::move(text));
}

bool IsReseatRefusal(std::string_view message) { return message.starts_with(kReseatHeading); }

}  // namespace quarnel
