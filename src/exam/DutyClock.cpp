#include "exam/DutyClock.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "exam/DutyLists.h"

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

}  // namespace

std::optional<std::string> ParseSessionDate(std::string_view cell) {
    const std::string trimmed = TrimBlanks(cell);
    cell = trimmed;
    if (cell.ends_with("日")) cell.remove_suffix(std::string_view("日").size());
    for (const auto& separators : std::vector<std::vector<std::string_view>>{
             {"-", "-"}, {"/", "/"}, {".", "."}, {"年", "月"}}) {
        if (const auto numbers = NumbersBetween(cell, separators)) {
            return DateText((*numbers)[0], (*numbers)[1], (*numbers)[2]);
        }
    }
    // A spreadsheet date: days since 1899-12-30 (serials from 61 on, where the 1900 system and
    // the calendar agree); a time of day in the fraction is ignored.
    const std::optional<double> serial = SerialNumber(cell);
    if (!serial || *serial < 61 || *serial > 2958465) return std::nullopt;
    using namespace std::chrono;
    const year_month_day date{sys_days{1899y / December / 30} + days{long(std::floor(*serial))}};
    return DateText(int(date.year()), int(unsigned(date.month())), int(unsigned(date.day())));
}

std::optional<int> ParseSessionTime(std::string_view cell) {
    const std::string trimmed = TrimBlanks(cell);
    cell = trimmed;
    for (const auto& separators :
         std::vector<std::vector<std::string_view>>{{":"}, {":", ":"}, {"："}}) {
        const auto numbers = NumbersBetween(cell, separators);
        if (!numbers) continue;
        const int hours = (*numbers)[0];
        const int minutes = (*numbers)[1];
        const int seconds = numbers->size() > 2 ? (*numbers)[2] : 0;
        if (hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
        return hours * 60 + minutes;
    }
    // A spreadsheet time: the fraction of a day.
    const std::optional<double> serial = SerialNumber(cell);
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
