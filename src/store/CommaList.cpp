// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/CommaList.h"

namespace quarnel::CommaList {

bool Contains(std::string_view list, std::string_view x) {
    std::size_t start = 0;
    while (start < list.size()) {
        const std::size_t comma = list.find(',', start);
        const std::size_t end = comma == std::string_view::npos ? list.size() : comma;
        if (list.substr(start, end - start) == x) return true;
        start = end + 1;
    }
    return false;
}

std::string Append(std::string_view list, std::string_view x) {
    std::string appended(list);
    appended.append(x).append(",");
    return appended;
}

std::string Remove(std::string_view list, std::string_view x) {
    std::string kept;
    for (const std::string& entry : Entries(list)) {
        if (entry != x) kept = Append(kept, entry);
    }
    return kept;
}

std::vector<std::string> Entries(std::string_view list) {
    std::vector<std::string> entries;
    std::size_t start = 0;
    while (start < list.size()) {
        const std::size_t comma = list.find(',', start);
        if (comma == std::string_view::npos) {
            entries.emplace_back(list.substr(start));  // a last piece without its ","
            break;
        }
        entries.emplace_back(list.substr(start, comma - start));
        start = comma + 1;
    }
    return entries;
}

}  // namespace quarnel::CommaList
