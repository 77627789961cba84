// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The header row a roster must start with: A1 to E1 "年级", "班号", "姓名", "座号", "考号".
#include <array>
#include <string>
#include <string_view>

#include "exam/Outcome.h"

namespace quarnel {

constexpr std::array<std::string_view, 5> kRosterHeader = {"年级", "班号", "姓名", "座号", "考号"};

// Done when A1 to E1 hold the header (blanks around a cell's text do not count); otherwise refused
// with the message for the operator, which names the first cell that differs and what it holds,
// so that a title row above the header or an extra first column is plain to see.
[[nodiscard]] Outcome CheckRosterHeader(const std::array<std::string, 5>& firstRow);

}  // namespace quarnel
