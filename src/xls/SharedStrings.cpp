// SPDX-License-Identifier: GPL-3.0-or-later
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

}  // namespace

std::uint32_t SharedStrings::Add(std::uint32_t text) {
    order_.push_back(text);
    textBytes_ += texts_->Text(text).size();
    return static_cast<std::uint32_t>(order_.size() - 1);
}

void SharedStrings::Write(std::string& out) const {
    const std::uint16_t perBucket =
        static_cast<std::uint16_t>(std::max<std::size_t>(order_.size() / 128 + 1, 8));
    std::vector<BucketStart> buckets;

    std::size_t record = BeginRecord(out, 0x00FC);
    PutU32(out, total_);
    PutU32(out, static_cast<std::uint32_t>(order_.size()));
    const auto space = [&] { return kMaxRecordBody - BodySize(out, record); };
    const auto continueRecord = [&] {
        EndRecord(out, record);
        record = BeginRecord(out, kContinue);
    };

    std::u16string text;
    for (std::size_t i = 0; i < order_.size(); ++i) {
        // ASCII texts, such as exam numbers, are their own compressed characters.
        const std::string_view utf8 = texts_->Text(order_[i]);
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
