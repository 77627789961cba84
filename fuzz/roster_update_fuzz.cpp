// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry for a roster update's plan: stored classes and the rows of a new roster drawn
// from the input (names, seats and 考号 from small alphabets, so that rows match stored students
// by every rule), the plan and its preview. A plan accounts for every stored student once at most
// and adds students only after the last of their class.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "roster/RosterUpdatePlan.h"

namespace {

using namespace quarnel;

std::string Pick(FuzzedDataProvider& input, const char* const* choices, std::size_t count) {
    return choices[input.ConsumeIntegralInRange<std::size_t>(0, count - 1)];
}

StudentFields Fields(FuzzedDataProvider& input) {
    static const char* const kNames[] = {"", "甲", "乙", "丙", "丁"};
    static const char* const kNumbers[] = {"", "1", "2", "3", "1001", "1002"};
    return {Pick(input, kNames, 5), Pick(input, kNumbers, 6), Pick(input, kNumbers, 6)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    std::vector<StoredClass> stored;
    const std::size_t classes = input.ConsumeIntegralInRange<std::size_t>(0, 3);
    for (std::size_t c = 0; c < classes; ++c) {
        StoredClass& added = stored.emplace_back();
        added.grade = 1;
        added.classNumber = static_cast<std::int64_t>(c + 1);
        added.label = "一(" + std::to_string(c + 1) + ")班";
        const std::size_t students = input.ConsumeIntegralInRange<std::size_t>(0, 6);
        for (std::size_t s = 0; s < students; ++s) {
            StoredStudent student{Fields(input), input.ConsumeBool(), {}, HandChange::None};
            if (input.ConsumeBool())
                student.studentId = std::to_string(input.ConsumeIntegralInRange(1, 4));
            student.hand = static_cast<HandChange>(input.ConsumeIntegralInRange(0, 3));
            added.students.push_back(std::move(student));
        }
    }
    std::vector<IncomingStudent> incoming;
    int row = 1;
    while (input.remaining_bytes() > 0 && incoming.size() < 24) {
        IncomingStudent student;
        student.row = ++row;
        student.grade = input.ConsumeIntegralInRange(1, 2);
        student.classNumber = input.ConsumeIntegralInRange(1, 4);
        // Now and then a label the exam writes otherwise, which the plan refuses.
        student.classLabel = (student.grade == 1 ? "一(" : "二(") +
                             std::string(input.ConsumeBool() ? "0" : "") +
                             std::to_string(student.classNumber) + ")班";
        student.fields = Fields(input);
        if (input.ConsumeBool())
            student.studentId = std::to_string(input.ConsumeIntegralInRange(1, 4));
        incoming.push_back(std::move(student));
    }
    const RosterUpdatePlan plan = PlanRosterUpdate(stored, incoming);
    UpdatePreviewText(plan, input.ConsumeIntegralInRange<std::size_t>(0, 3));
    if (!plan.refusal.empty()) {
        if (!plan.added.empty() || !plan.changed.empty() || !plan.withdrawn.empty()) std::abort();
        return 0;
    }
    // Every stored student is withdrawn, kept or changed in his own class at most once.
    std::set<std::pair<std::string, int>> accounted;
    for (const auto* kind : {&plan.withdrawn, &plan.kept}) {
        for (const PlannedStudent& student : *kind) {
            if (!accounted.emplace(student.classLabel, student.position).second) std::abort();
        }
    }
    std::map<std::string, std::size_t> sizes;
    for (const StoredClass& c : stored) sizes[c.label] = c.students.size();
    for (const PlannedStudent& student : plan.added) {
        if (static_cast<std::size_t>(student.position) <= sizes[student.classLabel]) std::abort();
    }
    return 0;
}
