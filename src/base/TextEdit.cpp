#include "base/TextEdit.h"

namespace quarnel {

std::string RemoveAll(std::string_view text, std::string_view piece) {
    if (piece.empty()) return std::string(text);
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t hit = text.find(piece); hit != std::string_view::npos;
         hit = text.find(piece, start)) {
        result.append(text.substr(start, hit - start));
        start = hit + piece.size();
    }
    result.append(text.substr(start));
    return result;
}

}  // namespace quarnel
