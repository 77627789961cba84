// SPDX-License-Identifier: GPL-3.0-or-later
#include "rota/RotaAuto.h"

#include <optional>

#include "exam/Exam.h"
#include "rota/RotaLimits.h"
#include "rota/RotaSchedule.h"
#include "rota/RotaTexts.h"
#include "store/RotaStore.h"

namespace quarnel {
namespace {

// Plans the invigilation of an exam and saves the plan when asked to. PlanRotaAuto and
// ApplyRotaAuto both go through Planned, which checks the options, reads the stored schedule,
// hands the locked places to PlanDuties and puts the planned places into the state it returns.
// Planned itself saves nothing. ApplyRotaAuto calls the store, and only once the outcome is ok and
// missing places, if there are some, have been accepted.
RotaAutoResult Planned(Exam& exam, RotaStore& store, const RotaOptions& options) {
    if (options.perRoom < 1 || options.perRoom > 2) {
        return {Outcome::Refused("每考场监考人数只能是1或2!"), {}, {}, {}};
    }
    auto read = ReadPlaceableRotaState(exam, store);
    if (!read) return {read.refusal(), {}, {}, {}};
    RotaState& state = *read;
    // Checked before the planner takes any memory for the problem.
    if (Outcome size = CheckRotaProblemSize(state.records.sessions.size(), state.exam.rooms.size(),
                                            state.records.teachers.size());
        !size.ok) {
        return {std::move(size), {}, {}, {}};
    }
    RotaProblem problem{
        state.records.sessions, state.records.teachers, state.exam.rooms, {}, options};
    for (const RotaPlace& place : state.records.places) {
        if (place.locked) problem.kept.push_back(place);
    }
    // Braced initialisers run from left to right, so PlanDuties has finished before state is moved
    // away. From here on the schedule is in result.planned; state must not be read again.
    RotaAutoResult result{Outcome::Done(), PlanDuties(problem), std::move(state), {}};
    if (result.plan.solver != FlowStatus::Optimal) {
        return {Outcome::Refused("无法编排监考:求解结果为" +
                                 std::string(FlowStatusText(result.plan.solver)) +
                                 ",本次操作没有保存."),
                {},
                {},
                {}};
    }
    result.planned.records.places = result.plan.places;
    result.planned.records.options = options;
    result.summary = RotaSummaryLine(result.planned);
    return result;
}

}  // namespace

int StoredRotaPerRoom(const Exam& exam) {
    RotaStore& store = exam.Duties();
    if (!CheckRotaOpening(exam, store).ok) return RotaOptions{}.perRoom;
    const std::optional<RotaRecords> records = store.Load();
    return (records ? records->options : RotaOptions{}).perRoom;
}

RotaAutoResult PlanRotaAuto(Exam& exam, const RotaOptions& options) {
    RotaStore& store = exam.Duties();
    return Planned(exam, store, options);
}

RotaAutoResult ApplyRotaAuto(Exam& exam, const RotaOptions& options, bool allowMissing) {
    RotaStore& store = exam.Duties();
    RotaAutoResult result = Planned(exam, store, options);
    if (!result.outcome.ok) return result;
    // Unlike the refusals from Planned, whose plan is empty, this one keeps the plan and its
    // summary in the result beside the message.
    if (!result.plan.missingLines.empty() && !allowMissing) {
        std::string message = "监考老师不够,以下场次有空缺:";
        for (const std::string& line : result.plan.missingLines) message += "\n" + line;
        result.outcome = Outcome::Refused(message);
        return result;
    }
    if (!store.SaveAutomaticPlaces(result.plan.places, options)) {
        result.outcome = Outcome::Refused(rota::kScheduleNotSaved);
    }
    return result;
}

}  // namespace quarnel
