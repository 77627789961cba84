// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One run of a subcommand: the program folder it works on, its arguments and where it reports.
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "base/Today.h"
#include "exam/Outcome.h"

namespace quarnel {
class Exam;
}

namespace quarnel::cli {

// Exit statuses: done, refused (the message says why), and a command line that is not one.
inline constexpr int kExitDone = 0;
inline constexpr int kExitRefused = 1;
inline constexpr int kExitUsage = 2;

// The options of the commands.
inline constexpr std::string_view kYesOption = "--yes";  // a Yes/No question is answered Yes
inline constexpr std::string_view kPerRoomOption = "--per-room";
inline constexpr std::string_view kSingleOption = "--single";
inline constexpr std::string_view kFillOption = "--fill";                 // 尽量坐满
inline constexpr std::string_view kMixedGradesOption = "--mixed-grades";  // 同年级同考场 off
inline constexpr std::string_view kGradesOption = "--grades";
inline constexpr std::string_view kDryRunOption = "--dry-run";
inline constexpr std::string_view kUpdateOption = "--update";
inline constexpr std::string_view kAppendOption = "--append";
inline constexpr std::string_view kNameOption = "--name";
inline constexpr std::string_view kSeatOption = "--seat";
inline constexpr std::string_view kExamNumberOption = "--exam-number";
inline constexpr std::string_view kNoClassRuleOption = "--no-class-rule";
inline constexpr std::string_view kNoSubjectRuleOption = "--no-subject-rule";
inline constexpr std::string_view kAllowMissingOption = "--allow-missing";
inline constexpr std::string_view kAllowUnknownOption = "--allow-unknown";  // teachers
inline constexpr std::string_view kForceOption = "--force";
inline constexpr std::string_view kLocationOnlyOption = "--location-only";  // invigilate
inline constexpr std::string_view kJsonOption = "--json";
inline constexpr std::string_view kMapOption = "--map";  // import: 姓名=学生姓名,班级=行政班
inline constexpr std::string_view kHeaderRowOption = "--header-row";
inline constexpr std::string_view kClassOption = "--class";
inline constexpr std::string_view kPatternOption = "--pattern";  // numbers
inline constexpr std::string_view kReplaceOption = "--replace";
inline constexpr std::string_view kYearOption = "--year";
inline constexpr std::string_view kFormsOption = "--forms";
inline constexpr std::string_view kColumnsOption = "--columns";
inline constexpr std::string_view kRowsOption = "--rows";
inline constexpr std::string_view kByColumnOption = "--by-column";
// Every writing command on an exam: students moved into other rooms when the roster no longer
// matches the plan.
inline constexpr std::string_view kRepairOption = "--repair";

struct Invocation {
    std::filesystem::path programFolder;
    std::vector<std::string> operands;  // the subcommand's arguments, in order, without options
    std::map<std::string, std::string, std::less<>> options;  // given option -> its value
    std::ostream& out;
    std::ostream& err;
    // The date taken as today: the clock's, or what --today gives.
    CalendarDate today;
    // The exam a command that names one works on, opened once by the command line (a writer's
    // brought in line first); null for the commands that name none.
    Exam* exam = nullptr;

    bool Has(std::string_view option) const { return options.find(option) != options.end(); }
};

// A success's message (if any) on standard output, a refusal's on standard error; the exit
// status that goes with it.
int Report(const Invocation& call, const Outcome& outcome);

}  // namespace quarnel::cli
