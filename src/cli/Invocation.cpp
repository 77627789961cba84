// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Invocation.h"

namespace quarnel::cli {

int Report(const Invocation& call, const Outcome& outcome) {
    if (!outcome.message.empty()) (outcome.ok ? call.out : call.err) << outcome.message << '\n';
    return outcome.ok ? kExitDone : kExitRefused;
}

}  // namespace quarnel::cli
