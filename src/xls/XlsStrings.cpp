// SPDX-License-Identifier: GPL-3.0-or-later
#include "xls/XlsStrings.h"

#include <algorithm>
#include <cstdint>

namespace quarnel {

namespace {

constexpr std::uint8_t kHighByte = 0x01;
constexpr std::uint8_t kExtended = 0x04;
constexpr std::uint8_t kRich = 0x08;
constexpr std::size_t kRunSize = 4;

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Appends count characters, crossing into CONTINUE records as needed.
bool ReadCharacters(XlsRecordCursor& cursor, std::size_t count, bool wide, std::u16string& out) {
    while (count > 0) {
        if (cursor.LeftInSegment() == 0) {
            if (!cursor.NextSegment()) return false;
            wide = (cursor.U8() & kHighByte) != 0;
            continue;
        }
        const std::size_t width = wide ? 2 : 1;
        const std::size_t here = std::min(count, cursor.LeftInSegment() / width);
        if (here == 0) return false;  // half a UTF-16 character before the boundary
        const std::string_view bytes = cursor.TakeFromSegment(here * width);
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
        for (std::size_t i = 0; i < here; ++i) {
            out += wide ? static_cast<char16_t>(b[2 * i] | (b[2 * i + 1] << 8))
                        : static_cast<char16_t>(b[i]);
        }
        count -= here;
    }
    return cursor.ok();
}

}  // namespace

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        if (IsHighSurrogate(u) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            AppendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (IsHighSurrogate(u) || IsLowSurrogate(u)) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

std::optional<std::string> ReadXlsString(XlsRecordCursor& cursor, XlsLengthField length,
                                         XlsStringKind kind) {
    const std::size_t count = length == XlsLengthField::OneByte ? cursor.U8() : cursor.U16();
    const std::uint8_t flags = cursor.U8();
    std::size_t runs = 0;
    std::size_t extendedBytes = 0;
    if (kind == XlsStringKind::RichExtended) {
        if (flags & kRich) runs = cursor.U16();
        if (flags & kExtended) extendedBytes = cursor.U32();
    }
    if (!cursor.ok()) return std::nullopt;
    std::u16string units;
    units.reserve(count);  // at most 65535 code units
    if (!ReadCharacters(cursor, count, (flags & kHighByte) != 0, units)) return std::nullopt;
    // Runs and phonetic data carry on across boundaries without flags bytes.
    cursor.Skip(runs * kRunSize);
    cursor.Skip(extendedBytes);
    if (!cursor.ok()) return std::nullopt;
    return Utf16ToUtf8(units);
}

}  // namespace quarnel
