// SPDX-License-Identifier: GPL-3.0-or-later
#include "exam/ClassLabel.h"

#include <array>

#include "base/TextChecks.h"
#include "base/TextNumber.h"
#include "exam/GradeName.h"

namespace quarnel {
namespace {

constexpr std::array<std::string_view, 9> kNumerals = {"一", "二", "三", "四", "五",
                                                       "六", "七", "八", "九"};

// Decimal digits with an optional leading "-", as GradeNumeral writes grades outside 1..9.
bool IsSignedDecimal(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    return IsAsciiDigits(text);
}

}  // namespace

std::string GradeNumeral(std::int64_t grade) {
    if (grade >= 1 && grade <= 9) return std::string(kNumerals[grade - 1]);
    return std::to_string(grade);
}

std::string NumeralsToDigits(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        bool replaced = false;
        for (std::size_t n = 0; n < kNumerals.size(); ++n) {
            if (text.substr(i, kNumerals[n].size()) == kNumerals[n]) {
                result.push_back(static_cast<char>('1' + n));
                i += kNumerals[n].size();
                replaced = true;
                break;
            }
        }
        if (!replaced) result.push_back(text[i++]);
    }
    return result;
}

std::string ClassLabel(std::int64_t grade, std::string_view classText) {
    return GradeNumeral(grade) + "(" + std::string(classText) + ")班";
}

RosterFilter ClassCondition(std::string_view label) {
    RosterFilter filter;
    const std::size_t open = label.find('(');
    const std::size_t close = label.rfind(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) {
        filter.matchesNothing = true;
        return filter;
    }
    const std::string_view gradePart = label.substr(0, open);
    const std::string gradeDigits = NumeralsToDigits(gradePart);
    const std::string_view classText = label.substr(open + 1, close - open - 1);
    // The template's labels hold the grade's number; a school's labels its name (高一, 七年级).
    const std::optional<GradeName> named =
        IsSignedDecimal(gradeDigits) ? std::nullopt : ParseGradeName(gradePart);
    if ((!IsSignedDecimal(gradeDigits) && !named) || !IsAsciiDigits(classText)) {
        filter.matchesNothing = true;
        return filter;
    }
    filter.grade = named ? named->number : TextToInteger(gradeDigits);
    filter.classNumber = TextToInteger(classText);
    return filter;
}

RosterFilter ClassCondition(std::string_view label, std::string_view room) {
    RosterFilter filter = ClassCondition(label);
    filter.room = std::string(room);
    return filter;
}

}  // namespace quarnel
