// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What an operation of the exam returns: done or refused, with the message the operator is shown
// (a refusal always has one; a success may have one, such as "设置成功"). Never dropped: a caller
// shows it, returns it or acts on it.
#include <string>

namespace quarnel {

struct [[nodiscard]] Outcome {
    bool ok = true;
    std::string message;

    static Outcome Done(std::string message = {}) { return {true, std::move(message)}; }
    static Outcome Refused(std::string message) { return {false, std::move(message)}; }
};

}  // namespace quarnel
