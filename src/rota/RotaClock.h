// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Dates and times of the timetable as a workbook gives them: a spreadsheet date or time (its
// serial number, as the readers show a number cell) or text such as 2027-01-12, 2027/1/12,
// 2027年1月12日, 8:00 or 08:00:00. A date may carry a time, as scripts and date-time cells write
// it (2027-01-12 00:00:00, 46399.0): at midnight it is the date alone, at any other time it is no
// date, since a session's hours stand in columns of their own. Dates are kept as YYYY-MM-DD,
// times as minutes after midnight.
#include <optional>
#include <string>
#include <string_view>

namespace quarnel {

// YYYY-MM-DD for a valid date, alone or at midnight; nullopt for anything else.
std::optional<std::string> ParseSessionDate(std::string_view cell);
// The time of day other than midnight that a valid date carries (08:00, 12:00:30); nullopt for a
// date alone or at midnight and for a cell that is no date.
std::optional<std::string> TimeBesideDate(std::string_view cell);
// Minutes after midnight (0 to 1439); nullopt for anything else.
std::optional<int> ParseSessionTime(std::string_view cell);

// HH:MM.
std::string TimeText(int minutes);

}  // namespace quarnel
