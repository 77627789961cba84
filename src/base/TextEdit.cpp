// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/TextEdit.h"

namespace quarnel {

std::string ReplaceAll(std::string_view text, std::string_view piece,
                       std::string_view replacement) {
    if (piece.empty()) return std::string(text);
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t hit = text.find(piece); hit != std::string_view::npos;
         hit = text.find(piece, start)) {
        result.append(text.substr(start, hit - start));
        result.append(replacement);
        start = hit + piece.size();
    }
    result.append(text.substr(start));
    return result;
}

std::string RemoveAll(std::string_view text, std::string_view piece) {
    return ReplaceAll(text, piece, {});
}

}  // namespace quarnel
