// SPDX-License-Identifier: GPL-3.0-or-later
// numbers: 生成考号, each student's exam number from a pattern.
#include "base/TextChecks.h"
#include "cli/Commands.h"
#include "exam/Exam.h"
#include "roster/ExamNumbers.h"

namespace quarnel::cli {

int MakeNumbers(const Invocation& call) {
    ExamNumbersRequest request;
    if (const auto pattern = call.options.find(kPatternOption); pattern != call.options.end()) {
        request.pattern = pattern->second;
    }
    request.replaceAll = call.Has(kReplaceOption);
    if (const auto year = call.options.find(kYearOption); year != call.options.end()) {
        if (year->second.size() != 2 && year->second.size() != 4) {
            return Report(call, Outcome::Refused("年份应写作26或2026!"));
        }
        if (!IsAsciiDigits(year->second)) {
            return Report(call, Outcome::Refused("年份应写作26或2026!"));
        }
        request.year = std::stoi(year->second);
    }
    Exam& exam = *call.exam;
    if (call.Has(kDryRunOption)) {
        const ExamNumbersPlan plan = PlanExamNumbers(exam, request, call.today);
        if (plan.outcome.ok) {
            for (const NumberedStudent& student : plan.students) {
                call.out << student.classLabel << ' ' << student.name << ' ' << student.room << ' '
                         << student.number << (student.kept ? " (原有)" : "") << '\n';
            }
        }
        return Report(call, plan.outcome);
    }
    return Report(call, ApplyExamNumbers(exam, request, call.today).outcome);
}

}  // namespace quarnel::cli
