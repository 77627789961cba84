// SPDX-License-Identifier: GPL-3.0-or-later
#include "exam/GradeName.h"

#include <array>

#include "base/TextChecks.h"
#include "exam/ClassLabel.h"
#include "exam/TypedText.h"

namespace quarnel {
namespace {

constexpr std::array<std::string_view, 9> kNumerals = {"一", "二", "三", "四", "五",
                                                       "六", "七", "八", "九"};
constexpr std::string_view kTen = "十";
constexpr std::string_view kYearOfGrade = "年级";
constexpr std::string_view kStartYear = "级";
constexpr std::int64_t kJuniorFirst = 7;   // 初一
constexpr std::int64_t kSeniorFirst = 10;  // 高一
constexpr std::int64_t kStageYears = 3;
constexpr std::int64_t kSchoolYears = 12;

// 1 … 9 for one numeral; 0 for anything else.
int NumeralValue(std::string_view text) {
    for (std::size_t n = 0; n < kNumerals.size(); ++n) {
        if (text == kNumerals[n]) return static_cast<int>(n) + 1;
    }
    return 0;
}

// 一 … 十二 as a grade is written: 十 for 10, 十一, 十二.
std::string NumeralText(std::int64_t n) {
    if (n >= 1 && n <= 9) return std::string(kNumerals[n - 1]);
    if (n == 10) return std::string(kTen);
    return std::string(kTen) + std::string(kNumerals[n - 11]);
}

struct Stage {
    std::string_view prefix;  // as written
    std::string_view shown;   // in the grade's name
    std::int64_t first;       // the number of its first year
};
// Longer prefixes first, so that 初中一年级 is not read as 初 + 中一年级.
constexpr std::array<Stage, 4> kStages = {
    Stage{"初中", "初", kJuniorFirst}, Stage{"高中", "高", kSeniorFirst},
    Stage{"初", "初", kJuniorFirst}, Stage{"高", "高", kSeniorFirst}};

}  // namespace

std::optional<std::int64_t> SmallNumberOf(std::string_view text) {
    if (IsAsciiDigits(text)) {
        if (text.size() > 18) return std::nullopt;
        std::int64_t value = 0;
        for (const char c : text) value = value * 10 + (c - '0');
        return value;
    }
    // [units of tens] 十 [units], or one numeral.
    const std::size_t ten = text.find(kTen);
    if (ten == std::string_view::npos) {
        const int value = NumeralValue(text);
        return value != 0 ? std::optional<std::int64_t>(value) : std::nullopt;
    }
    const std::string_view tens = text.substr(0, ten);
    const std::string_view units = text.substr(ten + kTen.size());
    const int tensValue = tens.empty() ? 1 : NumeralValue(tens);
    const int unitsValue = units.empty() ? 0 : NumeralValue(units);
    if (tensValue == 0 || (!units.empty() && unitsValue == 0)) return std::nullopt;
    return tensValue * 10 + unitsValue;
}

std::optional<GradeName> ParseGradeName(std::string_view raw) {
    std::string text = FullWidthDigitsToAscii(WithoutBlanks(raw));
    std::string_view rest = text;
    // 2024级: the year the grade started.
    if (rest.ends_with(kStartYear) && !rest.ends_with(kYearOfGrade)) {
        const std::string_view year = rest.substr(0, rest.size() - kStartYear.size());
        if (year.size() != 4 || !IsAsciiDigits(year)) return std::nullopt;
        return GradeName{*SmallNumberOf(year), std::string(year) + std::string(kStartYear)};
    }
    const bool ofYears = rest.ends_with(kYearOfGrade);
    if (ofYears) rest.remove_suffix(kYearOfGrade.size());
    for (const Stage& stage : kStages) {
        if (!rest.starts_with(stage.prefix)) continue;
        const auto year = SmallNumberOf(rest.substr(stage.prefix.size()));
        if (!year || *year < 1 || *year > kStageYears) return std::nullopt;
        return GradeName{stage.first + *year - 1,
                         std::string(stage.shown) + std::string(kNumerals[*year - 1])};
    }
    const auto number = SmallNumberOf(rest);
    if (!number) return std::nullopt;
    if (ofYears) {
        if (*number < 1 || *number > kSchoolYears) return std::nullopt;
        return GradeName{*number, NumeralText(*number) + std::string(kYearOfGrade)};
    }
    return GradeName{*number, GradeNumeral(*number)};
}

std::string GradeShown(std::string_view label) {
    const std::string_view name = label.substr(0, label.find('('));
    const std::optional<GradeName> grade = ParseGradeName(name);
    if (grade && grade->name == GradeNumeral(grade->number) && name == grade->name) {
        return grade->name + std::string(kYearOfGrade);
    }
    return std::string(name);
}

int GradeDigit(const GradeName& grade) {
    if (grade.name.starts_with("初")) return static_cast<int>(grade.number - kJuniorFirst + 1);
    if (grade.name.starts_with("高")) return static_cast<int>(grade.number - kSeniorFirst + 1);
    return static_cast<int>(grade.number % 10);
}

}  // namespace quarnel
