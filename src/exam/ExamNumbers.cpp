#include "exam/ExamNumbers.h"

#include <algorithm>
#include <map>
#include <span>
#include <unordered_map>

#include "base/TextNumber.h"
#include "exam/AllocationList.h"
#include "exam/ClassLabel.h"
#include "exam/Exam.h"
#include "exam/ExamTexts.h"
#include "exam/GradeName.h"
#include "exam/RoomSeats.h"
#include "store/CommaList.h"

namespace quarnel {
namespace {

constexpr std::string_view kExamNumberField = "考号";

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
    store.MoveFirst();
    for (int i = 0; i < records; ++i, store.MoveNext()) {
        const ClassKey key{TextToInteger(store.ReadText("年级")),
                           TextToInteger(store.ReadText("班号"))};
        byClass[key].push_back({store.ReadText("姓名"), store.ReadText(kExamNumberField)});
    }
    return byClass;
}

}  // namespace

ExamNumbersPlan PlanExamNumbers(Exam& exam, const ExamNumbersRequest& request,
                                const CalendarDate& today) {
    ExamNumbersPlan plan;
    const PatternParse parse = ParseExamNumberPattern(request.pattern);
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
    ExamNumberInputs inputs;
    inputs.year = request.year ? *request.year % 100
                               : ExamYearOf(exam.Name(), static_cast<int>(today.year()));
    const SettingsFile::Snapshot& settings = exam.Settings();
    std::unordered_map<std::string, std::size_t> owners;  // number -> student index
    const std::map<ClassKey, std::vector<StoredStudent>> byClass =
        ReadStudentsByClass(exam.Store());
    for (const std::string& label : exam.Classes()) {
        const RosterFilter filter = ClassCondition(label);
        const std::size_t open = label.find('(');
        const std::optional<GradeName> grade = ParseGradeName(label.substr(0, open));
        inputs.gradeNumber = filter.grade;
        inputs.gradeDigit = grade ? GradeDigit(*grade) : static_cast<int>(filter.grade % 10);
        inputs.classNumber = filter.classNumber;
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
                    plan.outcome =
                        Outcome::Refused("考号格式" + request.pattern + "中" + made.error + "(" +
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
    if (!plan.outcome.ok || plan.made == 0) return plan;
    RosterStore& store = exam.Store();
    if (!store.BeginBatch()) {
        plan.outcome = Outcome::Refused(exam::kRosterNotSaved);
        return plan;
    }
    // Where each class's students start in the plan, which lists them class by class.
    std::map<ClassKey, std::size_t> starts;
    for (std::size_t i = 0; i < plan.students.size(); ++i) {
        const RosterFilter filter = ClassCondition(plan.students[i].classLabel);
        starts.emplace(ClassKey{filter.grade, filter.classNumber}, i);
    }
    std::map<ClassKey, std::size_t> met;  // students of each class written so far
    std::size_t written = 0;
    // The plan left the whole table open, in roster order: it is written as it stands.
    const int records = store.RecordCount();
    store.MoveFirst();
    for (int i = 0; i < records; ++i, store.MoveNext()) {
        const ClassKey key{TextToInteger(store.ReadText("年级")),
                           TextToInteger(store.ReadText("班号"))};
        const auto start = starts.find(key);
        if (start == starts.end()) continue;
        const NumberedStudent& student = plan.students[start->second + met[key]++];
        if (!student.kept) store.WriteText(kExamNumberField, student.number);
        ++written;
    }
    if (written != plan.students.size() || !store.Update() || !store.CommitBatch()) {
        store.RollbackBatch();
        exam.Forget();
        plan.outcome = Outcome::Refused(exam::kRosterNotSaved);
        return plan;
    }
    exam.Forget();
    return plan;
}

}  // namespace quarnel
