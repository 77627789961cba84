// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/ExamNumbers.h"

#include <algorithm>
#include <map>
#include <span>
#include <unordered_map>

#include "base/TextChecks.h"
#include "base/TextNumber.h"
#include "exam/AllocationList.h"
#include "exam/ClassLabel.h"
#include "exam/Exam.h"
#include "exam/ExamTexts.h"
#include "exam/GradeName.h"
#include "exam/RoomSeats.h"
#include "exam/SettingsWriteFailure.h"
#include "store/CommaList.h"

namespace quarnel {
namespace {

// Where a student of a class sits: room, and seat as every printed form numbers it.
struct Seat {
    std::string room;
    std::int64_t roomNumber = 0;
    std::int64_t seat = 0;
};

// The seats of one class's headCount students by position (index 0 is position 1), from the
// ranges of the plan; a student in no range has room number 0.
std::vector<Seat> SeatsOf(const SettingsFile::Snapshot& settings, const std::string& label,
                          std::size_t headCount) {
    // Positions per room, in order: the k-th of them sits at desk k.
    std::map<std::string, std::vector<std::int64_t>> byRoom;
    for (const AllocationEntry& entry :
         AllocationEntries(settings.Read(exam::kAllocations, label))) {
        std::vector<std::int64_t>& positions = byRoom[entry.text.substr(0, entry.text.find('|'))];
        const std::int64_t last =
            std::min(TextToInteger(entry.endText), static_cast<std::int64_t>(headCount));
        for (std::int64_t p = std::max<std::int64_t>(TextToInteger(entry.startText), 1); p <= last;
             ++p) {
            positions.push_back(p);
        }
    }
    std::vector<Seat> seats(headCount);
    for (auto& [room, positions] : byRoom) {
        std::sort(positions.begin(), positions.end());
        const std::vector<std::string> classes =
            CommaList::Entries(settings.Read(exam::kRoomClasses, room));
        const auto side = static_cast<std::size_t>(
            std::find(classes.begin(), classes.end(), label) - classes.begin());
        const std::size_t classesInRoom = std::min(classes.size(), exam::kClassesPerRoom);
        const std::int64_t roomNumber = TextToInteger(room.substr(std::string_view("第").size()));
        for (std::size_t k = 0; k < positions.size(); ++k) {
            seats[static_cast<std::size_t>(positions[k] - 1)] = {
                room, roomNumber, SeatOf(classesInRoom, side, static_cast<int>(k) + 1)};
        }
    }
    return seats;
}

std::string Who(const NumberedStudent& student) { return student.classLabel + student.name; }

using ClassKey = std::pair<std::int64_t, std::int64_t>;  // 年级, 班号

ClassKey ClassOfCurrentRecord(const RosterStore& store) {
    return {TextToInteger(store.ReadText(RecordField::Grade)),
            TextToInteger(store.ReadText(RecordField::ClassNumber))};
}

struct StoredStudent {
    std::string name;
    std::string number;
};

// Every record of the roster, by class, each class in roster order: one pass over the table
// instead of one search of it per class.
std::map<ClassKey, std::vector<StoredStudent>> ReadStudentsByClass(RosterStore& store) {
    std::map<ClassKey, std::vector<StoredStudent>> byClass;
    store.OpenTable(RosterStore::kTable);
    const int records = store.RecordCount();
    // Nothing is pending while reading: the moves have nothing to save.
    bool moved = store.MoveFirst();
    for (int i = 0; moved && i < records; ++i, moved = store.MoveNext()) {
        const ClassKey key = ClassOfCurrentRecord(store);
        byClass[key].push_back(
            {store.ReadText(RecordField::Name), store.ReadText(RecordField::ExamNumber)});
    }
    return byClass;
}

std::string TwoDigits(int year) {
    return std::string{static_cast<char>('0' + year / 10), static_cast<char>('0' + year % 10)};
}

}  // namespace

std::optional<StoredNumbering> ReadStoredNumbering(const Exam& exam) {
    const SettingsFile::Snapshot& settings = exam.Settings();
    StoredNumbering stored{settings.Read(kNumberingSection, kNumberingPatternKey), 0};
    const std::string year = settings.Read(kNumberingSection, kNumberingYearKey);
    if (year.size() != 2 || !IsAsciiDigits(year) ||
        !ParseExamNumberPattern(stored.pattern).error.empty()) {
        return std::nullopt;
    }
    stored.year = static_cast<int>(TextToInteger(year));
    return stored;
}

ExamNumberInputs ClassNumberInputs(std::string_view classLabel, int year) {
    const std::string label(classLabel);
    const RosterFilter filter = ClassCondition(label);
    const std::optional<GradeName> grade = ParseGradeName(label.substr(0, label.find('(')));
    ExamNumberInputs inputs;
    inputs.year = year;
    inputs.gradeNumber = filter.grade;
    inputs.gradeDigit = grade ? GradeDigit(*grade) : static_cast<int>(filter.grade % 10);
    inputs.classNumber = filter.classNumber;
    return inputs;
}

LateStudentNumber NumberForLateStudent(const Exam& exam, std::string_view classLabel,
                                       int position) {
    LateStudentNumber late;
    const std::optional<StoredNumbering> stored = ReadStoredNumbering(exam);
    if (!stored) return late;
    const ExamNumberPattern pattern = ParseExamNumberPattern(stored->pattern).pattern;
    if (NeedsRoom(pattern)) {
        late.needsRoom = true;
        return late;
    }
    ExamNumberInputs inputs = ClassNumberInputs(classLabel, stored->year);
    inputs.classPlace = position;
    const ExamNumberMade made = MakeExamNumber(pattern, inputs);
    if (!made.error.empty()) {
        late.refusal = "本次考试的考号格式" + stored->pattern + "中" + made.error + ",请填入考号!";
    }
    late.number = made.number;
    return late;
}

ExamNumbersPlan PlanExamNumbers(Exam& exam, const ExamNumbersRequest& request,
                                const CalendarDate& today) {
    ExamNumbersPlan plan;
    const std::optional<StoredNumbering> stored = ReadStoredNumbering(exam);
    plan.numbering.pattern = request.pattern ? *request.pattern
                             : stored        ? stored->pattern
                                             : std::string(kDefaultExamNumberPattern);
    plan.numbering.year = request.year ? *request.year % 100
                          : stored     ? stored->year
                                       : ExamYearOf(exam.Name(), static_cast<int>(today.year()));
    const std::string& pattern = plan.numbering.pattern;
    const PatternParse parse = ParseExamNumberPattern(pattern);
    if (!parse.error.empty()) {
        plan.outcome = Outcome::Refused(parse.error);
        return plan;
    }
    if (!exam.HasRoster()) {
        plan.outcome = Outcome::Refused(kNoRosterForNumbers);
        return plan;
    }
    if (const std::vector<std::string> pending = exam.PendingClasses(); !pending.empty()) {
        plan.outcome = Outcome::Refused("还有班级没有编排完考场(" + pending.front() +
                                        "等),不能生成考号,请先把所有学生编排到考场!");
        return plan;
    }
    const SettingsFile::Snapshot& settings = exam.Settings();
    std::unordered_map<std::string, std::size_t> owners;  // number -> student index
    const std::map<ClassKey, std::vector<StoredStudent>> byClass =
        ReadStudentsByClass(exam.Store());
    for (const std::string& label : exam.Classes()) {
        const RosterFilter filter = ClassCondition(label);
        ExamNumberInputs inputs = ClassNumberInputs(label, plan.numbering.year);
        const auto found = byClass.find({filter.grade, filter.classNumber});
        if (filter.matchesNothing || found == byClass.end()) continue;
        const std::vector<Seat> seats = SeatsOf(settings, label, found->second.size());
        std::int64_t position = 0;
        for (const StoredStudent& record : found->second) {
            const Seat& seat = seats[static_cast<std::size_t>(position++)];
            NumberedStudent student{label, record.name, seat.room, record.number, false};
            if (!request.replaceAll && !record.number.empty()) {
                student.kept = true;
                ++plan.kept;
            } else {
                inputs.room = seat.roomNumber;
                inputs.seat = seat.seat;
                inputs.classPlace = position;
                const ExamNumberMade made = MakeExamNumber(parse.pattern, inputs);
                if (!made.error.empty()) {
                    plan.outcome = Outcome::Refused("考号格式" + pattern + "中" + made.error + "(" +
                                                    Who(student) + "),请换一种考号格式!");
                    plan.students.clear();
                    return plan;
                }
                student.number = made.number;
                ++plan.made;
            }
            const auto [owner, fresh] = owners.emplace(student.number, plan.students.size());
            if (!fresh) {
                plan.outcome = Outcome::Refused("考号" + student.number +
                                                "重复:" + Who(plan.students[owner->second]) + "和" +
                                                Who(student) + "的考号相同,请换一种考号格式!");
                plan.students.clear();
                return plan;
            }
            plan.students.push_back(std::move(student));
        }
    }
    plan.outcome = Outcome::Done(
        "生成考号" + std::to_string(plan.made) + "个" +
        (plan.kept > 0 ? ",保留原有考号" + std::to_string(plan.kept) + "个" : std::string()));
    return plan;
}

ExamNumbersPlan ApplyExamNumbers(Exam& exam, const ExamNumbersRequest& request,
                                 const CalendarDate& today) {
    ExamNumbersPlan plan = PlanExamNumbers(exam, request, today);
    if (!plan.outcome.ok) return plan;
    // The pattern is stored first and put back should the roster refuse the numbers.
    const std::optional<FileContent> before = exam.CaptureSettings();
    SettingsFile::Changes changes;
    changes.Set(kNumberingSection, kNumberingPatternKey, plan.numbering.pattern);
    changes.Set(kNumberingSection, kNumberingYearKey, TwoDigits(plan.numbering.year));
    const WriteResult stored = before ? exam.Write(changes) : WriteResult::Failed(0);
    if (!stored) {
        plan.outcome = Outcome::Refused(SettingsNotSaved(exam.SetIni(), stored));
        return plan;
    }
    if (plan.made == 0) return plan;
    const auto refused = [&] {
        plan.outcome = Outcome::Refused(exam.RestoreSettings(*before) ? exam::kRosterNotSaved
                                                                      : exam::kNotPutBack);
        return plan;
    };
    RosterStore& store = exam.Store();
    if (!store.BeginBatch()) return refused();
    // Where each class's students start in the plan, which lists them class by class.
    std::map<ClassKey, std::size_t> starts;
    for (std::size_t i = 0; i < plan.students.size(); ++i) {
        const RosterFilter filter = ClassCondition(plan.students[i].classLabel);
        starts.emplace(ClassKey{filter.grade, filter.classNumber}, i);
    }
    std::map<ClassKey, std::size_t> met;  // students of each class written so far
    std::size_t written = 0;
    // The whole table in roster order, as the plan read it: written as it stands.
    store.OpenTable(RosterStore::kTable);
    const int records = store.RecordCount();
    // A move that cannot save the number written before it stops the walk: fewer are written.
    bool moved = store.MoveFirst();
    for (int i = 0; moved && i < records; ++i, moved = store.MoveNext()) {
        const ClassKey key = ClassOfCurrentRecord(store);
        const auto start = starts.find(key);
        if (start == starts.end()) continue;
        const NumberedStudent& student = plan.students[start->second + met[key]++];
        if (!student.kept) store.WriteText(RecordField::ExamNumber, student.number);
        ++written;
    }
    if (!moved || written != plan.students.size() || !store.Update() || !store.CommitBatch()) {
        store.RollbackBatch();
        return refused();
    }
    exam.Forget();
    return plan;
}

}  // namespace quarnel
