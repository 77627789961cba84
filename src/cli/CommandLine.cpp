// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CommandLine.h"

#include <algorithm>
#include <optional>

#include "base/ProgramFolderChoice.h"
#include "base/ProgramFolderLock.h"
#include "cli/CommandTable.h"
#include "exam/Exam.h"
#include "exam/ExamTexts.h"
#include "exam/PlanSync.h"
#include "exam/ProgramFolder.h"
#include "exam/RowsBehindPlan.h"

namespace quarnel::cli {
namespace {

constexpr std::string_view kFolderOption = "--folder";
constexpr std::string_view kTodayOption = "--today";

int UsageError(std::ostream& err, const std::string& problem) {
    err << problem << '\n' << UsageText();
    return kExitUsage;
}

}  // namespace

std::string FolderInUseMessage(const std::filesystem::path& programFolder) {
    return "程序文件夹 " + programFolder.string() +
           " 正由本程序的窗口或另一条写入的命令使用,同一时间只能有一个写入者;请关闭窗口或等该命令"
           "结束后再运行此命令.";
}

int RunCommandLine(const std::vector<std::string>& arguments, const ProgramPlace& place,
                   const CalendarDate& today, std::ostream& out, std::ostream& err) {
    std::size_t next = 0;
    std::optional<std::filesystem::path> namedFolder;
    CalendarDate date = today;
    // The program's own options come before the command, in either order.
    while (next < arguments.size()) {
        if (arguments[next] == kFolderOption) {
            if (next + 1 >= arguments.size()) {
                return UsageError(err, "--folder 后面缺少程序文件夹.");
            }
            namedFolder = arguments[next + 1];
        } else if (arguments[next] == kTodayOption) {
            const std::optional<CalendarDate> given =
                next + 1 < arguments.size() ? ParseIsoDate(arguments[next + 1]) : std::nullopt;
            if (!given) return UsageError(err, "--today 后面应为日期,如2027-01-04.");
            date = *given;
        } else {
            break;
        }
        next += 2;
    }
    if (next >= arguments.size()) return UsageError(err, "缺少命令.");
    if (arguments[next] == "--help" || arguments[next] == "-h") {
        out << UsageText();
        return kExitDone;
    }
    const Command* command = FindCommand(arguments[next]);
    if (!command) return UsageError(err, "没有命令 " + arguments[next] + ".");
    // A command of two words (student list) goes before the one of its first word.
    if (next + 1 < arguments.size()) {
        if (const Command* twoWords = FindCommand(arguments[next] + " " + arguments[next + 1])) {
            command = twoWords;
            ++next;
        }
    }

    Invocation call{{}, {}, {}, out, err, date};
    bool writes = command->writes;
    int operandCount = command->operandCount;
    bool repair = false;
    for (++next; next < arguments.size(); ++next) {
        if (command->writes && command->namesExam && arguments[next] == kRepairOption) {
            repair = true;
            continue;
        }
        const auto option =
            std::find_if(command->options.begin(), command->options.end(),
                         [&](const Option& o) { return o.name == arguments[next]; });
        if (option == command->options.end()) {
            call.operands.push_back(arguments[next]);
            continue;
        }
        std::string value;
        if (option->takesValue) {
            if (++next >= arguments.size()) {
                return UsageError(err, arguments[next - 1] + " 后面缺少值.");
            }
            value = arguments[next];
        }
        call.options[std::string(option->name)] = value;
        if (option->dryRun) writes = false;
        if (option->dropsLastOperand) --operandCount;
    }
    if (call.operands.size() != static_cast<std::size_t>(operandCount)) {
        return UsageError(err, std::string(command->name) +
                                   " 的参数应为: " + std::string(command->operandsShown));
    }
    // A folder named by mistake is a mistyped command line; one that cannot be used is refused.
    const OpenedProgramFolder opened = OpenProgramFolder(place, namedFolder, nullptr, !writes);
    if (opened.refusal) {
        if (opened.state == FolderState::Missing && namedFolder) {
            return UsageError(err, *opened.refusal);
        }
        err << *opened.refusal << '\n';
        return kExitRefused;
    }
    const std::filesystem::path& programFolder = opened.folder;
    call.programFolder = programFolder;
    // A writing command must not run beside the window or another writing command on the folder.
    if (writes) {
        const ProgramFolderLock lock(programFolder);
        if (lock.state() == ProgramFolderLock::State::HeldByAnother) {
            err << FolderInUseMessage(programFolder) << '\n';
            return kExitRefused;
        }
        // Holding the folder, what a killed run left is put right first, as at the window's start.
        RecoverKilledRuns(programFolder);
        if (!command->namesExam) return command->run(call);
        Exam exam(programFolder, call.operands.front());
        if (const Outcome inLine = BringExamInLine(exam, repair); !inLine.ok) {
            if (!IsReseatRefusal(inLine.message)) return Report(call, inLine);
            return Report(call,
                          Outcome::Refused(inLine.message + "\n加 " + std::string(kRepairOption) +
                                           " 可按现有名册重新安排考场."));
        }
        call.exam = &exam;
        const int status = command->run(call);
        // The roster's summary a check found true is written once the command has done its
        // work: a command that refuses changes no byte.
        if (status == kExitDone) exam.KeepNotedSummary();
        return status;
    }
    // A reading command takes no lock, waits for none and writes nothing: it reads the exam as
    // the last commit left it, whatever a writer beside it is doing.
    if (!command->namesExam) return command->run(call);
    Exam exam(programFolder, call.operands.front(), Exam::Access::ReadOnly);
    call.exam = &exam;
    const int status = command->run(call);
    if (exam.ReadsCutOffWrite()) out << exam::CutOffWriteNote(exam.Name()) << '\n';
    return status;
}

}  // namespace quarnel::cli
