// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The date the program takes as today. Only the front ends read the clock (TodayFromClock);
// everything below them takes the date as an input, so that a run gives the same result on any
// day it is repeated with the same date.
#include <chrono>
#include <optional>
#include <string_view>

namespace quarnel {

using CalendarDate = std::chrono::year_month_day;

// Today in the machine's local time zone (an office's date, not UTC's).
CalendarDate TodayFromClock();

// A valid date written YYYY-MM-DD; nullopt for anything else.
std::optional<CalendarDate> ParseIsoDate(std::string_view text);

}  // namespace quarnel
