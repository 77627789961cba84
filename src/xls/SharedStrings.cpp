#include "xls/SharedStrings.h"

#include <algorithm>

#include "base/Utf16Text.h"
#include "xls/BiffBytes.h"

namespace quarnel::biff {

namespace {

constexpr std::size_t kStringHeader = 3;  // cch(2) flags(1)

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

struct BucketStart {
    std::uint32_t streamOffset;
    std::uint16_t recordOffset;  // from the start of the record holding the string, header included
};

void Extsst(std::string& out, std::uint16_t stringsPerBucket,
            const std::vector<BucketStart>& buckets) {
    const std::size_t header = BeginRecord(out, 0x00FF);
    PutU16(out, stringsPerBucket);
    for (const BucketStart& b : buckets) {
        PutU32(out, b.streamOffset);
        PutU16(out, b.recordOffset);
        PutU16(out, 0);
    }
    EndRecord(out, header);
}

constexpr std::size_t kFirstSlots = 64;

// FNV-1a: cheap for the short texts of cells.
std::uint32_t TextHash(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

}  // namespace

std::uint32_t SharedStrings::Add(std::string_view utf8) {
    ++total_;
    return Insert(utf8, TextHash(utf8));
}

std::vector<std::uint32_t> SharedStrings::Merge(const SharedStrings& other) {
    total_ += other.total_;
    std::vector<std::uint32_t> indices(other.strings_.size());
    for (std::size_t i = 0; i < indices.size(); ++i) {
        indices[i] = Insert(other.strings_[i], other.hashes_[i]);
    }
    return indices;
}

std::uint32_t SharedStrings::Insert(std::string_view utf8, std::uint32_t hash) {
    // At most half full, so that probes stay short.
    if (2 * (strings_.size() + 1) > slots_.size()) Grow();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t held = slots_[slot];
        if (held == 0) {
            const auto index = static_cast<std::uint32_t>(strings_.size());
            slots_[slot] = index + 1;
            strings_.push_back(utf8);
            textBytes_ += utf8.size();
            hashes_.push_back(hash);
            return index;
        }
        if (hashes_[held - 1] == hash && strings_[held - 1] == utf8) return held - 1;
    }
}

void SharedStrings::Reserve(std::size_t texts) {
    strings_.reserve(texts);
    hashes_.reserve(texts);
    std::size_t size = kFirstSlots;
    while (size < 2 * texts) size *= 2;
    if (size > slots_.size()) Rehash(size);
}

void SharedStrings::Grow() { Rehash(std::max(kFirstSlots, 2 * slots_.size())); }

void SharedStrings::Rehash(std::size_t size) {
    slots_.assign(size, 0);
    const std::size_t mask = size - 1;
    for (std::uint32_t i = 0; i < strings_.size(); ++i) {
        std::size_t slot = hashes_[i] & mask;
        while (slots_[slot] != 0) slot = (slot + 1) & mask;
        slots_[slot] = i + 1;
    }
}

void SharedStrings::Write(std::string& out) const {
    const std::uint16_t perBucket =
        static_cast<std::uint16_t>(std::max<std::size_t>(strings_.size() / 128 + 1, 8));
    std::vector<BucketStart> buckets;

    std::size_t record = BeginRecord(out, 0x00FC);
    PutU32(out, total_);
    PutU32(out, static_cast<std::uint32_t>(strings_.size()));
    const auto space = [&] { return kMaxRecordBody - BodySize(out, record); };
    const auto continueRecord = [&] {
        EndRecord(out, record);
        record = BeginRecord(out, kContinue);
    };

    std::u16string text;
    for (std::size_t i = 0; i < strings_.size(); ++i) {
        // ASCII texts, such as exam numbers, are their own compressed characters.
        const std::string_view utf8 = strings_[i];
        const bool ascii = std::all_of(utf8.begin(), utf8.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (!ascii) AssignUtf16(utf8, text);
        const std::size_t units = ascii ? utf8.size() : text.size();
        const bool compressed = ascii || IsCompressible(text);
        const std::size_t charSize = compressed ? 1 : 2;
        const std::uint8_t flags = compressed ? 0x00 : 0x01;
        // The string's header and its first character stay in one record; a surrogate pair is
        // never split.
        const std::size_t firstUnits = !ascii && !text.empty() && IsHighSurrogate(text[0]) ? 2 : 1;
        if (space() < kStringHeader + firstUnits * charSize) continueRecord();
        if (i % perBucket == 0) {
            buckets.push_back({static_cast<std::uint32_t>(out.size()),
                               static_cast<std::uint16_t>(out.size() - record)});
        }
        PutU16(out, static_cast<std::uint16_t>(units));
        PutU8(out, flags);
        for (std::size_t done = 0;;) {
            std::size_t fit = std::min(units - done, space() / charSize);
            if (!ascii && done + fit < units && fit > 0 && IsHighSurrogate(text[done + fit - 1])) {
                --fit;
            }
            if (ascii) {
                out.append(utf8.substr(done, fit));
            } else {
                PutChars(out, std::u16string_view(text).substr(done, fit), compressed);
            }
            done += fit;
            if (done == units) break;
            // Characters continue in the next record behind a repeated flags byte.
            continueRecord();
            PutU8(out, flags);
        }
    }
    EndRecord(out, record);
    Extsst(out, perBucket, buckets);
}

}  // namespace quarnel::biff
