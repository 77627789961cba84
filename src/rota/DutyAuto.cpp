/*
 * Plans the invigilators for a whole exam and, when asked, stores the plan. Planning alone and
 * planning to save both go through Planned, which reads the schedule, checks its size, runs the
 * planner and fills in the state as it would be afterwards. Only ApplyDutyAuto writes, and it
 * plans afresh from the stored schedule, so it needs no earlier PlanDutyAuto.
 */
#include "rota/DutyAuto.h"

#include <optional>

#include "exam/Exam.h"
#include "rota/DutyLimits.h"
#include "rota/DutySchedule.h"
#include "rota/DutyTexts.h"
#include "store/DutyStore.h"

namespace quarnel {
namespace {

// Every refusal here leaves plan, state and summary empty, so a caller must look at outcome before
// the rest.
DutyAutoResult Planned(Exam& exam, DutyStore& store, const DutyOptions& options) {
    if (options.perRoom < 1 || options.perRoom > 2) {
        return {Outcome::Refused("每考场监考人数只能是1或2!"), {}, {}, {}};
    }
    auto read = ReadPlaceableDutyState(exam, store);
    if (const std::string* refusal = std::get_if<std::string>(&read)) {
        return {Outcome::Refused(*refusal), {}, {}, {}};
    }
    DutyState& state = std::get<DutyState>(read);
    // Checked before the planner takes any memory for the problem.
    if (std::string refusal = DutyProblemSizeRefusal(
            state.records.sessions.size(), state.exam.rooms.size(), state.records.teachers.size());
        !refusal.empty()) {
        return {Outcome::Refused(std::move(refusal)), {}, {}, {}};
    }
    DutyProblem problem{
        state.records.sessions, state.records.teachers, state.exam.rooms, {}, options};
    // Locked places go to the planner as kept ones; an unlocked place is not passed on, so its
    // teachers may change.
    for (const DutyPlace& place : state.records.places) {
        if (place.locked) problem.kept.push_back(place);
    }
    // Braced initialisers run left to right, so PlanDuties has finished with the problem before
    // state is moved away. Use result.planned from here on, as state is moved from.
    DutyAutoResult result{Outcome::Done(), PlanDuties(problem), std::move(state), {}};
    if (result.plan.solver != FlowStatus::Optimal) {
        return {Outcome::Refused("无法编排监考:求解结果为" +
                                 std::string(FlowStatusText(result.plan.solver)) +
                                 ",本次操作没有保存."),
                {},
                {},
                {}};
    }
    // The summary is made from the planned state, so the new places and options must be put in
    // first.
    result.planned.records.places = result.plan.places;
    result.planned.records.options = options;
    result.summary = DutySummaryLine(result.planned);
    return result;
}

}  // namespace

// Falls back to the default count when the schedule cannot be opened or nothing is stored, so the
// caller gets a usable number and no error.
int StoredDutyPerRoom(const Exam& exam) {
    DutyStore& store = exam.Duties();
    if (!DutyOpeningRefusal(exam, store).empty()) return DutyOptions{}.perRoom;
    const std::optional<DutyRecords> records = store.Load();
    return (records ? records->options : DutyOptions{}).perRoom;
}

DutyAutoResult PlanDutyAuto(Exam& exam, const DutyOptions& options) {
    DutyStore& store = exam.Duties();
    return Planned(exam, store, options);
}

DutyAutoResult ApplyDutyAuto(Exam& exam, const DutyOptions& options, bool allowMissing) {
    DutyStore& store = exam.Duties();
    DutyAutoResult result = Planned(exam, store, options);
    if (!result.outcome.ok) return result;
    // Without allowMissing a plan with gaps is refused and not saved, one line for each gap. The
    // plan and summary stay in the result beside the refusal.
    if (!result.plan.missingLines.empty() && !allowMissing) {
        std::string message = "监考老师不够,以下场次有空缺:";
        for (const std::string& line : result.plan.missingLines) message += "\n" + line;
        result.outcome = Outcome::Refused(message);
        return result;
    }
    if (!store.SaveAutomaticPlaces(result.plan.places, options)) {
        result.outcome = Outcome::Refused(duty::kScheduleNotSaved);
    }
    return result;
}

}  // namespace quarnel
