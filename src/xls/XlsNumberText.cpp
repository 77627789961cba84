// SPDX-License-Identifier: GPL-3.0-or-later
#include "xls/XlsNumberText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "base/TextChecks.h"

namespace quarnel {

namespace {
// Beyond this range a spreadsheet's General format switches to exponent notation.
constexpr double kLargestPlain = 1e15;
constexpr double kSmallestPlain = 1e-5;
constexpr double kLargestDigits = 1e18;
// The serial number of 9999-12-31 (days since 1899-12-30).
constexpr double kLastDate = 2958466;
constexpr std::int64_t kSecondsPerDay = 86400;

// Days since 1970-01-01 as year, month, day (Howard Hinnant's civil_from_days).
void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

std::string TwoDigits(int n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

// Whether the code holds one of letters outside quoted texts, [bracketed] sections and escapes.
bool ShowsAny(std::string_view code, std::string_view letters) {
    bool quoted = false, bracket = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];  // already lower case
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\\' || c == '_' || c == '*') {
            ++i;
            continue;
        }
        if (c == '[') bracket = true;
        if (c == ']') bracket = false;
        if (bracket) continue;
        if (letters.find(c) != std::string_view::npos) return true;
    }
    return false;
}
}  // namespace

std::string XlsNumberText(double value) {
    if (!std::isfinite(value)) return "#NUM!";
    if (value == 0) return "0";  // -0 included
    std::array<char, 64> buffer;
    const double magnitude = std::fabs(value);
    // A whole number of 16 to 18 digits (an exam or ID number typed into a number cell) as its
    // digits: a cell formatted 0 shows them so, and General's 1.23457E+15 would lose them.
    if (magnitude >= kLargestPlain && magnitude < kLargestDigits && std::trunc(value) == value) {
        return std::to_string(static_cast<std::int64_t>(value));
    }
    const bool plain = magnitude >= kSmallestPlain && magnitude < kLargestPlain;
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                      plain ? std::chars_format::fixed : std::chars_format::scientific);
    std::string text(buffer.data(), result.ptr);
    if (!plain) {
        // "1e+20" as a spreadsheet writes it: "1E+20".
        const auto e = text.find('e');
        if (e != std::string::npos) text[e] = 'E';
    }
    return text;
}

int ZeroPaddedWidth(std::string_view formatCode) {
    const std::string_view first = formatCode.substr(0, formatCode.find(';'));
    if (first.empty() || first.size() > kWidestZeroPadding ||
        first.find_first_not_of('0') != std::string_view::npos) {
        return 0;
    }
    return static_cast<int>(first.size());
}

int NumberFormatShape(std::string_view formatCode) {
    if (const int width = ZeroPaddedWidth(formatCode); width > 0) return width;
    const std::string_view first = formatCode.substr(0, formatCode.find(';'));
    std::string lower(first);
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower.find("general") != std::string::npos) return 0;
    // [h]:mm and [mm]:ss count elapsed time; other [sections] are colours and locales.
    const bool elapsed = lower.find("[h") != std::string::npos ||
                         lower.find("[m") != std::string::npos ||
                         lower.find("[s") != std::string::npos;
    const bool time = elapsed || ShowsAny(lower, "hs");
    // m alone shows months; beside hours or seconds, minutes.
    const bool date = ShowsAny(lower, "yd") || (!time && ShowsAny(lower, "m"));
    if (date && time) return kDateTimeShape;
    if (time) return kTimeShape;
    return date ? kDateShape : 0;
}

int BuiltInFormatShape(std::int64_t id) {
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) ||
        (id >= 50 && id <= 58)) {
        return kDateShape;
    }
    if ((id >= 18 && id <= 21) || id == 32 || id == 33 || (id >= 45 && id <= 47)) {
        return kTimeShape;
    }
    if (id == 22) return kDateTimeShape;
    return 0;
}

std::string DateText(double serial, int shape) {
    if (!std::isfinite(serial) || serial < 0 || serial >= kLastDate) {
        return XlsNumberText(serial);
    }
    const auto seconds = static_cast<std::int64_t>(std::llround(serial * kSecondsPerDay));
    const std::int64_t days = seconds / kSecondsPerDay;
    const std::int64_t ofDay = seconds % kSecondsPerDay;
    int year = 0, month = 0, day = 0;
    CivilFromDays(days - 25569, year, month, day);  // 25569: the serial of 1970-01-01
    const std::string date = std::to_string(year) + "-" + TwoDigits(month) + "-" + TwoDigits(day);
    const std::string time = TwoDigits(static_cast<int>(ofDay / 3600)) + ":" +
                             TwoDigits(static_cast<int>(ofDay / 60 % 60)) + ":" +
                             TwoDigits(static_cast<int>(ofDay % 60));
    if (shape == kTimeShape) return time;
    if (shape == kDateTimeShape) return date + " " + time;
    return date;
}

std::string PaddedNumberText(double value, int width) {
    if (width < 0) return DateText(value, width);
    if (width <= 0 || !std::isfinite(value) || std::fabs(value) >= kLargestPlain) {
        return XlsNumberText(value);
    }
    const double whole = std::round(value);  // half away from zero, as the format shows it
    std::string digits = std::to_string(static_cast<std::int64_t>(std::fabs(whole)));
    if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
    return whole < 0 ? "-" + digits : digits;
}

std::string IsoDateText(std::string_view iso) {
    const bool date = iso.size() >= 10 && iso[4] == '-' && iso[7] == '-';
    if (!date) return std::string(iso);
    if (iso.size() < 19 || iso[10] != 'T') return std::string(iso.substr(0, 10));
    const std::string_view time = iso.substr(11, 8);
    if (time == "00:00:00") return std::string(iso.substr(0, 10));
    return std::string(iso.substr(0, 10)) + " " + std::string(time);
}

std::string IsoDurationText(std::string_view duration) {
    if (!duration.starts_with("PT")) return std::string(duration);
    int parts[3] = {0, 0, 0};  // hours, minutes, seconds
    int value = 0;
    for (const char c : duration.substr(2)) {
        if (IsAsciiDigit(c)) {
            value = std::min(value * 10 + (c - '0'), 1'000'000);
        } else if (c == 'H' || c == 'M' || c == 'S') {
            parts[c == 'H' ? 0 : c == 'M' ? 1 : 2] = value;
            value = 0;
        } else if (c == '.') {
            parts[2] = value;  // the fraction of the seconds is not shown
            value = 0;
            break;
        } else {
            return std::string(duration);
        }
    }
    return TwoDigits(parts[0]) + ":" + TwoDigits(parts[1]) + ":" + TwoDigits(parts[2]);
}

double XlsRkValue(std::uint32_t rk) {
    const bool timesHundred = (rk & 0x1) != 0;
    const bool integer = (rk & 0x2) != 0;
    double value;
    if (integer) {
        value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    } else {
        value = std::bit_cast<double>(static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32);
    }
    return timesHundred ? value / 100 : value;
}

}  // namespace quarnel
