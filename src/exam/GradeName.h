// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a school names its grades, and the grade number the roster stores for each name.
//
// The roster's 年级 field holds a number and every class label starts with the grade's name, so
// the labels carry the names (班级组成, the keys of set.ini) and the number follows from the name
// by one fixed rule, both ways:
//   一 … 九, 1, 10        the number itself (the template's form; labels 一(3)班, 10(2)班)
//   一年级 … 十二年级     1 … 12 (label 七年级(3)班)
//   初一 … 初三           7 … 9 (初一 is the seventh school year; 初中一年级 and 初一年级 too)
//   高一 … 高三           10 … 12 (高中一年级 and 高一年级 too)
//   2024级                2024 (the year the grade started)
// So 初一 and 高一 never share a number, and an exam imported from the template keeps the labels
// and numbers it always had.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quarnel {

struct GradeName {
    std::int64_t number = 0;  // the 年级 field
    std::string name;         // the label's grade part: 一, 高一, 七年级, 2024级
    bool operator==(const GradeName&) const = default;
};

// The grade a text names (blanks and full-width digits allowed); nullopt for a text that names
// none (十三年级, 初四, 高, empty).
std::optional<GradeName> ParseGradeName(std::string_view text);

// The number of a Chinese numeral 一 … 九十九 (十, 十二, 二十, 二十三) or of ASCII digits; nullopt
// for anything else.
std::optional<std::int64_t> SmallNumberOf(std::string_view text);

// The grade of a class label as the lists of grades show it: 一年级 for 一(3)班 (the template's
// grades), the school's name otherwise (高一 for 高一(3)班, 七年级, 2024级).
std::string GradeShown(std::string_view label);

// The one digit a grade has within its school stage: 高一 and 初一 1, 七年级 7, 2024级 4.
int GradeDigit(const GradeName& grade);

}  // namespace quarnel
