// SPDX-License-Identifier: GPL-3.0-or-later
// exams, remove-exam and check: the exams of the program folder, removing one, and the checks
// before printing.
#include "cli/Commands.h"
#include "exam/Exam.h"
#include "exam/ExamList.h"
#include "exam/ExamTexts.h"
#include "sheets/ExamChecks.h"

namespace quarnel::cli {

int ListExams(const Invocation& call) {
    for (const ExamSummary& exam : quarnel::ListExams(call.programFolder)) {
        call.out << exam.name << "  " << exam.students << "人";
        if (exam.withdrawn > 0) call.out << "  退出" << exam.withdrawn << "人";
        call.out << '\n';
        if (exam.cutOffWrite) call.out << exam::CutOffWriteNote(exam.name) << '\n';
    }
    return kExitDone;
}

int RemoveExam(const Invocation& call) {
    const std::string& name = call.operands[0];
    if (!call.Has(kYesOption)) {
        return Report(call,
                      Outcome::Refused(RemoveExamQuestion(SummariseExam(call.programFolder, name)) +
                                       "确认删除请加 --yes."));
    }
    return Report(call, quarnel::RemoveExam(call.programFolder, name));
}

int Check(const Invocation& call) {
    Exam& exam = *call.exam;
    if (Outcome name = exam.CheckName(); !name.ok) {
        return Report(call, std::move(name));
    }
    if (!exam.HasRoster()) return Report(call, Outcome::Refused(exam::kNoRoster));
    const std::vector<std::string> warnings = ExamPrintWarnings(exam);
    if (warnings.empty()) call.out << "没有发现问题\n";
    for (const std::string& warning : warnings) call.out << warning << '\n';
    return warnings.empty() ? kExitDone : kExitRefused;
}

}  // namespace quarnel::cli
