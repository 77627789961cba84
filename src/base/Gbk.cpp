// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/Gbk.h"

#include <iconv.h>

#include <array>
#include <bitset>
#include <cerrno>

namespace quarnel {
namespace {

// One conversion descriptor per direction and thread, opened on first use and closed at exit.
class Converter {
  public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (Valid()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts input; on an invalid or incomplete sequence either stops (returns false) or, when
    // replacement is given, appends it, skips one byte and goes on.
    bool Convert(std::string_view input, std::string& output, std::string_view replacement) {
        output.clear();
        if (!Valid()) return false;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // reset the shift state
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        char buffer[4096];
        while (inLeft > 0) {
            char* out = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t result = iconv(cd_, &in, &inLeft, &out, &outLeft);
            output.append(buffer, out);
            if (result != static_cast<std::size_t>(-1)) continue;
            if (errno == E2BIG) continue;
            if (replacement.empty()) return false;
            output.append(replacement);
            ++in;
            --inLeft;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return true;
    }

  private:
    bool Valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t cd_;
};

Converter& ToGbk() {
    thread_local Converter converter("GBK", "UTF-8");
    return converter;
}

Converter& FromGbk() {
    thread_local Converter converter("UTF-8", "GBK");
    return converter;
}

// How iconv reads GBK, asked of iconv itself when first needed (one lead byte's pairs at a
// time, and every byte above ASCII alone once), so that scans split raw bytes exactly as the
// conversion does and decoding is a table lookup instead of a call into iconv per character.
class DecodeTable {
  public:
    static constexpr unsigned kFirstLead = 0x81, kLastLead = 0xFE;
    static constexpr unsigned kFirstTrail = 0x40, kLastTrail = 0xFE;
    // A character's UTF-8 bytes: the first holds how many follow (0: not a character).
    using Utf8 = std::array<char, 4>;

    const Utf8& Pair(unsigned lead, unsigned trail) {
        const unsigned row = lead - kFirstLead;
        if (!known_[row]) Learn(lead);
        return pairs_[row][trail - kFirstTrail];
    }
    const Utf8& Single(unsigned byte) {
        if (!singlesKnown_) LearnSingles();
        return singles_[byte - 0x80];
    }

  private:
    static Utf8 Decoded(std::string_view bytes) {
        std::string decoded;
        Utf8 utf8{};
        if (FromGbk().Convert(bytes, decoded, {}) && !decoded.empty() && decoded.size() < 4) {
            utf8[0] = static_cast<char>(decoded.size());
            decoded.copy(utf8.data() + 1, decoded.size());
        }
        return utf8;
    }
    void Learn(unsigned lead) {
        const unsigned row = lead - kFirstLead;
        for (unsigned trail = kFirstTrail; trail <= kLastTrail; ++trail) {
            const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            pairs_[row][trail - kFirstTrail] = Decoded(std::string_view(pair, 2));
        }
        known_[row] = true;
    }
    void LearnSingles() {
        for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
            const char single = static_cast<char>(byte);
            singles_[byte - 0x80] = Decoded(std::string_view(&single, 1));
        }
        singlesKnown_ = true;
    }

    std::bitset<kLastLead - kFirstLead + 1> known_;
    std::array<std::array<Utf8, kLastTrail - kFirstTrail + 1>, kLastLead - kFirstLead + 1> pairs_{};
    bool singlesKnown_ = false;
    std::array<Utf8, 0x80> singles_{};
};

DecodeTable& Table() {
    thread_local DecodeTable table;
    return table;
}

// The character at bytes[at] above ASCII as iconv reads it: its UTF-8 bytes (nullptr for a byte
// that starts no character) and how many GBK bytes it takes.
struct GbkCharacter {
    const DecodeTable::Utf8* utf8 = nullptr;
    std::size_t length = 1;
};

GbkCharacter CharacterAt(std::string_view bytes, std::size_t at) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (at + 1 < bytes.size() && lead >= DecodeTable::kFirstLead &&
        lead <= DecodeTable::kLastLead) {
        const auto trail = static_cast<unsigned char>(bytes[at + 1]);
        if (trail >= DecodeTable::kFirstTrail && trail <= DecodeTable::kLastTrail) {
            const DecodeTable::Utf8& pair = Table().Pair(lead, trail);
            if (pair[0] != 0) return {&pair, 2};
        }
    }
    const DecodeTable::Utf8& single = Table().Single(lead);
    return {single[0] != 0 ? &single : nullptr, 1};
}

// GBK to UTF-8 as iconv converts it; a byte that starts no character becomes `replacement`, or
// stops the conversion (false) when there is none.
bool Decode(std::string_view gbk, std::string& utf8, std::string_view replacement) {
    utf8.clear();
    utf8.reserve(gbk.size() * 3 / 2);
    for (std::size_t at = 0; at < gbk.size();) {
        if (static_cast<unsigned char>(gbk[at]) < 0x80) {
            utf8.push_back(gbk[at++]);
            continue;
        }
        const GbkCharacter character = CharacterAt(gbk, at);
        if (character.utf8 == nullptr) {
            if (replacement.empty()) return false;
            utf8.append(replacement);
        } else {
            utf8.append(character.utf8->data() + 1, static_cast<std::size_t>((*character.utf8)[0]));
        }
        at += character.length;
    }
    return true;
}

bool IsAscii(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> Utf8ToGbk(std::string_view utf8) {
    if (IsAscii(utf8)) return std::string(utf8);
    std::string gbk;
    if (!ToGbk().Convert(utf8, gbk, {})) return std::nullopt;
    return gbk;
}

std::optional<std::string> GbkToUtf8(std::string_view gbk) {
    std::string utf8;
    if (!Decode(gbk, utf8, {})) return std::nullopt;
    return utf8;
}

std::string GbkToUtf8Lenient(std::string_view gbk) {
    std::string utf8;
    GbkToUtf8Lenient(gbk, utf8);
    return utf8;
}

void GbkToUtf8Lenient(std::string_view gbk, std::string& utf8) {
    Decode(gbk, utf8, "\xEF\xBF\xBD");  // with a replacement it decodes every byte
}

std::size_t GbkCharLength(std::string_view bytes, std::size_t at) {
    if (at >= bytes.size() || static_cast<unsigned char>(bytes[at]) < 0x80) return 1;
    return CharacterAt(bytes, at).length;
}

}  // namespace quarnel
