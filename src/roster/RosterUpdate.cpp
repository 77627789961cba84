// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/RosterUpdate.h"

#include <algorithm>
#include <map>

#include "exam/ClassLabel.h"
#include "exam/Exam.h"
#include "exam/ExamTexts.h"
#include "exam/ImportedRosters.h"
#include "exam/PlanSync.h"
#include "exam/SettingsWriteFailure.h"
#include "roster/RosterUpdateNotes.h"
#include "store/CommaList.h"
#include "store/RosterStore.h"
#include "store/SettingsFile.h"

namespace quarnel {
namespace {

constexpr const char* kUpdateNotSaved =
    "名册更新写入数据库时出错,名册没有更新,请检查mingce.mdb是否可写后重新导入!";
constexpr const char* kClassListNotSaved =
    "无法保存程序文件夹中的jilu.ini,名册没有更新,请检查是否有写入权限后重新导入!";
constexpr const char* kRosterListNotSaved =
    "无法在本次考试的文件夹中记录导入的名册文件,名册没有更新,请检查是否有写入权限后重新导入!";
constexpr const char* kNotesUnread = "无法读取本次考试的名册数据库mingce.mdb,名册没有更新!";

// What the update writes into one stored student's record.
struct RecordChange {
    // Counted from 1 among the records of the student's class, in the order the store walks them.
    int position;
    const PlannedStudent* student;  // nullptr: withdrawn
};

// Writes into the record the store stands on, so the caller must have moved there first. Only
// fields that differ between before and after are written; the rest of the record stays as it is.
void WriteRecordChange(RosterStore& store, const RecordChange& change) {
    const PlannedStudent* s = change.student;
    if (s == nullptr) {
        store.WriteText(RecordField::Status, exam::kWithdrawnStatus);
        // Name, seat and exam number stay in the record of a withdrawn student; only his status
        // changes.
        return;
    }
    if (s->before.name != s->after.name) store.WriteText(RecordField::Name, s->after.name);
    if (s->before.seat != s->after.seat) store.WriteText(RecordField::Seat, s->after.seat);
    if (s->before.examNumber != s->after.examNumber)
        store.WriteText(RecordField::ExamNumber, s->after.examNumber);
    // An empty status takes back an earlier withdrawal.
    if (s->restored) store.WriteText(RecordField::Status, "");
}

// The changes of the stored students, class by class, each walked once in position order. A
// student who changed class is withdrawn from the one he left.
// False when a write cannot be saved.
[[nodiscard]] bool WriteStoredChanges(RosterStore& store, const RosterUpdatePlan& plan) {
    std::map<std::string, std::vector<RecordChange>> byClass;
    for (const PlannedStudent& s : plan.changed) {
        if (!s.movedFrom) {
            // The change points into the plan, which therefore has to outlive this map.
            byClass[s.classLabel].push_back({s.position, &s});
        } else if (!s.movedFrom->wasWithdrawn) {
            // Filed under the class he left, since that is where his old record lies; his new
            // record is made by AppendNewRecords. If that old record was withdrawn already, there
            // is nothing to write.
            byClass[s.movedFrom->classLabel].push_back({s.movedFrom->position, nullptr});
        }
    }
    for (const PlannedStudent& s : plan.withdrawn) {
        byClass[s.classLabel].push_back({s.position, nullptr});
    }
    for (auto& [label, changes] : byClass) {
        // The walk below only goes forward, so the changes must be in ascending position; the
        // plan's changed and withdrawn students were gathered one list after the other.
        std::sort(changes.begin(), changes.end(), [](const RecordChange& a, const RecordChange& b) {
            return a.position < b.position;
        });
        store.OpenWhere(RosterStore::kTable, ClassCondition(label));
        int at = 1;
        for (const RecordChange& change : changes) {
            // Skip takes a distance from the current record, not a position. The walk starts on
            // record 1, so changes at positions 3 and 7 skip 2 and then 4, and a change at
            // position 1 skips 0.
            if (!store.Skip(change.position - at)) return false;
            at = change.position;
            WriteRecordChange(store, change);
        }
    }
    return true;
}

// The new records, added students and those who changed class, in the order of their planned
// positions, so that each gets the position the plan gave him.
// False when a record cannot be saved.
[[nodiscard]] bool AppendNewRecords(RosterStore& store, const RosterUpdatePlan& plan) {
    std::vector<const PlannedStudent*> records;
    for (const PlannedStudent& s : plan.added) records.push_back(&s);
    for (const PlannedStudent& s : plan.changed) {
        // A student who changed class needs a new record in the new class; those changed within
        // their class were dealt with in WriteStoredChanges.
        if (s.movedFrom) records.push_back(&s);
    }
    // Sorted by position alone, so classes may interleave: positions 31 and 32 of one class and 5
    // of another are written as 5, 31, 32. That is enough, because a position counts only within
    // its own class. Equal positions of different classes keep the order they were collected in.
    std::stable_sort(
        records.begin(), records.end(),
        [](const PlannedStudent* a, const PlannedStudent* b) { return a->position < b->position; });
    store.OpenForAdding();
    for (const PlannedStudent* s : records) {
        if (!store.AddRecord()) return false;
        // Grade and class number are the new class's, which is what places a moved student's
        // record there.
        store.WriteInt(RecordField::Grade, s->grade);
        store.WriteInt(RecordField::ClassNumber, s->classNumber);
        store.WriteText(RecordField::Name, s->after.name);
        store.WriteText(RecordField::Seat, s->after.seat);
        store.WriteText(RecordField::ExamNumber, s->after.examNumber);
    }
    return true;
}

std::vector<IncomingStudent> Incoming(const std::vector<RosterRecord>& records) {
    std::vector<IncomingStudent> incoming;
    incoming.reserve(records.size());
    for (const RosterRecord& r : records) {
        // Filled by order, not by name: the fields must follow the declaration of IncomingStudent,
        // with name, seat and exam number as its nested group.
        incoming.push_back({r.row,
                            r.classLabel,
                            r.grade,
                            r.classNumber,
                            {r.name, r.seat, r.examNumber},
                            r.studentId});
    }
    return incoming;
}

}  // namespace

// Reads the file, matches its rows against the stored students and returns the plan; no student
// record is written here. ApplyRosterUpdate takes that plan later and finds students by position,
// so the roster must not change between the two calls.
RosterUpdatePreview PreviewRosterUpdate(Exam& exam, const std::filesystem::path& file,
                                        const RosterImportChoices& choices) {
    RosterUpdatePreview preview;
    RosterRowsRead read = ReadRosterRows(exam, file, choices);
    preview.templateToOpen = std::move(read.templateToOpen);
    preview.columnsToChoose = read.columnsToChoose;
    if (!read.outcome.ok) {
        preview.outcome = std::move(read.outcome);
        return preview;
    }
    // A failed read refuses the update; taking it for an empty roster would plan every row as a
    // new student.
    const std::optional<std::vector<StoredClass>> stored = ReadStoredStudents(exam, exam.Classes());
    if (!stored) {
        preview.outcome = Outcome::Refused(kNotesUnread);
        return preview;
    }
    preview.plan = PlanRosterUpdate(*stored, Incoming(read.rows.records));
    if (!preview.plan.refusal.empty()) {
        preview.outcome = Outcome::Refused(preview.plan.refusal);
        return preview;
    }
    // Warnings do not refuse the update; UpdateQuestion shows them to the operator before he
    // decides.
    preview.warnings = RosterRowWarnings(read.rows.records);
    return preview;
}

std::string ImportModeQuestion(int students) {
    return "本次考试已有" + std::to_string(students) +
           "名学生.\n更新名册: 按考号、学号或姓名对应新名册,已安排的学生考场和座位不变,"
           "新学生待安排考场,新名册中没有的学生标为退出考试,手工添加或退出的学生保持不变.\n"
           "追加: 把新名册的学生加到现有学生之后.";
}

std::string UpdateQuestion(const RosterUpdatePlan& plan, const std::vector<std::string>& warnings) {
    std::string question = "更新名册将:\n" + UpdatePreviewText(plan, kStudentsShown) + "\n";
    for (const std::string& warning : warnings) question += "请注意: " + warning + "\n";
    return question + "确定要更新名册吗?";
}

// Writes the plan as one unit: the state before is captured, then the roster file, class list,
// records, notes and set.ini are written, with the commit last. Any failure after the capture goes
// through refuse, which undoes both the open batch and the files.
RosterImported ApplyRosterUpdate(Exam& exam, const RosterUpdatePlan& plan,
                                 const std::filesystem::path& roster) {
    RosterImported result;
    const std::optional<RosterWriteBefore> before = CaptureBeforeRosterWrite(exam);
    if (!before) {
        result.outcome = Outcome::Refused(kClassListNotSaved);
        return result;
    }
    RosterStore& store = exam.Store();
    // The records are rolled back before the files are restored. The given message is shown only
    // when restoring succeeded; otherwise the operator is told that not everything could be put
    // back.
    const auto refuse = [&](std::string message) {
        store.RollbackBatch();
        result.outcome = Outcome::Refused(PutBackRosterWrite(exam, *before) ? std::move(message)
                                                                            : exam::kNotPutBack);
        return result;
    };
    // The roster file is remembered first, so that no output is ever saved over it.
    if (!roster.empty() && !RememberImportedRoster(exam, roster))
        return refuse(kRosterListNotSaved);
    if (!store.BeginBatch()) return refuse(kUpdateNotSaved);
    // The class list and set.ini are written before the records are committed and put back when
    // the commit fails, as the import does.
    const std::string earlierComposition = exam.ExamRecord(exam::kClassComposition);
    // Labels already in the list keep their places and new ones go to the end: 一1,一2 with the new
    // classes 一2 and 二1 becomes 一1,一2,二1. The earlier text is kept to tell whether anything was
    // added.
    std::string composition = earlierComposition;
    for (const std::string& label : plan.newClasses) {
        if (!CommaList::Contains(composition, label)) {
            composition = CommaList::Append(composition, label);
        }
    }
    // An unchanged list counts as written without touching jilu.ini, so an update that brings no
    // new class does not depend on that file being writable.
    if (const WriteResult recorded =
            composition == earlierComposition
                ? WriteResult::Written()
                : exam.WriteExamRecord(exam::kClassComposition, composition);
        !recorded) {
        return refuse(SettingsWriteFailure(ExamWorkspace::JiluIni(exam.ProgramFolder()), recorded,
                                           kClassListNotSaved, "名册没有更新,请重新导入!"));
    }
    // Stops at the first step that fails. Stored records are changed before new ones are appended,
    // while the positions in the plan still match the records it was made from.
    if (!WriteStoredChanges(store, plan) || !AppendNewRecords(store, plan) || !store.Update() ||
        !store.WriteStudentNotes(plan.notes)) {
        return refuse(kUpdateNotSaved);
    }
    // Classes with new students are pending again; the plan now counts the open batch's records.
    exam.Forget();
    // Runs before the commit, so that a set.ini that cannot be written still takes the records
    // back with it.
    if (const SettingsFile::Changes placed = PlacedClassesInLine(exam); !placed.Empty()) {
        if (const WriteResult written = exam.Write(placed); !written) {
            return refuse(SettingsNotSaved(exam.SetIni(), written));
        }
    }
    // The last step that can refuse; from here on the update stands.
    if (!store.CommitBatch()) return refuse(kUpdateNotSaved);
    // Forgotten once more, so that the count and the pending classes below are read from the
    // committed state.
    exam.Forget();
    result.studentCount = exam.StudentCount();
    result.countChanged = true;
    result.classes = exam.PendingClasses();
    // Students who changed class count as changed only, although each also got a new record and
    // had the old one withdrawn.
    std::string done = "名册更新完毕!新增" + std::to_string(plan.added.size()) + "人,退出" +
                       std::to_string(plan.withdrawn.size()) + "人,修改" +
                       std::to_string(plan.changed.size()) + "人";
    if (!plan.kept.empty()) done += ",保留" + std::to_string(plan.kept.size()) + "人";
    result.outcome = Outcome::Done(done + ".");
    return result;
}

}  // namespace quarnel
