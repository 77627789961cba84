#pragma once
// A number as a General-formatted cell shows it: whole numbers without a decimal part, others in
// their shortest decimal form that reads back as the same double.
#include <cstdint>
#include <string>

namespace quarnel {

std::string XlsNumberText(double value);

// The 32-bit RK form of a number: integer or top 30 bits of a double, optionally times 100.
double XlsRkValue(std::uint32_t rk);

}  // namespace quarnel
