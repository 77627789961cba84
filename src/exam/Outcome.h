// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What an operation of the exam returns: done or refused, with the message the operator is shown
// (a refusal always has one; a success may have one, such as "设置成功"), and, when a lower layer
// knows it, the cause behind the message. Never dropped: a caller shows it, returns it or acts on
// it. An operation that gives a value on success returns Expected<T>: the value, or the refusal
// in its place.
#include <concepts>
#include <optional>
#include <string>
#include <utility>

#include "xls/OpenResult.h"

namespace quarnel {

// Where a refusal came from when a lower layer said more than the message does: the errno of the
// system call that failed, or how a workbook reader ended. Callers that act on a cause read it
// here instead of reading the message.
struct Cause {
    int error = 0;                      // errno; 0 when no system call failed
    std::optional<OpenResult> opening;  // set when a workbook did not open
    bool operator==(const Cause&) const = default;
};

struct [[nodiscard]] Outcome {
    bool ok = true;
    std::string message;
    Cause cause;

    static Outcome Done(std::string message = {}) { return {true, std::move(message), {}}; }
    static Outcome Refused(std::string message, Cause cause = {}) {
        return {false, std::move(message), std::move(cause)};
    }
};

template <class T>
class [[nodiscard]] Expected {
  public:
    Expected(T value) : value_(std::move(value)) {}
    // An outcome given in place of a value is a refusal, whatever its flag says: there is no value
    // to go with it.
    Expected(Outcome refusal) : refusal_(std::move(refusal)) { refusal_.ok = false; }
    static Expected Refused(std::string message, Cause cause = {}) {
        return Expected(Outcome::Refused(std::move(message), std::move(cause)));
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    // The value; only of an Expected that is ok.
    T& operator*() & { return *value_; }
    const T& operator*() const& { return *value_; }
    T&& operator*() && { return std::move(*value_); }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }

    // The refusal (message and cause); Done with no message for an Expected that is ok.
    const Outcome& refusal() const { return refusal_; }
    const std::string& message() const { return refusal_.message; }

    // Equal when both hold equal values, or both are refused with the same message and cause.
    friend bool operator==(const Expected& a,
                           const Expected& b) requires std::equality_comparable<T> {
        if (a.ok() || b.ok()) return a.value_ == b.value_;
        return a.refusal_.message == b.refusal_.message && a.refusal_.cause == b.refusal_.cause;
    }

  private:
    std::optional<T> value_;
    Outcome refusal_;
};

}  // namespace quarnel
