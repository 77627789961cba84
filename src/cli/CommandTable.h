// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The subcommands of quarnel-cli, one row each: what the command line names, how many operands
// it takes and whether it changes the program folder's files (jilu.ini, 名册模板.xls, an exam's
// workspace). Everything that has to hold for the writing commands alone (a lock of the program
// folder, say) belongs where the table is read, in RunCommandLine.
#include <span>
#include <string_view>

#include "cli/Invocation.h"

namespace quarnel::cli {

// An option a command takes, such as --yes or --per-room 30.
struct Option {
    std::string_view name;
    bool takesValue = false;        // the argument after it is its value
    bool dryRun = false;            // given, the command changes nothing even when its row writes
    bool dropsLastOperand = false;  // given, the command takes one operand fewer
};

struct Command {
    std::string_view name;
    std::string_view operandsShown;  // the operands and options as the usage text names them
    int operandCount = 0;
    std::span<const Option> options;
    bool writes = false;
    int (*run)(const Invocation& call) = nullptr;
    // The first operand names an exam, which a writing command brings in line with its plan
    // before it changes anything.
    bool namesExam = true;
};

std::span<const Command> Commands();
// The command of that name (a command of two words, student list, by both); nullptr for none.
const Command* FindCommand(std::string_view name);

// The usage text: the form of the command line and every command's line.
std::string UsageText();

}  // namespace quarnel::cli
