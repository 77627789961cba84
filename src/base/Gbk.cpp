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

// Which lead/trail byte pairs iconv reads as one character, asked of iconv itself one lead byte
// at a time when first seen, so that scans split raw bytes exactly as the conversion does.
class PairTable {
  public:
    static constexpr unsigned kFirstLead = 0x81, kLastLead = 0xFE;
    static constexpr unsigned kFirstTrail = 0x40, kLastTrail = 0xFE;

    bool Readable(unsigned lead, unsigned trail) {
        const unsigned row = lead - kFirstLead;
        if (!known_[row]) Learn(lead);
        return readable_[row][trail - kFirstTrail];
    }

  private:
    void Learn(unsigned lead);

    std::bitset<kLastLead - kFirstLead + 1> known_;
    std::array<std::bitset<kLastTrail - kFirstTrail + 1>, kLastLead - kFirstLead + 1> readable_;
};

void PairTable::Learn(unsigned lead) {
    const unsigned row = lead - kFirstLead;
    std::string decoded;
    for (unsigned trail = kFirstTrail; trail <= kLastTrail; ++trail) {
        const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        readable_[row][trail - kFirstTrail] =
            FromGbk().Convert(std::string_view(pair, 2), decoded, {});
    }
    known_[row] = true;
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
    if (IsAscii(gbk)) return std::string(gbk);
    std::string utf8;
    if (!FromGbk().Convert(gbk, utf8, {})) return std::nullopt;
    return utf8;
}

std::string GbkToUtf8Lenient(std::string_view gbk) {
    if (IsAscii(gbk)) return std::string(gbk);
    std::string utf8;
    FromGbk().Convert(gbk, utf8, "\xEF\xBF\xBD");
    return utf8;
}

std::size_t GbkCharLength(std::string_view bytes, std::size_t at) {
    thread_local PairTable pairs;
    if (at + 1 >= bytes.size()) return 1;
    const auto lead = static_cast<unsigned char>(bytes[at]);
    const auto trail = static_cast<unsigned char>(bytes[at + 1]);
    if (lead < PairTable::kFirstLead || lead > PairTable::kLastLead ||
        trail < PairTable::kFirstTrail || trail > PairTable::kLastTrail) {
        return 1;
    }
    return pairs.Readable(lead, trail) ? 2 : 1;
}

}  // namespace quarnel
