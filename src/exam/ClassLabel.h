// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one text that names a class: grade numeral + "(" + class text + ")班", e.g. 一(3)班.
// Grades 1..9 use the numerals 一..九; any other grade is written in decimal digits (0(3)班,
// 10(2)班) so that the label still reads back to the same grade.
#include <cstdint>
#include <string>
#include <string_view>

#include "store/RosterStore.h"

namespace quarnel {

// 1..9 -> 一..九; any other number -> its decimal digits.
std::string GradeNumeral(std::int64_t grade);

// Every 一..九 replaced by 1..9; everything else unchanged.
std::string NumeralsToDigits(std::string_view text);

std::string ClassLabel(std::int64_t grade, std::string_view classText);

// The roster filter that selects the label's students: grade from the part before the first "("
// (its number, or a grade name as GradeName.h reads it: 高一(3)班 selects grade 10), class number
// from the text between it and the last ")". A class text that is not a plain
// decimal number ("03" is) selects nothing, as does a label without the brackets.
RosterFilter ClassCondition(std::string_view label);
// The same, restricted to the students placed in room.
RosterFilter ClassCondition(std::string_view label, std::string_view room);

}  // namespace quarnel
