#include "exam/RosterUpdatePlan.h"

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>

namespace quarnel {
namespace {

using ClassKey = std::pair<std::int64_t, std::int64_t>;  // 年级, 班号

// The stored students of one class still to be matched, found by 考号 and by 姓名, each list in
// position order.
class Unmatched {
  public:
    explicit Unmatched(const StoredClass& stored) : taken_(stored.students.size(), false) {
        for (std::size_t i = 0; i < stored.students.size(); ++i) {
            const StudentFields& fields = stored.students[i].fields;
            if (!fields.examNumber.empty()) byExamNumber_[fields.examNumber].push_back(i);
            byName_[fields.name].push_back(i);
        }
    }

    // The first student still unmatched with that 考号 (none for an empty one), taken.
    std::optional<std::size_t> TakeByExamNumber(const std::string& examNumber) {
        if (examNumber.empty()) return std::nullopt;
        return TakeFirst(byExamNumber_, examNumber);
    }
    std::optional<std::size_t> TakeByName(const std::string& name) {
        return TakeFirst(byName_, name);
    }
    bool Taken(std::size_t index) const { return taken_[index]; }

  private:
    using Index = std::unordered_map<std::string, std::deque<std::size_t>>;
    std::optional<std::size_t> TakeFirst(Index& index, const std::string& key) {
        const auto found = index.find(key);
        if (found == index.end()) return std::nullopt;
        std::deque<std::size_t>& positions = found->second;
        while (!positions.empty() && taken_[positions.front()]) positions.pop_front();
        if (positions.empty()) return std::nullopt;
        const std::size_t taken = positions.front();
        positions.pop_front();
        taken_[taken] = true;
        return taken;
    }

    std::vector<bool> taken_;
    Index byExamNumber_;
    Index byName_;
};

// The rows of one class of the new roster, by index into incoming, in roster order.
struct IncomingClass {
    std::string label;
    std::vector<std::size_t> rows;
};

std::string DifferentLabelRefusal(const IncomingStudent& row, const std::string& storedLabel) {
    return "第" + std::to_string(row.row) + "行的班级" + row.classLabel + "与本次考试已有的" +
           storedLabel + "是同一个班级,但写法不同,请改为" + storedLabel + "后重新导入!";
}

PlannedStudent Added(const std::string& label, int position, const IncomingStudent& row) {
    return {label, position, {}, row.fields, false, row.grade, row.classNumber};
}

}  // namespace

RosterUpdatePlan PlanRosterUpdate(const std::vector<StoredClass>& stored,
                                  const std::vector<IncomingStudent>& incoming) {
    RosterUpdatePlan plan;
    std::map<ClassKey, std::size_t> storedByKey;
    for (std::size_t c = 0; c < stored.size(); ++c) {
        storedByKey.emplace(ClassKey{stored[c].grade, stored[c].classNumber}, c);
    }

    // The rows by class: the stored classes first, in their order, then the new ones.
    std::vector<IncomingClass> classes(stored.size());
    for (std::size_t c = 0; c < stored.size(); ++c) classes[c].label = stored[c].label;
    std::map<ClassKey, std::size_t> classOfKey = storedByKey;
    for (std::size_t i = 0; i < incoming.size(); ++i) {
        const IncomingStudent& row = incoming[i];
        const ClassKey key{row.grade, row.classNumber};
        auto found = classOfKey.find(key);
        if (found == classOfKey.end()) {
            found = classOfKey.emplace(key, classes.size()).first;
            classes.push_back({row.classLabel, {}});
            plan.newClasses.push_back(row.classLabel);
        }
        if (classes[found->second].label != row.classLabel) {
            plan.refusal = DifferentLabelRefusal(row, classes[found->second].label);
            return plan;
        }
        classes[found->second].rows.push_back(i);
    }

    // Each row matched (index into the stored students) or new (nullopt), in roster order.
    std::vector<std::optional<std::size_t>> match(incoming.size());
    for (std::size_t c = 0; c < classes.size(); ++c) {
        const IncomingClass& rows = classes[c];
        if (c >= stored.size()) {
            int position = 0;
            for (const std::size_t i : rows.rows) {
                plan.added.push_back(Added(rows.label, ++position, incoming[i]));
            }
            continue;
        }
        const StoredClass& students = stored[c];
        Unmatched unmatched(students);
        for (const std::size_t i : rows.rows) {
            match[i] = unmatched.TakeByExamNumber(incoming[i].fields.examNumber);
        }
        for (const std::size_t i : rows.rows) {
            if (!match[i]) match[i] = unmatched.TakeByName(incoming[i].fields.name);
        }
        auto nextPosition = static_cast<int>(students.students.size());
        for (const std::size_t i : rows.rows) {
            if (!match[i]) {
                plan.added.push_back(Added(rows.label, ++nextPosition, incoming[i]));
                continue;
            }
            const StoredStudent& was = students.students[*match[i]];
            const int position = static_cast<int>(*match[i]) + 1;
            if (was.fields == incoming[i].fields && !was.withdrawn) {
                ++plan.unchanged;
            } else {
                plan.changed.push_back(
                    {rows.label, position, was.fields, incoming[i].fields, was.withdrawn});
            }
        }
        for (std::size_t s = 0; s < students.students.size(); ++s) {
            const StoredStudent& student = students.students[s];
            if (unmatched.Taken(s) || student.withdrawn) continue;
            plan.withdrawn.push_back(
                {rows.label, static_cast<int>(s) + 1, student.fields, student.fields});
        }
    }
    return plan;
}

namespace {

// What changes of one student: 姓名 张三→张珊; 考号 1→2; 恢复参加考试.
std::string ChangeText(const PlannedStudent& student) {
    std::vector<std::string> parts;
    const auto note = [&](const char* field, const std::string& was, const std::string& now) {
        if (was != now) parts.push_back(std::string(field) + " " + was + "→" + now);
    };
    note("姓名", student.before.name, student.after.name);
    note("座号", student.before.seat, student.after.seat);
    note("考号", student.before.examNumber, student.after.examNumber);
    if (student.restored) parts.push_back("恢复参加考试");
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
    return text;
}

std::string KindLine(const char* kind, const std::vector<PlannedStudent>& students,
                     std::size_t namesShown, bool withChanges) {
    std::string line = std::string(kind) + " " + std::to_string(students.size()) + " 人";
    const std::size_t shown =
        namesShown == 0 ? students.size() : std::min(namesShown, students.size());
    for (std::size_t i = 0; i < shown; ++i) {
        const PlannedStudent& student = students[i];
        line += i == 0 ? ": " : ", ";
        line += student.classLabel + " " + student.after.name;
        if (withChanges) line += "(" + ChangeText(student) + ")";
    }
    if (shown < students.size()) line += " 等" + std::to_string(students.size()) + "人";
    return line;
}

}  // namespace

std::string UpdatePreviewText(const RosterUpdatePlan& plan, std::size_t namesShown) {
    return KindLine("新增", plan.added, namesShown, false) + "\n" +
           KindLine("退出", plan.withdrawn, namesShown, false) + "\n" +
           KindLine("修改", plan.changed, namesShown, true);
}

}  // namespace quarnel
