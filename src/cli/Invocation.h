#pragma once
// One run of a subcommand: the program folder it works on, its arguments and where it reports.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "exam/Outcome.h"

namespace quarnel::cli {

// Exit statuses: done, refused (the message says why), and a command line that is not one.
inline constexpr int kExitDone = 0;
inline constexpr int kExitRefused = 1;
inline constexpr int kExitUsage = 2;

struct Invocation {
    std::filesystem::path programFolder;
    std::vector<std::string> operands;  // the subcommand's arguments, in order, without --yes
    bool yes = false;                   // --yes: a Yes/No question of the command is answered Yes
    std::ostream& out;
    std::ostream& err;
};

// A success's message (if any) on standard output, a refusal's on standard error; the exit
// status that goes with it.
int Report(const Invocation& call, const Outcome& outcome);

}  // namespace quarnel::cli
