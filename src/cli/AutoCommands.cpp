// SPDX-License-Identifier: GPL-3.0-or-later
// auto and undo-auto: the automatic allocation window's 预览, 确定 and 撤销自动编排.
#include <limits>

#include "base/TextChecks.h"
#include "base/TextNumber.h"
#include "cli/Commands.h"
#include "exam/AutoAllocationApply.h"
#include "exam/ClassLabel.h"
#include "exam/Exam.h"
#include "exam/GradeName.h"

namespace quarnel::cli {
namespace {

// The options as the window's controls would give them; the refusal's message otherwise.
Expected<AutoAllocationOptions> OptionsOf(const Invocation& call) {
    AutoAllocationOptions options;
    const auto perRoom = call.options.find(kPerRoomOption);
    if (perRoom == call.options.end() || perRoom->second.empty())
        return Outcome::Refused("请填入每考场人数!");
    if (!IsAsciiDigits(perRoom->second)) return Outcome::Refused("每考场人数只能填写数字!");
    // Longer than any int: a size that no room has, refused rather than cut to another number.
    const std::int64_t perRoomNumber = TextToInteger(perRoom->second);
    if (perRoom->second.size() > 10 || perRoomNumber > std::numeric_limits<int>::max()) {
        return Outcome::Refused("每考场人数超出范围,最多为" +
                                std::to_string(std::numeric_limits<int>::max()) + "!");
    }
    options.perRoom = static_cast<int>(perRoomNumber);
    if (call.Has(kSingleOption)) options.arrangement = Arrangement::OneClass;
    if (call.Has(kFillOption)) options.partSizes = PartSizes::FillSides;
    if (call.Has(kMixedGradesOption)) options.sameGradePerRoom = false;
    // The window's 所选年级: grades written 一,二 or 1,2, or named as the labels name them (高一).
    if (const auto grades = call.options.find(kGradesOption); grades != call.options.end()) {
        std::string_view list = grades->second;
        while (true) {
            const std::size_t comma = list.find(',');
            const std::string grade = NumeralsToDigits(list.substr(0, comma));
            const std::optional<GradeName> named = ParseGradeName(list.substr(0, comma));
            if (!IsAsciiDigits(grade) && !named) return Outcome::Refused("年级应写作一,二或1,2!");
            options.grades.push_back(IsAsciiDigits(grade) ? TextToInteger(grade) : named->number);
            if (comma == std::string_view::npos) break;
            list.remove_prefix(comma + 1);
        }
    }
    return options;
}

void PrintPlan(const Invocation& call, const AutoAllocationPlan& plan) {
    for (const std::string& line : DescribePlan(plan)) call.out << line << '\n';
}

}  // namespace

int AutoAllocate(const Invocation& call) {
    const auto options = OptionsOf(call);
    if (!options) return Report(call, options.refusal());
    const AutoAllocationOptions& chosen = *options;
    Exam& exam = *call.exam;
    if (call.Has(kDryRunOption)) {
        const auto planned = PreviewAutoAllocation(exam, chosen);
        if (!planned) return Report(call, planned.refusal());
        PrintPlan(call, *planned);
        return kExitDone;
    }
    const AutoAllocationApplied applied = ApplyAutoAllocation(exam, chosen);
    if (!applied.outcome.ok) return Report(call, applied.outcome);
    PrintPlan(call, applied.plan);
    return kExitDone;
}

int UndoAutoAllocate(const Invocation& call) {
    Exam& exam = *call.exam;
    return Report(call, UndoAutoAllocation(exam));
}

}  // namespace quarnel::cli
