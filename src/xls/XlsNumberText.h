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
// width digits); XlsNumberText when width is 0.
std::string PaddedNumberText(double value, int width);

// The 32-bit RK form of a number: integer or top 30 bits of a double, optionally times 100.
double XlsRkValue(std::uint32_t rk);

}  // namespace quarnel
