// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/StudentEdit.h"

#include <algorithm>
#include <vector>

#include "base/TextChecks.h"
#include "exam/ClassLabel.h"
#include "exam/Exam.h"
#include "exam/ExamTexts.h"
#include "exam/TypedText.h"
#include "roster/ExamNumbers.h"
#include "roster/RosterUpdate.h"
#include "roster/RosterUpdateMatch.h"
#include "roster/RosterUpdateNotes.h"
#include "roster/StoredClasses.h"

namespace quarnel {
namespace {

// The students of the class changed; refused when the exam cannot take the change at all. Only
// that class is read: a change of one student costs no read of the whole roster.
[[nodiscard]] Expected<StoredClass> ReadForChange(Exam& exam, std::string_view classLabel) {
    // The cheap checks come first, and the database is read only for a class the exam has. Every
    // refusal here comes before anything is written.
    if (Outcome name = exam.CheckName(); !name.ok) return name;
    if (!exam.HasRoster()) return Expected<StoredClass>::Refused(exam::kNoRoster);
    const std::vector<std::string>& labels = exam.Classes();
    if (std::find(labels.begin(), labels.end(), classLabel) == labels.end()) {
        return Expected<StoredClass>::Refused("本次考试没有班级" + std::string(classLabel) + "!");
    }
    std::optional<std::vector<StoredClass>> stored =
        ReadStoredStudents(exam, {std::string(classLabel)});
    if (!stored) {
        return Expected<StoredClass>::Refused(
            "无法读取本次考试的名册数据库mingce.mdb,学生没有修改!");
    }
    return std::move(stored->front());
}

// The class read, refused when it has no student at position (from 1).
[[nodiscard]] Expected<StoredClass> ReadStudentAt(Exam& exam, std::string_view classLabel,
                                                  int position) {
    Expected<StoredClass> read = ReadForChange(exam, classLabel);
    if (!read) return read;
    // Withdrawn students count, since they keep their positions. The callers index
    // students[position - 1] without another check and rely on this one.
    const int size = static_cast<int>(read->students.size());
    if (position >= 1 && position <= size) return read;
    return Expected<StoredClass>::Refused(read->label + "只有" + std::to_string(size) +
                                          "名学生,没有第" + std::to_string(position) + "人!");
}

[[nodiscard]] Outcome CheckStudentName(const std::string& typed) {
    if (IsBlankCell(typed)) return Outcome::Refused("请填入学生姓名!");
    if (HasAsciiDigit(typed)) return Outcome::Refused("姓名不能含有阿拉伯数字!");
    return Outcome::Done();
}

// Typed numbers are brought to one form before they are stored or compared: "１２ 3" becomes "123".
// The search for another holder compares exact texts, so an uncleaned number would slip past it.
std::string NumberText(std::string_view typed) {
    return WithoutBlanks(FullWidthDigitsToAscii(typed));
}

// Another student who sits the exam with that 考号, the first in class order and then in
// position order; empty when none has it. exceptPosition: the target's student changed (0 for
// none).
std::string ExamNumberHolderOf(Exam& exam, const std::string& number, const StoredClass& target,
                               int exceptPosition) {
    // Any number of students may be without a 考号, so an empty one is never taken.
    if (number.empty()) return {};
    const std::vector<ExamNumberHolder> holders = ReadExamNumberHolders(exam, number);
    if (holders.empty()) return {};
    for (const std::string& label : exam.Classes()) {
        // The target class is searched in the students already read, because only there is the
        // position known by which the changed student himself is left out.
        if (label == target.label) {
            for (std::size_t i = 0; i < target.students.size(); ++i) {
                const StoredStudent& s = target.students[i];
                if (s.withdrawn || s.fields.examNumber != number) continue;
                if (static_cast<int>(i) + 1 == exceptPosition) continue;
                return label + " " + s.fields.name;
            }
            continue;
        }
        const RosterFilter filter = ClassCondition(label);
        if (filter.matchesNothing) continue;
        for (const ExamNumberHolder& holder : holders) {
            // Withdrawn holders are passed over here as in the target class: their 考号 is free for
            // another student. RestoreStudent must therefore check again.
            if (!holder.withdrawn && holder.grade == std::to_string(filter.grade) &&
                holder.classNumber == std::to_string(filter.classNumber)) {
                return label + " " + holder.name;
            }
        }
    }
    return {};
}

std::string TakenNumberRefusal(const std::string& number, const std::string& holder) {
    return "考号" + number + "已是" + holder + "的考号,请换一个考号!";
}

// The text for success replaces the message only when the plan was applied; a refusal keeps its
// own.
Outcome Applied(Exam& exam, const RosterUpdatePlan& plan, std::string done) {
    Outcome applied = ApplyRosterUpdate(exam, plan, {}).outcome;
    if (applied.ok) applied.message = std::move(done);
    return applied;
}

// Starts with before and after alike, so a caller changes in after only what is edited. position
// must already be checked.
PlannedStudent Stored(const StoredClass& stored, int position) {
    const StudentFields& fields = stored.students[position - 1].fields;
    return {stored.label, position, fields, fields};
}

// Remembers what the office did by hand, so that the next roster keeps it: a change that puts
// the student back as the last roster has him only forgets the earlier one.
StudentNote HandNote(const StoredClass& stored, int position, HandChange change) {
    const StoredStudent& student = stored.students[position - 1];
    // A student withdrawn by hand and now restored gets None, as if nothing had been done; one
    // whom a roster withdrew gets Restored, which the next roster has to respect.
    const bool undoes = (change == HandChange::Withdrawn && SitsByHand(student)) ||
                        (change == HandChange::Restored && WithdrawnByHand(student));
    return {stored.grade, stored.classNumber, position, student.studentId,
            undoes ? HandChange::None : change};
}

}  // namespace

Outcome AddStudent(Exam& exam, std::string_view classLabel, const StudentInput& student) {
    const Expected<StoredClass> read = ReadForChange(exam, classLabel);
    if (!read) return read.refusal();
    if (Outcome name = CheckStudentName(student.name); !name.ok) return name;
    const StoredClass& target = *read;
    // Withdrawn students are counted, so no position is used twice: in a class of 40 with 2
    // withdrawn the new student is number 41.
    const int position = static_cast<int>(target.students.size()) + 1;
    StudentFields fields{WithoutBlanks(student.name), NumberText(student.seat),
                         NumberText(student.examNumber)};
    // Without a typed 考号 he gets the one the exam's numbers were made by, where it can.
    LateStudentNumber late;
    // late stays empty when a 考号 was typed, so the message below names a number only when it was
    // made here.
    if (fields.examNumber.empty()) {
        late = NumberForLateStudent(exam, target.label, position);
        if (!late.refusal.empty()) return Outcome::Refused(std::move(late.refusal));
        fields.examNumber = late.number;
    }
    // A number made here is checked like a typed one. 0 excludes nobody, as the new student is not
    // yet in the class read.
    if (const std::string holder = ExamNumberHolderOf(exam, fields.examNumber, target, 0);
        !holder.empty()) {
        return Outcome::Refused(TakenNumberRefusal(fields.examNumber, holder));
    }
    RosterUpdatePlan plan;
    plan.added.push_back(
        {target.label, position, {}, fields, false, target.grade, target.classNumber});
    // The Added mark keeps the next roster from withdrawing him for being missing there.
    plan.notes.push_back(
        {target.grade, target.classNumber, position, std::string(), HandChange::Added});
    std::string done =
        "已添加学生" + fields.name + ",为" + target.label + "第" + std::to_string(position) + "人";
    if (!late.number.empty()) done += ",考号" + late.number;
    if (late.needsRoom) done += ",考号待编排考场后再生成考号";
    return Applied(exam, plan, std::move(done));
}

Outcome EditStudent(Exam& exam, std::string_view classLabel, int position,
                    const StudentEdits& edits) {
    const Expected<StoredClass> read = ReadStudentAt(exam, classLabel, position);
    if (!read) return read.refusal();
    const StoredClass& target = *read;
    PlannedStudent changed = Stored(target, position);
    // A field not given keeps its stored value. A given but blank seat or 考号 is different: it
    // plans an empty one.
    if (edits.name) {
        if (Outcome name = CheckStudentName(*edits.name); !name.ok) return name;
        changed.after.name = WithoutBlanks(*edits.name);
    }
    if (edits.seat) changed.after.seat = NumberText(*edits.seat);
    if (edits.examNumber) {
        changed.after.examNumber = NumberText(*edits.examNumber);
        // His own position is left out, so typing his present 考号 again is not refused as taken.
        if (const std::string holder =
                ExamNumberHolderOf(exam, changed.after.examNumber, target, position);
            !holder.empty()) {
            return Outcome::Refused(TakenNumberRefusal(changed.after.examNumber, holder));
        }
    }
    const std::string where = target.label + "第" + std::to_string(position) + "人";
    // Compared after cleaning: typing "张 三" for a stored 张三 changes nothing and is refused.
    if (changed.after == changed.before) return Outcome::Refused(where + "没有需要修改的内容!");
    RosterUpdatePlan plan;
    // The plan carries no note: hand changes are recorded for adding, withdrawing and restoring,
    // not for edited fields.
    plan.changed.push_back(changed);
    return Applied(exam, plan, "已修改" + where + changed.after.name);
}

Outcome WithdrawStudent(Exam& exam, std::string_view classLabel, int position) {
    const Expected<StoredClass> read = ReadStudentAt(exam, classLabel, position);
    if (!read) return read.refusal();
    const StoredClass& target = *read;
    PlannedStudent student = Stored(target, position);
    // Refused before a note is made, so a repeated withdrawal cannot alter what is remembered of
    // the first.
    if (target.students[position - 1].withdrawn) {
        return Outcome::Refused(student.before.name + "已经退出考试!");
    }
    RosterUpdatePlan plan;
    plan.withdrawn.push_back(student);
    plan.notes.push_back(HandNote(target, position, HandChange::Withdrawn));
    return Applied(exam, plan,
                   student.before.name + "已退出考试,座位留空,其他学生的考场和座位不变");
}

Outcome RestoreStudent(Exam& exam, std::string_view classLabel, int position) {
    const Expected<StoredClass> read = ReadStudentAt(exam, classLabel, position);
    if (!read) return read.refusal();
    const StoredClass& target = *read;
    PlannedStudent student = Stored(target, position);
    if (!target.students[position - 1].withdrawn) {
        return Outcome::Refused(student.before.name + "没有退出考试!");
    }
    // While he was withdrawn his 考号 could be given to someone else; taking him back unchecked
    // would leave two sitting students with one number.
    if (const std::string holder =
            ExamNumberHolderOf(exam, student.before.examNumber, target, position);
        !holder.empty()) {
        return Outcome::Refused(TakenNumberRefusal(student.before.examNumber, holder));
    }
    // before and after are equal here, so this flag is what marks the entry as a change.
    student.restored = true;
    RosterUpdatePlan plan;
    plan.changed.push_back(student);
    plan.notes.push_back(HandNote(target, position, HandChange::Restored));
    return Applied(exam, plan, student.before.name + "已恢复参加考试");
}

}  // namespace quarnel
