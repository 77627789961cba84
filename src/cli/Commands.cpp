// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Commands.h"

#include <optional>

#include "base/TextChecks.h"
#include "base/TextNumber.h"
#include "cli/PrintingChecks.h"
#include "cli/Selection.h"
#include "exam/AssignRange.h"
#include "exam/ClassText.h"
#include "exam/ClearRoom.h"
#include "exam/Exam.h"
#include "exam/ExamTexts.h"
#include "exam/Invigilation.h"
#include "exam/OutputFile.h"
#include "exam/Progress.h"
#include "exam/RoomCount.h"
#include "exam/WorkbookWriting.h"
#include "roster/RosterImport.h"
#include "roster/RosterStatusLine.h"
#include "roster/RosterTemplate.h"
#include "roster/RosterUpdate.h"
#include "sheets/LabelWorkbook.h"
#include "sheets/RosterExport.h"
#include "xls/CellAddress.h"

namespace quarnel::cli {
namespace {

// The window's range boxes take digits only; an empty box is the operation's own refusal.
std::optional<std::string> RangeTextRefusal(std::string_view start, std::string_view end) {
    const auto digitsOrEmpty = [](std::string_view text) {
        return text.empty() || IsAsciiDigits(text);
    };
    if (digitsOrEmpty(start) && digitsOrEmpty(end)) return std::nullopt;
    return "起止人数只能填写数字!";
}

// The room count as one of the window's choices "1" to "100", exactly as its items read.
bool IsRoomCountChoice(std::string_view text) {
    return IsAsciiDigits(text) && text.size() <= 3 && text.front() != '0' &&
           std::stoi(std::string(text)) <= kRoomCountChoices;
}

struct Invigilators {
    std::string first;
    std::string second;
};
// "张老师" or "张老师,李老师": the window's two invigilator boxes; nullopt for more names.
std::optional<Invigilators> SplitInvigilators(std::string_view names) {
    const std::size_t comma = names.find(',');
    if (comma == std::string_view::npos) return Invigilators{std::string(names), {}};
    const std::string_view second = names.substr(comma + 1);
    if (second.find(',') != std::string_view::npos) return std::nullopt;
    return Invigilators{std::string(names.substr(0, comma)), std::string(second)};
}

// A workbook written from the command line, to the file named as the save dialog would take it:
// the extension added when missing, refused over another kind of file or a roster of the exam.
// Nobody watches its progress.
using WriteOutput = Outcome (*)(Exam&, const std::filesystem::path&, std::string_view, Progress&);
int WriteChosenWorkbook(const Invocation& call, Exam& exam, const OutputKind& kind,
                        WriteOutput write) {
    const OutputFile target = CheckOutputFile(exam, call.operands[1], kind);
    if (!target.outcome.ok) return Report(call, target.outcome);
    Progress unwatched;
    return Report(call, write(exam, target.file, target.file.string(), unwatched));
}

std::string ImportModeRefusal(int students) {
    return "本次考试已有" + std::to_string(students) +
           "名学生,请选择: 加 --update 按新名册更新(已安排的学生考场和座位不变), 加 --append "
           "把新名册追加到现有学生之后.";
}

// import EXAM FILE --update [--dry-run]: the preview, then the update unless it is a dry run.
int UpdateRoster(const Invocation& call, Exam& exam, const RosterImportChoices& choices) {
    const RosterUpdatePreview preview = PreviewRosterUpdate(exam, call.operands[1], choices);
    if (!preview.outcome.ok) return Report(call, preview.outcome);
    call.out << UpdatePreviewText(preview.plan) << '\n';
    for (const std::string& warning : preview.warnings) call.out << warning << '\n';
    if (call.Has(kDryRunOption)) return kExitDone;
    const RosterImported updated = ApplyRosterUpdate(exam, preview.plan, call.operands[1]);
    const int status = Report(call, updated.outcome);
    if (updated.outcome.ok) call.out << RosterStatusLine(exam) << '\n';
    return status;
}

// What --map, --header-row and --class choose of the roster's columns; the refusal of a choice
// that reads as none.
std::string ReadImportChoices(const Invocation& call, RosterImportChoices& choices) {
    if (const auto map = call.options.find(kMapOption); map != call.options.end()) {
        if (std::string refusal = ParseColumnMapping(map->second, choices.columns);
            !refusal.empty()) {
            return refusal;
        }
    }
    if (const auto row = call.options.find(kHeaderRowOption); row != call.options.end()) {
        const std::int64_t number = TextToInteger(row->second);
        if (!IsAsciiDigits(row->second) || row->second.size() > 5 || number < 1 ||
            number > kMaxRows) {
            return "表头所在行应为1到" + std::to_string(kMaxRows) + "之间的整数!";
        }
        choices.columns.headerRow = static_cast<int>(number);
    }
    if (const auto given = call.options.find(kClassOption); given != call.options.end()) {
        const std::optional<ClassText> parsed = ParseClassText(given->second);
        if (!parsed || !parsed->grade) {
            return "班级\"" + given->second + "\"无法识别,应写作如高一(3)班!";
        }
        choices.className = given->second;
    }
    return {};
}

}  // namespace

int SaveTemplate(const Invocation& call) {
    const std::string& file = call.operands[0];
    if (const WriteResult saved = SaveRosterTemplate(call.programFolder, file); !saved) {
        return Report(call, SaveFailed(file, saved));
    }
    return kExitDone;
}

int Import(const Invocation& call) {
    if (call.Has(kUpdateOption) && call.Has(kAppendOption)) {
        return Report(call, Outcome::Refused("--update 和 --append 只能选一个!"));
    }
    if (call.Has(kDryRunOption) && !call.Has(kUpdateOption)) {
        return Report(call, Outcome::Refused("--dry-run 只能与 --update 一起使用!"));
    }
    Exam& exam = *call.exam;
    if (Outcome name = exam.CheckName(); !name.ok) {
        return Report(call, std::move(name));
    }
    const int students = exam.StudentCount();
    const bool update = students > 0 && call.Has(kUpdateOption);
    if (students > 0 && !update && !call.Has(kAppendOption)) {
        return Report(call, Outcome::Refused(ImportModeRefusal(students)));
    }
    RosterImportChoices choices;
    if (std::string refusal = ReadImportChoices(call, choices); !refusal.empty()) {
        return Report(call, Outcome::Refused(refusal));
    }
    if (update) return UpdateRoster(call, exam, choices);
    if (const Outcome prepared = PrepareRosterImport(exam); !prepared.ok) {
        return Report(call, prepared);
    }
    const RosterImported imported = ImportRoster(exam, call.operands[1], choices);
    const int status = Report(call, imported.outcome);
    if (imported.outcome.ok) {
        call.out << RosterStatusLine(exam) << '\n';
        for (const std::string& warning : imported.warnings) call.out << warning << '\n';
    }
    return status;
}

int SetRooms(const Invocation& call) {
    const std::string& count = call.operands[1];
    if (!IsRoomCountChoice(count)) {
        return Report(call, Outcome::Refused("考场数只能是1到" + std::to_string(kRoomCountChoices) +
                                             "之间的整数!"));
    }
    Exam& exam = *call.exam;
    return Report(call, SetRoomCount(exam, count));
}

int Assign(const Invocation& call) {
    const std::string& roomOperand = call.operands[1];
    const std::string& label = call.operands[2];
    if (const auto refusal = RangeTextRefusal(call.operands[3], call.operands[4])) {
        return Report(call, Outcome::Refused(*refusal));
    }
    Exam& exam = *call.exam;
    // A class the roster does not have could never be selected, nor its head count shown.
    if (exam.HasRoster() && !IsExamClass(exam, label)) {
        return Report(call, Outcome::Refused(ClassNotPending(label)));
    }
    RangeRequest request;
    const Expected<std::string> room = SelectRoom(exam, roomOperand);
    const Expected<std::string> pendingClass = SelectPendingClass(exam, label);
    request.room = SelectedOrNone(room);
    request.label = SelectedOrNone(pendingClass);
    request.countedClass = label;  // the class named is the one whose head count counts
    request.startText = call.operands[3];
    request.endText = call.operands[4];
    const RangePlaced placed = AssignRange(exam, request);
    return Report(call, NamingOperands(placed.outcome, room, pendingClass));
}

int Clear(const Invocation& call) {
    Exam& exam = *call.exam;
    const Expected<std::string> room = SelectRoom(exam, call.operands[1]);
    return Report(call, NamingOperands(ClearRoom(exam, SelectedOrNone(room)), room));
}

int Invigilate(const Invocation& call) {
    Exam& exam = *call.exam;
    // The checks the window makes before it opens the invigilation window.
    if (const InvigilationOpening opening = CheckInvigilationOpening(exam); !opening.outcome.ok) {
        return Report(call, opening.outcome);
    }
    const Expected<std::string> room = SelectRoom(exam, call.operands[1]);
    if (call.Has(kLocationOnlyOption)) {
        return Report(
            call,
            NamingOperands(SetRoomLocation(exam, SelectedOrNone(room), call.operands[2]), room));
    }
    const std::optional<Invigilators> names = SplitInvigilators(call.operands[3]);
    if (!names) return Report(call, Outcome::Refused("每个考场最多填入两位监考老师!"));
    const Outcome set =
        SetInvigilation(exam, SelectedOrNone(room), names->first, names->second, call.operands[2]);
    return Report(call, NamingOperands(set, room));
}

int Labels(const Invocation& call) {
    Exam& exam = *call.exam;
    if (const auto refused = PrintingRefusal(call, CheckLabelWorkbook(exam, AnswerOf(call)))) {
        return *refused;
    }
    return WriteChosenWorkbook(call, exam, kLabelWorkbookFile, &WriteLabelWorkbook);
}

int Export(const Invocation& call) {
    Exam& exam = *call.exam;
    if (Outcome name = exam.CheckName(false); !name.ok) {
        return Report(call, std::move(name));
    }
    return WriteChosenWorkbook(call, exam, kRosterExportFile, &WriteRosterExport);
}

}  // namespace quarnel::cli
