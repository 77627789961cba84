// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The value of an operation's result that a test needs to go on: a refusal ends the test with its
// message, as GoogleTest reports a thrown exception.
#include <stdexcept>
#include <utility>

#include "exam/Outcome.h"

namespace quarnel::test {

template <class T>
T ValueOf(Expected<T> result) {
    if (!result) throw std::runtime_error("refused: " + result.message());
    return std::move(*result);
}

}  // namespace quarnel::test
