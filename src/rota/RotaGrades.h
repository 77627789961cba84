// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The grades of an exam as the schedule names them: from its class labels, each grade by the name
// its first label gives it (一 for 一(3)班, 高一, 初二, 七年级).
#include <cstdint>
#include <string>
#include <vector>

#include "exam/GradeName.h"

namespace quarnel {

// The grades of class labels, in label order, each once, with the name of the first label of it.
std::vector<GradeName> NamedGradesOf(const std::vector<std::string>& classes);

// The name of a grade among grades (高一); its numeral when it is none of them.
std::string NameOfGrade(const std::vector<GradeName>& grades, std::int64_t number);

}  // namespace quarnel
