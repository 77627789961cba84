// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/PrintingChecks.h"

namespace quarnel::cli {

std::function<bool(const std::string& question)> AnswerOf(const Invocation& call) {
    return [&call](const std::string& question) {
        // Without --yes the question is the answer: shown, and nothing is written.
        const bool yes = call.Has(kYesOption);
        if (!yes) call.err << question << '\n';
        return yes;
    };
}

std::optional<int> PrintingRefusal(const Invocation& call, const LabelWorkbookReadiness& ready) {
    if (ready.verdict == LabelWorkbookReadiness::Verdict::Ready) return std::nullopt;
    if (!ready.message.empty()) call.err << ready.message << '\n';
    return kExitRefused;
}

}  // namespace quarnel::cli
