// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A number as a General-formatted cell shows it: whole numbers without a decimal part, others in
// their shortest decimal form that reads back as the same double.
#include <cstdint>
#include <string>
#include <string_view>

namespace quarnel {

std::string XlsNumberText(double value);

// A longer run of zeros is no exam-number format; the cap also keeps a hostile format from
// multiplying the size of every number cell.
constexpr int kWidestZeroPadding = 30;

// How many digits a number format pads whole numbers to with leading zeros: N for a format whose
// first section is N zeros ("00000000" shows 101001 as 00101001, as offices format exam numbers),
// 0 for every other format.
int ZeroPaddedWidth(std::string_view formatCode);

// The number as a cell formatted with width zeros shows it (rounded to a whole number, at least
// width digits); XlsNumberText when width is 0; DateText for a date or time shape.
std::string PaddedNumberText(double value, int width);

// How a number format shows a number, as the readers pass it on per cell format: a zero padding
// width (0 and up, as ZeroPaddedWidth) or one of these.
constexpr int kDateShape = -1;      // 2024-01-15
constexpr int kTimeShape = -2;      // 13:30:00
constexpr int kDateTimeShape = -3;  // 2024-01-15 13:30:00

// The shape of a format code: a padding width, or a date, time or both when the code shows
// years, months, days, hours, minutes or seconds outside quoted text and [colour] sections.
int NumberFormatShape(std::string_view formatCode);
// The shape of a built-in format id without a code in the file (14-22 and 45-47, and the dates
// of the Chinese built-in formats 27-36 and 50-58); 0 for the others.
int BuiltInFormatShape(std::int64_t id);

// The serial number of a date cell (days since 1899-12-30, the fraction the time of day) as
// the shape shows it, the same from every file format; a number outside years 1900-9999 as
// XlsNumberText writes it.
std::string DateText(double serial, int shape);

// An ISO 8601 date or date and time (2024-01-15, 2024-01-15T13:30:00, with an optional fraction
// or zone) as DateText shows it: the date alone when its time is midnight; the text itself when
// it is none.
std::string IsoDateText(std::string_view iso);
// An ISO 8601 duration of a time cell (PT13H30M00S) as DateText shows a time; the text itself
// when it is none.
std::string IsoDurationText(std::string_view duration);

// The 32-bit RK form of a number: integer or top 30 bits of a double, optionally times 100.
double XlsRkValue(std::uint32_t rk);

}  // namespace quarnel
