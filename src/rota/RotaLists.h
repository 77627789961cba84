// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lists of a teacher row (subjects, classes, session numbers): entries separated by "," "，"
// "、" "/" or blanks, each trimmed, empty entries left out. Class labels are read with the
// brackets of a Chinese keyboard too: 一（1）班 is 一(1)班.
#include <string>
#include <string_view>
#include <vector>

namespace quarnel {

std::vector<std::string> SplitRotaList(std::string_view cell);

// The text without blanks (spaces, tabs) before and after it.
std::string TrimBlanks(std::string_view text);

// The label with full-width brackets made plain.
std::string PlainClassLabel(std::string_view label);

// The entries joined by "," for display (语文,数学).
std::string JoinRotaList(const std::vector<std::string>& entries, std::string_view separator = ",");

}  // namespace quarnel
