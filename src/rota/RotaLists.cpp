// SPDX-License-Identifier: GPL-3.0-or-later
#include "rota/RotaLists.h"

#include <array>

namespace quarnel {
namespace {

// Held as strings, not characters, because the full-width separators take several bytes each in
// UTF-8.
constexpr std::array<std::string_view, 7> kSeparators = {",", "，", "、", "/", " ", "\t", "　"};

// The length of the separator at the front of text; 0 when none stands there.
std::size_t SeparatorAt(std::string_view text) {
    for (const std::string_view separator : kSeparators) {
        // substr stops at the end of the text, so a text shorter than the separator simply
        // compares unequal.
        if (text.substr(0, separator.size()) == separator) return separator.size();
    }
    return 0;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string replaced;
    // The search goes on behind each replaced piece, so inserted text is never searched again.
    // from must not be empty, or the loop would never advance.
    for (std::size_t at = text.find(from); at != std::string_view::npos; at = text.find(from)) {
        replaced.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return replaced.append(text);
}

}  // namespace

std::vector<std::string> SplitRotaList(std::string_view cell) {
    std::vector<std::string> entries;
    std::string entry;
    while (!cell.empty()) {
        if (const std::size_t separator = SeparatorAt(cell)) {
            if (!entry.empty()) entries.push_back(std::move(entry));
            // A moved-from string has no promised content, so it is cleared before the next entry.
            entry.clear();
            cell.remove_prefix(separator);
            continue;
        }
        // Going byte by byte is enough: in UTF-8 no separator can match from the middle of another
        // character.
        entry.push_back(cell.front());
        cell.remove_prefix(1);
    }
    // The last entry has no separator behind it to push it.
    if (!entry.empty()) entries.push_back(std::move(entry));
    return entries;
}

std::string TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    // A text of blanks alone ends here, so last below is always found.
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

std::string PlainClassLabel(std::string_view label) {
    return ReplaceAll(ReplaceAll(label, "（", "("), "）", ")");
}

std::string JoinRotaList(const std::vector<std::string>& entries, std::string_view separator) {
    std::string joined;
    for (const std::string& entry : entries) {
        if (!joined.empty()) joined += separator;
        joined += entry;
    }
    return joined;
}

}  // namespace quarnel
