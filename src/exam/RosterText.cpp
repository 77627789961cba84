#include "exam/RosterText.h"

#include <array>

#include "base/TextEdit.h"

namespace quarnel {

namespace {

constexpr std::array<std::string_view, 3> kBlanks = {" ", "\u00A0", "\u3000"};
constexpr std::string_view kFullWidthDigitLead = "\xEF\xBC";  // U+FF10-U+FF19: EF BC 90-99

// The length of the blank text starts with, 0 when it starts with none.
std::size_t BlankAtStart(std::string_view text) {
    for (const std::string_view blank : kBlanks) {
        if (text.starts_with(blank)) return blank.size();
    }
    return 0;
}

std::size_t BlankAtEnd(std::string_view text) {
    for (const std::string_view blank : kBlanks) {
        if (text.ends_with(blank)) return blank.size();
    }
    return 0;
}

}  // namespace

std::string WithoutBlanks(std::string_view text) {
    std::string result(text);
    for (const std::string_view blank : kBlanks) {
        if (result.find(blank) != std::string::npos) result = RemoveAll(result, blank);
    }
    return result;
}

std::string_view TrimRosterBlanks(std::string_view text) {
    while (const std::size_t n = BlankAtStart(text)) text.remove_prefix(n);
    while (const std::size_t n = BlankAtEnd(text)) text.remove_suffix(n);
    return text;
}

bool IsBlankCell(std::string_view text) { return TrimRosterBlanks(text).empty(); }

std::string FullWidthDigitsToAscii(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto third = i + 2 < text.size() ? static_cast<unsigned char>(text[i + 2]) : 0;
        if (text.substr(i).starts_with(kFullWidthDigitLead) && third >= 0x90 && third <= 0x99) {
            result += static_cast<char>('0' + (third - 0x90));
            i += 2;
        } else {
            result += text[i];
        }
    }
    return result;
}

}  // namespace quarnel
