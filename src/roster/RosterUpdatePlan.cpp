// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/RosterUpdatePlan.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "roster/RosterUpdateMatch.h"

namespace quarnel {
namespace {

using ClassKey = std::pair<std::int64_t, std::int64_t>;  // 年级, 班号

// The rows of one class of the new roster, by index into incoming, in roster order.
struct IncomingClass {
    // For a class the exam has, the stored label; for a new one, the label of its first row.
    std::string label;
    std::int64_t grade = 0;
    std::int64_t classNumber = 0;
    std::vector<std::size_t> rows;
};

std::string DifferentLabelRefusal(const IncomingStudent& row, const std::string& storedLabel) {
    return "第" + std::to_string(row.row) + "行的班级" + row.classLabel + "与本次考试已有的" +
           storedLabel + "是同一个班级,但写法不同,请改为" + storedLabel + "后重新导入!";
}

// The stored fields with what the row gives: a blank cell keeps what is stored.
StudentFields Merged(const StudentFields& stored, const StudentFields& row) {
    const auto pick = [](const std::string& given, const std::string& was) {
        return given.empty() ? was : given;
    };
    return {pick(row.name, stored.name), pick(row.seat, stored.seat),
            pick(row.examNumber, stored.examNumber)};
}

// The class and position are where the student stands after the update. movedFrom, restored and
// keptBecause keep their defaults; the caller sets whichever applies.
PlannedStudent Planned(const IncomingClass& c, int position, StudentFields before,
                       StudentFields after) {
    PlannedStudent student;
    student.classLabel = c.label;
    student.position = position;
    student.before = std::move(before);
    student.after = std::move(after);
    student.grade = c.grade;
    student.classNumber = c.classNumber;
    return student;
}

// PlanStored asks only for students who sit or are withdrawn by hand, so None does not reach it
// from there; the empty string covers that case.
const char* KeptBecause(HandChange hand) {
    switch (hand) {
        case HandChange::Added:
            return "手工添加,不在新名册中,仍参加考试";
        case HandChange::Restored:
            return "手工恢复参加考试,不在新名册中,仍参加考试";
        case HandChange::Withdrawn:
            return "手工退出考试,新名册中仍有,仍退出考试";
        case HandChange::None:
            break;
    }
    return "";
}

// The refusal when two rows give one 考号: matching by it could not tell which of them is the
// stored student, and the other would take his place or come in as a new one.
std::string RepeatedExamNumberRefusal(const std::vector<IncomingStudent>& incoming) {
    // The views and pointers refer into incoming, which stays unchanged while the map lives.
    std::unordered_map<std::string_view, const IncomingStudent*> firstWith;
    firstWith.reserve(incoming.size());
    for (const IncomingStudent& row : incoming) {
        // Any number of rows may lack a 考号; blanks are not repeats of each other.
        if (row.fields.examNumber.empty()) continue;
        // emplace does not replace an existing entry, so first stays on the earlier row: for rows
        // 3 and 9 with one 考号, the refusal names 3 and then 9.
        const auto [first, added] = firstWith.emplace(row.fields.examNumber, &row);
        if (added) continue;
        return "第" + std::to_string(first->second->row) + "行和第" + std::to_string(row.row) +
               "行的考号都是" + row.fields.examNumber +
               ",更新名册时每个考号只能属于一名学生,请改正后重新导入!";
    }
    return {};
}

// Groups the rows by class (the stored classes first, in their order, then the new ones); the
// refusal when a row names a class of the exam under another label.
std::string GroupRows(const std::vector<StoredClass>& stored,
                      const std::vector<IncomingStudent>& incoming,
                      std::vector<IncomingClass>& classes, std::vector<std::size_t>& rowClass,
                      std::vector<std::string>& newClasses) {
    // Stored classes go in first, so index c means the same class in stored and in classes. The
    // Planner and the matching both rely on this: c < stored.size() is their test for a class the
    // exam already has.
    std::map<ClassKey, std::size_t> classOfKey;
    for (const StoredClass& c : stored) {
        classOfKey.emplace(ClassKey{c.grade, c.classNumber}, classes.size());
        classes.push_back({c.label, c.grade, c.classNumber, {}});
    }
    rowClass.resize(incoming.size());
    for (std::size_t i = 0; i < incoming.size(); ++i) {
        const IncomingStudent& row = incoming[i];
        const ClassKey key{row.grade, row.classNumber};
        auto found = classOfKey.find(key);
        if (found == classOfKey.end()) {
            // The new index is the size before the push_back, so these two statements must stay in
            // this order.
            found = classOfKey.emplace(key, classes.size()).first;
            classes.push_back({row.classLabel, row.grade, row.classNumber, {}});
            newClasses.push_back(row.classLabel);
        }
        if (classes[found->second].label != row.classLabel) {
            // Returning here leaves the outputs partly filled; the caller must stop on a refusal,
            // as Plan does.
            return DifferentLabelRefusal(row, classes[found->second].label);
        }
        rowClass[i] = found->second;
        classes[found->second].rows.push_back(i);
    }
    return {};
}

// Turns the matches into the lists of the plan. Each class is handled twice: PlanRows goes through
// its new rows, PlanStored through its stored students. The constructor only keeps references, so
// the inputs and the plan must outlive the object, and Plan is meant to run once, on an empty
// plan.
class Planner {
  public:
    Planner(const std::vector<StoredClass>& stored, const std::vector<IncomingStudent>& incoming,
            RosterUpdatePlan& plan)
        : stored_(stored), incoming_(incoming), plan_(plan) {}

    void Plan() {
        // Checked before any matching, since ByKey would give the student to whichever of the two
        // rows came first.
        plan_.refusal = RepeatedExamNumberRefusal(incoming_);
        if (!plan_.refusal.empty()) return;
        plan_.refusal = GroupRows(stored_, incoming_, classes_, rowClass_, plan_.newClasses);
        if (!plan_.refusal.empty()) return;
        match_ = MatchRosterRows(stored_, incoming_, rowClass_);
        rowOf_.resize(stored_.size());
        for (std::size_t c = 0; c < stored_.size(); ++c) {
            rowOf_[c].assign(stored_[c].students.size(), false);
        }
        // The reverse of match_, filled for the whole school before any class is planned.
        // Otherwise a student who moves from the first class to the second would look missing
        // while the first is planned, and would be listed as withdrawn.
        for (const std::optional<StoredAt>& at : match_) {
            if (at) rowOf_[at->classIndex][at->index] = true;
        }
        for (std::size_t c = 0; c < classes_.size(); ++c) {
            PlanRows(c);
            // Indices past the stored classes are new classes, with no stored students to go
            // missing.
            if (c < stored_.size()) PlanStored(c);
        }
    }

  private:
    void Note(std::int64_t grade, std::int64_t classNumber, int position, std::string id,
              HandChange hand) {
        plan_.notes.push_back({grade, classNumber, position, std::move(id), hand});
    }

    // The rows of class c in roster order: matched students changed, new ones added.
    void PlanRows(std::size_t c) {
        const IncomingClass& rows = classes_[c];
        // Counts all stored students, withdrawn ones included, so no used position is given out
        // again. With 40 stored, the first newcomer gets 41 and the next 42; added and moved-in
        // students share this counter in roster order.
        auto next = static_cast<int>(c < stored_.size() ? stored_[c].students.size() : 0);
        for (const std::size_t i : rows.rows) {
            const IncomingStudent& row = incoming_[i];
            if (!match_[i]) {
                plan_.added.push_back(Planned(rows, ++next, {}, row.fields));
                if (!row.studentId.empty()) {
                    Note(rows.grade, rows.classNumber, next, row.studentId, HandChange::None);
                }
                continue;
            }
            const StoredAt at = *match_[i];
            const StoredClass& from = stored_[at.classIndex];
            const StoredStudent& was = from.students[at.index];
            // Nothing from the row is applied to him, neither fields nor a change of class. His
            // rowOf_ flag is set, so PlanStored lists him under kept in his stored class.
            if (WithdrawnByHand(was)) continue;  // kept, with his class
            const StudentFields after = Merged(was.fields, row.fields);
            // A blank 学号 cell keeps the stored one, as Merged does for the other fields.
            const std::string id = row.studentId.empty() ? was.studentId : row.studentId;
            const int position = static_cast<int>(at.index) + 1;
            if (at.classIndex != c) {
                // A mover takes a fresh position at the end of the new class, and movedFrom
                // records the one he leaves. restored stays unset for him; his earlier status
                // travels in wasWithdrawn.
                PlannedStudent moved = Planned(rows, ++next, was.fields, after);
                moved.movedFrom = PlannedMove{from.label, position, was.withdrawn};
                plan_.changed.push_back(std::move(moved));
                if (!id.empty()) Note(rows.grade, rows.classNumber, next, id, HandChange::None);
                // Drops the hand mark from the place he leaves, so that it does not speak for him
                // there in a later update; his 学号 stays in that note.
                if (was.hand != HandChange::None) {
                    Note(from.grade, from.classNumber, position, was.studentId, HandChange::None);
                }
                continue;
            }
            // A withdrawn student who gets this far was not withdrawn by hand, so being on the
            // roster brings him back, even when no field differs.
            if (after != was.fields || was.withdrawn) {
                PlannedStudent changed = Planned(rows, position, was.fields, after);
                changed.restored = was.withdrawn;
                plan_.changed.push_back(std::move(changed));
            } else {
                ++plan_.unchanged;
            }
            // On the roster now: what was done by hand is what the roster says.
            if (id != was.studentId || was.hand != HandChange::None) {
                // Separate from the count above: a student added by hand whom the new roster lists
                // with the same fields is unchanged, yet his mark must be cleared, or a later
                // roster without him would keep him as added by hand.
                Note(rows.grade, rows.classNumber, position, id, HandChange::None);
            }
        }
    }

    // The stored students of class c in position order: the missing ones withdrawn, those the
    // office set by hand kept.
    void PlanStored(std::size_t c) {
        const StoredClass& students = stored_[c];
        for (std::size_t s = 0; s < students.students.size(); ++s) {
            const StoredStudent& student = students.students[s];
            const int position = static_cast<int>(s) + 1;
            // True also when the matching row is in another class, so a student who moved is not
            // withdrawn from his old one.
            const bool onRoster = rowOf_[c][s];
            // Hand and roster disagree in both cases: the roster has a student the office
            // withdrew, or lacks one the office lets sit. The hand decision stands and is only
            // reported, so before and after are the same fields.
            if ((onRoster && WithdrawnByHand(student)) || (!onRoster && SitsByHand(student))) {
                PlannedStudent kept =
                    Planned(classes_[c], position, student.fields, student.fields);
                kept.keptBecause = KeptBecause(student.hand);
                plan_.kept.push_back(std::move(kept));
            } else if (!onRoster && WithdrawnByHand(student)) {
                // Missing from the roster too: he is withdrawn as the roster has it.
                Note(students.grade, students.classNumber, position, student.studentId,
                     HandChange::None);
            } else if (!onRoster && !student.withdrawn) {
                // What is left is a student who sits, has no hand change in force and is missing
                // from the roster. One already withdrawn by an earlier roster falls through all
                // branches, as there is nothing to change.
                plan_.withdrawn.push_back(
                    Planned(classes_[c], position, student.fields, student.fields));
            }
        }
    }

    const std::vector<StoredClass>& stored_;
    const std::vector<IncomingStudent>& incoming_;
    RosterUpdatePlan& plan_;
    std::vector<IncomingClass> classes_;
    // For each row, an index into classes_; it may lie past the stored classes.
    std::vector<std::size_t> rowClass_;
    std::vector<std::optional<StoredAt>> match_;
    std::vector<std::vector<bool>> rowOf_;  // whether a row is matched to the stored student
};

}  // namespace

RosterUpdatePlan PlanRosterUpdate(const std::vector<StoredClass>& stored,
                                  const std::vector<IncomingStudent>& incoming) {
    RosterUpdatePlan plan;
    // The planner writes into plan by reference. After a refusal the plan comes back with the
    // reason set and no student lists, so refusal has to be looked at first.
    Planner(stored, incoming, plan).Plan();
    return plan;
}

namespace {

// What changes of one student: 班级 一(1)班→一(2)班; 姓名 张三→张珊; 考号 1→2; 恢复参加考试.
std::string ChangeText(const PlannedStudent& student) {
    std::vector<std::string> parts;
    // Equal values add nothing, so only real differences appear in the text.
    const auto note = [&](const char* field, const std::string& was, const std::string& now) {
        if (was != now) parts.push_back(std::string(field) + " " + was + "→" + now);
    };
    if (student.movedFrom) note("班级", student.movedFrom->classLabel, student.classLabel);
    note("姓名", student.before.name, student.after.name);
    note("座号", student.before.seat, student.after.seat);
    note("考号", student.before.examNumber, student.after.examNumber);
    // The two signs cover different cases: restored is set for a student who stays in his class,
    // wasWithdrawn for one who comes back into another class.
    if (student.restored || (student.movedFrom && student.movedFrom->wasWithdrawn)) {
        parts.push_back("恢复参加考试");
    }
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
    return text;
}

// What KindLines puts in parentheses after a name: nothing, the ChangeText, or why the student is
// kept.
enum class Detail { None, Change, Reason };

// "修改 2 人:" and a line per student, "  一(1)班 张叁(姓名 张三→张叁)".
std::string KindLines(const char* kind, const std::vector<PlannedStudent>& students,
                      std::size_t namesShown, Detail detail) {
    // The heading carries the full count, even when fewer names follow.
    std::string lines = std::string(kind) + " " + std::to_string(students.size()) + " 人";
    if (!students.empty()) lines += ":";
    // namesShown of 0 means no limit.
    const std::size_t shown =
        namesShown == 0 ? students.size() : std::min(namesShown, students.size());
    for (std::size_t i = 0; i < shown; ++i) {
        const PlannedStudent& student = students[i];
        lines += "\n  " + student.classLabel + " " + student.after.name;
        if (detail == Detail::Change) lines += "(" + ChangeText(student) + ")";
        if (detail == Detail::Reason) lines += "(" + student.keptBecause + ")";
    }
    // The closing line repeats the total, not the remainder: with 25 students and 20 shown it says
    // 等25人.
    if (shown < students.size()) lines += "\n  等" + std::to_string(students.size()) + "人";
    return lines;
}

}  // namespace

std::string UpdatePreviewText(const RosterUpdatePlan& plan, std::size_t namesShown) {
    // These three kinds appear even with 0 人, so the operator sees that nothing of the kind
    // happens; kept students get a section only when there are some.
    std::string text = KindLines("新增", plan.added, namesShown, Detail::None) + "\n" +
                       KindLines("退出", plan.withdrawn, namesShown, Detail::None) + "\n" +
                       KindLines("修改", plan.changed, namesShown, Detail::Change);
    if (!plan.kept.empty()) text += "\n" + KeptPreviewText(plan, namesShown);
    return text;
}

std::string KeptPreviewText(const RosterUpdatePlan& plan, std::size_t namesShown) {
    // Empty for no kept students, so a caller can test the text itself instead of showing a
    // heading with 0 人.
    return plan.kept.empty() ? std::string()
                             : KindLines("保留", plan.kept, namesShown, Detail::Reason);
}

}  // namespace quarnel
