// The invigilation schedule's commands: the timetable and teacher list with their blank
// workbooks, the automatic assignment, hand edits of one place, undo, status and the export.
#include <optional>

#include "base/TextChecks.h"
#include "base/TextNumber.h"
#include "cli/Commands.h"
#include "cli/DutyStatusText.h"
#include "exam/Exam.h"
#include "exam/ExamTexts.h"
#include "exam/OutputFile.h"
#include "rota/DutyAuto.h"
#include "rota/DutyEdits.h"
#include "rota/DutyExport.h"
#include "rota/DutyImports.h"
#include "rota/DutyLists.h"
#include "rota/DutySchedule.h"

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
std::vector<std::string> NamesOperand(std::string_view names) { return SplitDutyList(names); }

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

int DutyAuto(const Invocation& call) {
    Exam& exam = *call.exam;
    DutyOptions options;
    if (const auto perRoom = call.options.find(kPerRoomOption); perRoom != call.options.end()) {
        if (perRoom->second != "1" && perRoom->second != "2") {
            return Report(call, Outcome::Refused("每考场监考人数只能是1或2!"));
        }
        options.perRoom = perRoom->second == "1" ? 1 : 2;
    } else {
        // The exam keeps the number its last assignment was given.
        options.perRoom = StoredDutyPerRoom(exam);
    }
    options.classRule = !call.Has(kNoClassRuleOption);
    options.subjectRule = !call.Has(kNoSubjectRuleOption);
    if (call.Has(kDryRunOption)) {
        const DutyAutoResult planned = PlanDutyAuto(exam, options);
        if (!planned.outcome.ok) return Report(call, planned.outcome);
        PrintDutyStatus(call.out, planned.planned);
        return kExitDone;
    }
    DutyAutoResult applied = ApplyDutyAuto(exam, options, call.Has(kAllowMissingOption));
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

int DutySet(const Invocation& call) {
    const std::optional<int> session = SessionOperand(call.operands[1]);
    if (!session) return RefusedSession(call);
    Exam& exam = *call.exam;
    PlaceSetting set = SetDutyPlace(exam, *session, RoomOperand(call.operands[2]),
                                    NamesOperand(call.operands[3]), call.Has(kForceOption));
    if (!set.ruleBreaks.empty()) set.outcome.message += "\n加 --force 可仍然安排.";
    return Report(call, set.outcome);
}

int DutyClear(const Invocation& call) { return OnPlace(call, &ClearDutyPlace); }

int DutyLock(const Invocation& call) {
    return OnPlace(call, [](Exam& exam, int session, const std::string& room) {
        return LockDutyPlace(exam, session, room, true);
    });
}

int DutyUnlock(const Invocation& call) {
    return OnPlace(call, [](Exam& exam, int session, const std::string& room) {
        return LockDutyPlace(exam, session, room, false);
    });
}

int DutyUndo(const Invocation& call) {
    Exam& exam = *call.exam;
    return Report(call, UndoDutyAuto(exam));
}

int DutyStatus(const Invocation& call) {
    Exam& exam = *call.exam;
    const auto read = ReadDutyState(exam);
    if (const std::string* refusal = std::get_if<std::string>(&read)) {
        return Report(call, Outcome::Refused(*refusal));
    }
    const DutyState& state = std::get<DutyState>(read);
    if (call.Has(kJsonOption)) {
        call.out << DutyStatusJson(state) << '\n';
    } else {
        PrintDutyStatus(call.out, state);
    }
    return kExitDone;
}

int DutyExport(const Invocation& call) {
    Exam& exam = *call.exam;
    // Named as the save dialog would take it: .xls added when missing, never over a roster.
    const OutputFile target = CheckOutputFile(exam, call.operands[1], kDutyScheduleFile);
    if (!target.outcome.ok) return Report(call, target.outcome);
    return Report(call, WriteDutySchedule(exam, target.file, target.file.string()));
}

}  // namespace quarnel::cli
