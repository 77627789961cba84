// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Test-side view of a BIFF8 Workbook stream: its records with their stream offsets, and
// little-endian field reads, so tests can check what the writer put where.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel::test {

struct BiffRecord {
    std::uint16_t id;
    std::size_t offset;  // of the record header in the stream
    std::string_view body;
};

inline std::uint16_t U16At(std::string_view bytes, std::size_t pos) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[pos]) |
                                      static_cast<unsigned char>(bytes[pos + 1]) << 8);
}
inline std::uint32_t U32At(std::string_view bytes, std::size_t pos) {
    return U16At(bytes, pos) | static_cast<std::uint32_t>(U16At(bytes, pos + 2)) << 16;
}
inline double F64At(std::string_view bytes, std::size_t pos) {
    double v;
    std::memcpy(&v, bytes.data() + pos, sizeof v);
    return v;
}

// The records view into the stream, so the stream must outlive them.
std::vector<BiffRecord> ScanRecords(std::string&& temporary) = delete;
inline std::vector<BiffRecord> ScanRecords(std::string_view stream) {
    std::vector<BiffRecord> records;
    std::size_t pos = 0;
    while (pos + 4 <= stream.size()) {
        const std::uint16_t id = U16At(stream, pos);
        const std::uint16_t size = U16At(stream, pos + 2);
        records.push_back({id, pos, stream.substr(pos + 4, size)});
        pos += 4 + size;
    }
    return records;
}

// The records of the substream whose BOF is at offset (up to and including its EOF).
inline std::vector<BiffRecord> Substream(const std::vector<BiffRecord>& all, std::size_t offset) {
    std::vector<BiffRecord> out;
    bool inside = false;
    for (const BiffRecord& r : all) {
        if (r.offset == offset) inside = true;
        if (!inside) continue;
        out.push_back(r);
        if (r.id == 0x000A) break;
    }
    return out;
}

inline std::vector<BiffRecord> OfKind(const std::vector<BiffRecord>& records, std::uint16_t id) {
    std::vector<BiffRecord> out;
    for (const BiffRecord& r : records) {
        if (r.id == id) out.push_back(r);
    }
    return out;
}

}  // namespace quarnel::test
