// SPDX-License-Identifier: GPL-3.0-or-later
// The invigilation schedule's commands: the timetable and teacher list with their blank
// workbooks, the automatic assignment, hand edits of one place, undo, status and the export.
#include <optional>

#include "base/TextChecks.h"
#include "base/TextNumber.h"
#include "cli/Commands.h"
#include "cli/RotaStatusText.h"
#include "exam/Exam.h"
#include "exam/ExamTexts.h"
#include "exam/OutputFile.h"
#include "rota/RotaAuto.h"
#include "rota/RotaEdits.h"
#include "rota/RotaExport.h"
#include "rota/RotaImports.h"
#include "rota/RotaLists.h"
#include "rota/RotaSchedule.h"

namespace quarnel::cli {
namespace {

bool PlainDigits(std::string_view text) { return IsAsciiDigits(text) && text.size() <= 4; }

// 3 or 第3场; nullopt for anything else.
std::optional<int> SessionOperand(std::string_view operand) {
    if (operand.starts_with("第") && operand.ends_with("场")) {
        operand = operand.substr(3, operand.size() - 6);
    }
    if (!PlainDigits(operand)) return std::nullopt;
    return static_cast<int>(TextToInteger(operand));
}

// 3 or 第3考场.
std::string RoomOperand(const std::string& operand) {
    return PlainDigits(operand) ? exam::RoomName(TextToInteger(operand)) : operand;
}

// 张伟 or 张伟,王芳, separated as the teacher list's cells are.
std::vector<std::string> NamesOperand(std::string_view names) { return SplitRotaList(names); }

int RefusedSession(const Invocation& call) {
    return Report(call, Outcome::Refused("场次\"" + call.operands[1] + "\"应写作3或第3场!"));
}

// The place commands: EXAM SESSION ROOM, the edit run on the session and room they name.
template <typename Edit>
int OnPlace(const Invocation& call, Edit edit) {
    const std::optional<int> session = SessionOperand(call.operands[1]);
    if (!session) return RefusedSession(call);
    Exam& exam = *call.exam;
    return Report(call, edit(exam, *session, RoomOperand(call.operands[2])));
}

void PrintLines(const Invocation& call, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) call.out << line << '\n';
}

}  // namespace

int SessionsTemplate(const Invocation& call) {
    Exam& exam = *call.exam;
    return Report(call, WriteTimetableTemplate(exam, call.operands[1]));
}

int ImportSessions(const Invocation& call) {
    Exam& exam = *call.exam;
    return Report(call, ImportTimetable(exam, call.operands[1]));
}

int TeachersTemplate(const Invocation& call) {
    return Report(call, WriteTeacherListTemplate(call.operands[0]));
}

// A list that leaves planned places short is taken, and its output names them.
int ImportTeachers(const Invocation& call) {
    Exam& exam = *call.exam;
    TeacherListSaving saved =
        ImportTeacherList(exam, call.operands[1], {.allowUnknown = call.Has(kAllowUnknownOption)});
    if (saved.unknownNames) saved.outcome.message += "\n加 --allow-unknown 可仍然导入.";
    return Report(call, saved.outcome);
}

int RotaAuto(const Invocation& call) {
    Exam& exam = *call.exam;
    RotaOptions options;
    if (const auto perRoom = call.options.find(kPerRoomOption); perRoom != call.options.end()) {
        if (perRoom->second != "1" && perRoom->second != "2") {
            return Report(call, Outcome::Refused("每考场监考人数只能是1或2!"));
        }
        options.perRoom = perRoom->second == "1" ? 1 : 2;
    } else {
        // The exam keeps the number its last assignment was given.
        options.perRoom = StoredRotaPerRoom(exam);
    }
    options.classRule = !call.Has(kNoClassRuleOption);
    options.subjectRule = !call.Has(kNoSubjectRuleOption);
    if (call.Has(kDryRunOption)) {
        const RotaAutoResult planned = PlanRotaAuto(exam, options);
        if (!planned.outcome.ok) return Report(call, planned.outcome);
        PrintRotaStatus(call.out, planned.planned);
        return kExitDone;
    }
    RotaAutoResult applied = ApplyRotaAuto(exam, options, call.Has(kAllowMissingOption));
    if (!applied.outcome.ok) {
        if (!applied.plan.missingLines.empty()) {
            applied.outcome.message += "\n加 --allow-missing 可按此安排.";
        }
        return Report(call, applied.outcome);
    }
    call.out << applied.summary << '\n';
    PrintLines(call, applied.plan.missingLines);
    return kExitDone;
}

int RotaSet(const Invocation& call) {
    const std::optional<int> session = SessionOperand(call.operands[1]);
    if (!session) return RefusedSession(call);
    Exam& exam = *call.exam;
    PlaceSetting set = SetRotaPlace(exam, *session, RoomOperand(call.operands[2]),
                                    NamesOperand(call.operands[3]), call.Has(kForceOption));
    if (!set.ruleBreaks.empty()) set.outcome.message += "\n加 --force 可仍然安排.";
    return Report(call, set.outcome);
}

int RotaClear(const Invocation& call) { return OnPlace(call, &ClearRotaPlace); }

int RotaLock(const Invocation& call) {
    return OnPlace(call, [](Exam& exam, int session, const std::string& room) {
        return LockRotaPlace(exam, session, room, true);
    });
}

int RotaUnlock(const Invocation& call) {
    return OnPlace(call, [](Exam& exam, int session, const std::string& room) {
        return LockRotaPlace(exam, session, room, false);
    });
}

int RotaUndo(const Invocation& call) {
    Exam& exam = *call.exam;
    return Report(call, UndoRotaAuto(exam));
}

int RotaStatus(const Invocation& call) {
    Exam& exam = *call.exam;
    const auto read = ReadRotaState(exam);
    if (!read) return Report(call, read.refusal());
    const RotaState& state = *read;
    if (call.Has(kJsonOption)) {
        call.out << RotaStatusJson(state) << '\n';
    } else {
        PrintRotaStatus(call.out, state);
    }
    return kExitDone;
}

int RotaExport(const Invocation& call) {
    Exam& exam = *call.exam;
    // Named as the save dialog would take it: .xls added when missing, never over a roster.
    const OutputFile target = CheckOutputFile(exam, call.operands[1], kRotaScheduleFile);
    if (!target.outcome.ok) return Report(call, target.outcome);
    return Report(call, WriteRotaSchedule(exam, target.file, target.file.string()));
}

}  // namespace quarnel::cli
