#include "store/CommaList.h"

#include "base/TextEdit.h"

namespace quarnel::CommaList {
namespace {

std::string WithComma(std::string_view x) { return std::string(x) + ","; }

}  // namespace

bool Contains(std::string_view list, std::string_view x) {
    return list.find(WithComma(x)) != std::string_view::npos;
}

std::string Append(std::string_view list, std::string_view x) {
    return std::string(list) + WithComma(x);
}

std::string Remove(std::string_view list, std::string_view x) {
    return RemoveAll(list, WithComma(x));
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
