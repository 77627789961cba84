// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Little-endian byte appending and BIFF record framing on a growing byte string.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace quarnel::biff {

// The largest record body; longer data continues in CONTINUE records.
constexpr std::size_t kMaxRecordBody = 8224;
constexpr std::uint16_t kContinue = 0x003C;

inline void PutU8(std::string& out, std::uint8_t v) { out.push_back(static_cast<char>(v)); }
inline void PutU16(std::string& out, std::uint16_t v) {
    const char bytes[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.append(bytes, 2);
}
inline void PutU32(std::string& out, std::uint32_t v) {
    const char bytes[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                           static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
    out.append(bytes, 4);
}
inline void PutF64(std::string& out, double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    PutU32(out, static_cast<std::uint32_t>(bits));
    PutU32(out, static_cast<std::uint32_t>(bits >> 32));
}
inline void PutZeros(std::string& out, std::size_t count) { out.append(count, '\0'); }

inline void PatchU16(std::string& out, std::size_t pos, std::uint16_t v) {
    out[pos] = static_cast<char>(v & 0xFF);
    out[pos + 1] = static_cast<char>(v >> 8);
}
inline void PatchU32(std::string& out, std::size_t pos, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[pos + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Starts a record; returns the position of its header for EndRecord.
inline std::size_t BeginRecord(std::string& out, std::uint16_t id) {
    const std::size_t header = out.size();
    PutU16(out, id);
    PutU16(out, 0);
    return header;
}
// Sets the record's length from what was appended since BeginRecord.
inline void EndRecord(std::string& out, std::size_t header) {
    PatchU16(out, header + 2, static_cast<std::uint16_t>(out.size() - header - 4));
}
// Bytes of the current record's body so far.
inline std::size_t BodySize(const std::string& out, std::size_t header) {
    return out.size() - header - 4;
}

// True when every code unit fits one byte, so the text may be stored "compressed".
inline bool IsCompressible(std::u16string_view text) {
    for (char16_t unit : text) {
        if (unit > 0xFF) return false;
    }
    return true;
}
// Appends the characters of a string: one byte each when compressed, else UTF-16LE.
inline void PutChars(std::string& out, std::u16string_view text, bool compressed) {
    const std::size_t start = out.size();
    out.resize(start + text.size() * (compressed ? 1 : 2));
    char* at = out.data() + start;
    for (char16_t unit : text) {
        *at++ = static_cast<char>(unit & 0xFF);
        if (!compressed) *at++ = static_cast<char>(unit >> 8);
    }
}

}  // namespace quarnel::biff
