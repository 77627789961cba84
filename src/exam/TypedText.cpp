// SPDX-License-Identifier: GPL-3.0-or-later
#include "exam/TypedText.h"

#include <array>

#include "base/TextEdit.h"

namespace quarnel {

namespace {

// The typed blanks, then the unseen characters of WithoutInvisibles.
constexpr std::array<std::string_view, 15> kBlanks = {
    " ",      "\u00A0", "\u3000", "\u200B", "\u200C", "\u200D", "\u200E", "\u200F",
    "\u202A", "\u202B", "\u202C", "\u202D", "\u202E", "\u2060", "\uFEFF"};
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

// The UTF-8 length of the invisible character text starts with (0 for none), and whether it stands
// for a space.
struct Invisible {
    std::size_t length = 0;
    bool space = false;
};

Invisible InvisibleAt(std::string_view text) {
    const auto byte = [&](std::size_t i) {
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
    };
    if (byte(0) == 0xC2 && byte(1) == 0xA0) return {2, true};  // U+00A0
    if (byte(0) == 0xE2 && byte(1) == 0x80) {
        const unsigned char third = byte(2);
        if ((third >= 0x8B && third <= 0x8F) || (third >= 0xAA && third <= 0xAE)) return {3};
    }
    if (byte(0) == 0xE2 && byte(1) == 0x81 && byte(2) == 0xA0) return {3};        // U+2060
    if (byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) return {3};        // U+FEFF
    if (byte(0) == 0xE3 && byte(1) == 0x80 && byte(2) == 0x80) return {3, true};  // U+3000
    return {};
}

}  // namespace

std::string WithoutInvisibles(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    while (!text.empty()) {
        // Every invisible character starts with one of these bytes; most texts hold none.
        const std::size_t next = text.find_first_of("\xC2\xE2\xE3\xEF");
        result.append(text.substr(0, next));
        if (next == std::string_view::npos) break;
        text.remove_prefix(next);
        const Invisible invisible = InvisibleAt(text);
        if (invisible.length == 0) {
            result += text.front();
            text.remove_prefix(1);
            continue;
        }
        if (invisible.space) result += ' ';
        text.remove_prefix(invisible.length);
    }
    return result;
}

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
