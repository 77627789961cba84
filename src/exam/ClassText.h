// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A class as schools write it in one cell or a sheet's name, read into grade and class number:
// 一(3)班, 高一(3)班, 高一（3）班, 高一(03)班, 初二3班, 七年级(3)班, 一年级3班, 2024级3班, or only
// the class: 3, 3.0, 3班, (3)班, 三班 (the grade then comes from elsewhere).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "exam/GradeName.h"

namespace quarnel {

struct ClassText {
    std::optional<GradeName> grade;  // absent when the text names only the class
    std::int64_t classNumber = 0;    // a number: 03 is 3
};

// nullopt for a text that names no class (empty, 高一, 三(A)班, 初四(3)班).
std::optional<ClassText> ParseClassText(std::string_view text);

// The label of a class: the grade's name + "(" + number + ")班", e.g. 高一(3)班.
std::string SchoolClassLabel(const GradeName& grade, std::int64_t classNumber);

// "16" for "16", "16.0" and "16.00": a whole number as a spreadsheet cell may hold it; the text
// itself when it is no such number.
std::string WholeNumberText(std::string_view text);

}  // namespace quarnel
