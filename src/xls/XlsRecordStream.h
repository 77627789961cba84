// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The records of a BIFF8 Workbook stream. A record is id(2) len(2) body(len); the CONTINUE
// records that follow it carry on its data, so each record comes with their bytes attached and
// XlsRecordCursor reads body and continuations as one sequence.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quarnel {

namespace biff {
constexpr std::uint16_t kContinue = 0x003C;
constexpr std::size_t kHeaderSize = 4;
}  // namespace biff

struct XlsRecord {
    std::uint16_t id = 0;
    std::string_view body;
    std::string_view continuations;  // the following CONTINUE records, headers included
};

enum class XlsRecordStatus { Read, EndOfStream, Truncated };

class XlsRecordStream {
  public:
    XlsRecordStream(std::string_view stream, std::size_t offset) : stream_(stream), at_(offset) {}

    // Truncated when a record header or body runs past the stream.
    XlsRecordStatus Next(XlsRecord& record);
    std::size_t Offset() const { return at_; }

  private:
    // Length of the complete record at pos (header + body), 0 when it runs past the stream.
    std::size_t RecordSizeAt(std::size_t pos) const;
    std::uint16_t IdAt(std::size_t pos) const;

    std::string_view stream_;
    std::size_t at_;
};

// Little-endian reads over a record's body and then its CONTINUE bodies. Reads past the end
// return zeros and clear ok(), so a parser checks once after reading a group of fields.
class XlsRecordCursor {
  public:
    explicit XlsRecordCursor(const XlsRecord& record)
        : segment_(record.body), continuations_(record.continuations) {}

    // Defined here, as a sheet's cells are read byte by byte.
    std::uint8_t U8() {
        if (pos_ < segment_.size()) return static_cast<std::uint8_t>(segment_[pos_++]);
        return U8FromNextSegment();
    }
    std::uint16_t U16() {
        const std::uint16_t low = U8();
        return static_cast<std::uint16_t>(low | (U8() << 8));
    }
    std::uint32_t U32() {
        const std::uint32_t low = U16();
        return low | (static_cast<std::uint32_t>(U16()) << 16);
    }
    double F64();
    void Skip(std::size_t count);

    // Bytes left before the current record boundary; string characters never cross one silently.
    std::size_t LeftInSegment() const { return segment_.size() - pos_; }
    // Moves to the next CONTINUE body; false when there is none.
    [[nodiscard]] bool NextSegment();
    // The next count bytes of the current segment (count <= LeftInSegment()).
    std::string_view TakeFromSegment(std::size_t count);
    bool AtEnd() const { return LeftInSegment() == 0 && continuations_.empty(); }
    bool ok() const { return ok_; }
    void Fail() { ok_ = false; }

  private:
    // U8 at the end of a segment: the first byte of the next that has any.
    std::uint8_t U8FromNextSegment();

    std::string_view segment_;
    std::string_view continuations_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

}  // namespace quarnel
