// SPDX-License-Identifier: GPL-3.0-or-later
#include "exam/ClassText.h"

#include "base/TextChecks.h"
#include "base/TextEdit.h"
#include "exam/TypedText.h"

namespace quarnel {
namespace {

constexpr std::string_view kClassWord = "班";
constexpr std::string_view kMostClassDigits = "9999";

// Full-width brackets as ASCII ones.
std::string AsciiBrackets(std::string_view text) {
    return ReplaceAll(ReplaceAll(text, "（", "("), "）", ")");
}

std::optional<std::int64_t> ClassNumberOf(std::string_view text) {
    const std::string whole = WholeNumberText(text);
    if (whole.size() > kMostClassDigits.size()) return std::nullopt;
    return SmallNumberOf(whole);
}

// The grade part before the class: empty for none, else a grade name or nothing at all.
bool ReadGradePart(std::string_view text, ClassText& into) {
    if (text.empty()) return true;
    into.grade = ParseGradeName(text);
    return into.grade.has_value();
}

}  // namespace

std::string WholeNumberText(std::string_view text) {
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos || point == 0) return std::string(text);
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = text.substr(point + 1);
    const bool digits = IsAsciiDigits(whole);
    const bool zeros =
        !fraction.empty() && fraction.find_first_not_of('0') == std::string_view::npos;
    return digits && zeros ? std::string(whole) : std::string(text);
}

std::optional<ClassText> ParseClassText(std::string_view raw) {
    std::string text = AsciiBrackets(FullWidthDigitsToAscii(WithoutBlanks(raw)));
    std::string_view rest = text;
    if (rest.ends_with(kClassWord)) rest.remove_suffix(kClassWord.size());
    ClassText result;
    if (rest.ends_with(')')) {
        const std::size_t open = rest.rfind('(');
        if (open == std::string_view::npos) return std::nullopt;
        const auto number = ClassNumberOf(rest.substr(open + 1, rest.size() - open - 2));
        if (!number || !ReadGradePart(rest.substr(0, open), result)) return std::nullopt;
        result.classNumber = *number;
        return result;
    }
    // 初二3班, 2024级3班, 3, 3.0: the digits at the end are the class.
    std::size_t start = rest.size();
    while (start > 0 && (IsAsciiDigit(rest[start - 1]) || rest[start - 1] == '.')) {
        --start;
    }
    if (start == rest.size()) {
        // 三班: a numeral class with no grade before it.
        const auto number = SmallNumberOf(rest);
        if (!number) return std::nullopt;
        result.classNumber = *number;
        return result;
    }
    const auto number = ClassNumberOf(rest.substr(start));
    if (!number || !ReadGradePart(rest.substr(0, start), result)) return std::nullopt;
    result.classNumber = *number;
    return result;
}

std::string SchoolClassLabel(const GradeName& grade, std::int64_t classNumber) {
    return grade.name + "(" + std::to_string(classNumber) + ")" + std::string(kClassWord);
}

}  // namespace quarnel
