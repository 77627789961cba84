// SPDX-License-Identifier: GPL-3.0-or-later
#include "rota/RotaClock.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "rota/RotaLists.h"

namespace quarnel {
namespace {

// The numbers of a text such as 2027/1/12 or 8:05:00 between the given separators; nullopt when
// anything else stands between them or a number is missing.
std::optional<std::vector<int>> NumbersBetween(std::string_view text,
                                               const std::vector<std::string_view>& separators) {
    std::vector<int> numbers;
    for (std::size_t i = 0; i <= separators.size(); ++i) {
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end == text.data() || end - text.data() > 4)
            return std::nullopt;
        numbers.push_back(value);
        text.remove_prefix(static_cast<std::size_t>(end - text.data()));
        if (i == separators.size()) break;
        if (text.substr(0, separators[i].size()) != separators[i]) return std::nullopt;
        text.remove_prefix(separators[i].size());
    }
    if (!text.empty()) return std::nullopt;
    return numbers;
}

std::optional<std::string> DateText(int year, int month, int day) {
    using namespace std::chrono;
    const year_month_day date{std::chrono::year(year), std::chrono::month(month),
                              std::chrono::day(day)};
    if (year < 1900 || year > 9999 || !date.ok()) return std::nullopt;
    char text[11];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return std::string(text);
}

// A number cell's text (the readers write XlsNumberText: digits, maybe a point and a fraction).
std::optional<double> SerialNumber(std::string_view cell) {
    double value = 0;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    if (error != std::errc() || end != cell.data() + cell.size() || !(value >= 0)) {
        return std::nullopt;
    }
    return value;
}

constexpr int kSecondsPerDay = 24 * 60 * 60;

// Seconds after midnight of a clock text: 8:00, 08:00:00 or 14：30; nullopt for anything else.
std::optional<int> ClockSeconds(std::string_view text) {
    for (const auto& separators :
         std::vector<std::vector<std::string_view>>{{":"}, {":", ":"}, {"："}}) {
        const auto numbers = NumbersBetween(text, separators);
        if (!numbers) continue;
        const int hours = (*numbers)[0];
        const int minutes = (*numbers)[1];
        const int seconds = numbers->size() > 2 ? (*numbers)[2] : 0;
        if (hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
        return (hours * 60 + minutes) * 60 + seconds;
    }
    return std::nullopt;
}

struct DateAndTime {
    std::string date;  // YYYY-MM-DD
    int seconds = 0;   // the time of day beside it; 0 for none
};

// A date written as text (2027-01-12, 2027/1/12, 2027.1.12, 2027年1月12日).
std::optional<std::string> WrittenDate(std::string_view text) {
    if (text.ends_with("日")) text.remove_suffix(std::string_view("日").size());
    for (const auto& separators : std::vector<std::vector<std::string_view>>{
             {"-", "-"}, {"/", "/"}, {".", "."}, {"年", "月"}}) {
        if (const auto numbers = NumbersBetween(text, separators)) {
            return DateText((*numbers)[0], (*numbers)[1], (*numbers)[2]);
        }
    }
    return std::nullopt;
}

// A date cell: a written date, maybe followed by a blank or "T" and a clock time, or a
// spreadsheet date, days since 1899-12-30 with the time of day in the fraction (serials from 61
// on, where the 1900 system and the calendar agree).
std::optional<DateAndTime> ReadDateCell(std::string_view cell) {
    const std::string trimmed = TrimBlanks(cell);
    const std::string_view text = trimmed;
    const std::size_t split = text.find_first_of(" T");
    if (split != std::string_view::npos) {
        const std::optional<std::string> date = WrittenDate(text.substr(0, split));
        const std::optional<int> seconds = ClockSeconds(TrimBlanks(text.substr(split + 1)));
        if (!date || !seconds) return std::nullopt;
        return DateAndTime{*date, *seconds};
    }
    if (std::optional<std::string> date = WrittenDate(text)) return DateAndTime{*date, 0};
    const std::optional<double> serial = SerialNumber(text);
    if (!serial || *serial < 61 || *serial > 2958465) return std::nullopt;
    // Whole seconds, as the readers show a date-time cell, so that 0.99999999 of a day is the
    // next midnight rather than a time.
    const auto seconds = static_cast<std::int64_t>(std::llround(*serial * kSecondsPerDay));
    using namespace std::chrono;
    const year_month_day date{sys_days{1899y / December / 30} + days{seconds / kSecondsPerDay}};
    const std::optional<std::string> shown =
        DateText(int(date.year()), int(unsigned(date.month())), int(unsigned(date.day())));
    if (!shown) return std::nullopt;
    return DateAndTime{*shown, static_cast<int>(seconds % kSecondsPerDay)};
}

}  // namespace

std::optional<std::string> ParseSessionDate(std::string_view cell) {
    const std::optional<DateAndTime> read = ReadDateCell(cell);
    if (!read || read->seconds != 0) return std::nullopt;
    return read->date;
}

std::optional<std::string> TimeBesideDate(std::string_view cell) {
    const std::optional<DateAndTime> read = ReadDateCell(cell);
    if (!read || read->seconds == 0) return std::nullopt;
    std::string time = TimeText(read->seconds / 60);
    if (const int seconds = read->seconds % 60; seconds != 0) {
        time += {':', char('0' + seconds / 10), char('0' + seconds % 10)};
    }
    return time;
}

std::optional<int> ParseSessionTime(std::string_view cell) {
    const std::string trimmed = TrimBlanks(cell);
    if (const std::optional<int> seconds = ClockSeconds(trimmed)) return *seconds / 60;
    // A spreadsheet time: the fraction of a day.
    const std::optional<double> serial = SerialNumber(trimmed);
    if (!serial || *serial >= 1) return std::nullopt;
    const int minutes = static_cast<int>(std::lround(*serial * 24 * 60));
    return minutes < 24 * 60 ? std::optional<int>(minutes) : std::nullopt;
}

std::string TimeText(int minutes) {
    const int hours = minutes / 60 % 24;
    const int rest = minutes % 60;
    return {char('0' + hours / 10), char('0' + hours % 10), ':', char('0' + rest / 10),
            char('0' + rest % 10)};
}

}  // namespace quarnel
