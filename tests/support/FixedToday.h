// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The date every test takes as today, whatever the clock says; CI runs the suite once more under
// another clock, so that a test that reads the clock anyway fails at once.
#include "base/Today.h"

namespace quarnel::test {

inline constexpr CalendarDate kFixedToday{std::chrono::year(2026), std::chrono::month(9),
                                          std::chrono::day(1)};
inline constexpr const char* kFixedTodayText = "2026-09-01";

}  // namespace quarnel::test
