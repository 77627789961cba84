// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The checks before the label workbook or the room pack is written, as the command line answers
// and reports them: the question whether to go on with classes still unplaced is answered Yes
// only by --yes, and shown when it is not.
#include <functional>
#include <optional>
#include <string>

#include "cli/Invocation.h"
#include "sheets/LabelWorkbook.h"

namespace quarnel::cli {

// The answer to the checks' question: --yes given.
std::function<bool(const std::string& question)> AnswerOf(const Invocation& call);

// The exit status when the checks stopped the command (their message on standard error);
// nullopt when it goes on.
std::optional<int> PrintingRefusal(const Invocation& call, const LabelWorkbookReadiness& ready);

}  // namespace quarnel::cli
