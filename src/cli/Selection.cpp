// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Selection.h"

#include <algorithm>
#include <optional>

#include "base/TextChecks.h"
#include "base/TextNumber.h"
#include "exam/Exam.h"
#include "exam/ExamTexts.h"

namespace quarnel::cli {
namespace {

constexpr std::string_view kRoomPrefix = "第";
constexpr std::string_view kRoomSuffix = "考场";

// The number of 第N考场 or N; nullopt for any other text. At most 18 digits, so it fits.
std::optional<std::int64_t> RoomNumber(std::string_view operand) {
    std::string_view digits = operand;
    if (digits.starts_with(kRoomPrefix) && digits.ends_with(kRoomSuffix) &&
        digits.size() > kRoomPrefix.size() + kRoomSuffix.size()) {
        digits = digits.substr(kRoomPrefix.size(),
                               digits.size() - kRoomPrefix.size() - kRoomSuffix.size());
    }
    if (!IsAsciiDigits(digits) || digits.size() > 18) return std::nullopt;
    return TextToInteger(digits);
}

std::string RoomNotFound(const Exam& exam, std::string_view operand) {
    const std::optional<std::int64_t> number = RoomNumber(operand);
    const std::string shown = number ? exam::RoomName(*number) : std::string(operand);
    return "本次考试没有" + shown + ",共有" + std::to_string(exam.RoomCount()) + "个考场!";
}

bool Listed(const std::vector<std::string>& labels, std::string_view label) {
    return std::find(labels.begin(), labels.end(), label) != labels.end();
}

}  // namespace

Expected<std::string> SelectRoom(const Exam& exam, std::string_view operand) {
    if (operand.empty()) return Expected<std::string>::Refused(exam::kNoRoomSelected);
    const std::optional<std::int64_t> number = RoomNumber(operand);
    if (!number || *number < 1 || *number > exam.RoomCount()) {
        return Expected<std::string>::Refused(RoomNotFound(exam, operand));
    }
    return exam::RoomName(*number);
}

Expected<std::string> SelectPendingClass(const Exam& exam, std::string_view label) {
    if (label.empty()) return Expected<std::string>::Refused(exam::kNoClassSelected);
    if (!Listed(exam.PendingClasses(), label)) {
        return Expected<std::string>::Refused(ClassNotPending(label));
    }
    return std::string(label);
}

std::string SelectedOrNone(const Expected<std::string>& selection) {
    return selection ? *selection : std::string();
}

bool IsExamClass(const Exam& exam, std::string_view label) { return Listed(exam.Classes(), label); }

std::string ClassNotPending(std::string_view label) {
    return std::string(label) + "不是待选班级,请用 status 查看待选班级!";
}

Outcome NamingOperands(Outcome outcome, const Expected<std::string>& room,
                       const Expected<std::string>& pendingClass) {
    if (outcome.ok) return outcome;
    if (outcome.message == exam::kNoRoomSelected && !room) return room.refusal();
    if (outcome.message == exam::kNoClassSelected && !pendingClass) return pendingClass.refusal();
    return outcome;
}

}  // namespace quarnel::cli
