// SPDX-License-Identifier: GPL-3.0-or-later
#include "xls/XlsRecordStream.h"

#include <algorithm>
#include <bit>

namespace quarnel {

namespace {
std::uint16_t LittleEndian16(const char* bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}
}  // namespace

std::uint16_t XlsRecordStream::IdAt(std::size_t pos) const {
    return LittleEndian16(stream_.data() + pos);
}

std::size_t XlsRecordStream::RecordSizeAt(std::size_t pos) const {
    if (stream_.size() - pos < biff::kHeaderSize) return 0;
    const std::size_t size = biff::kHeaderSize + LittleEndian16(stream_.data() + pos + 2);
    return size <= stream_.size() - pos ? size : 0;
}

XlsRecordStatus XlsRecordStream::Next(XlsRecord& record) {
    if (at_ >= stream_.size()) return XlsRecordStatus::EndOfStream;
    const std::size_t size = RecordSizeAt(at_);
    if (size == 0) return XlsRecordStatus::Truncated;
    record.id = IdAt(at_);
    record.body = stream_.substr(at_ + biff::kHeaderSize, size - biff::kHeaderSize);
    at_ += size;
    const std::size_t continuationsStart = at_;
    // A broken CONTINUE is left for the next call to report, so a complete record before it
    // (an EOF followed by junk, say) still reads.
    while (stream_.size() - at_ >= 2 && IdAt(at_) == biff::kContinue) {
        const std::size_t continueSize = RecordSizeAt(at_);
        if (continueSize == 0) break;
        at_ += continueSize;
    }
    record.continuations = stream_.substr(continuationsStart, at_ - continuationsStart);
    return XlsRecordStatus::Read;
}

bool XlsRecordCursor::NextSegment() {
    if (continuations_.size() < biff::kHeaderSize) return false;
    // The record stream checked that every CONTINUE in the range is complete.
    const std::size_t length = LittleEndian16(continuations_.data() + 2);
    segment_ = continuations_.substr(biff::kHeaderSize, length);
    continuations_.remove_prefix(biff::kHeaderSize + segment_.size());
    pos_ = 0;
    return true;
}

std::string_view XlsRecordCursor::TakeFromSegment(std::size_t count) {
    const std::string_view taken = segment_.substr(pos_, count);
    pos_ += taken.size();
    return taken;
}

std::uint8_t XlsRecordCursor::U8FromNextSegment() {
    while (LeftInSegment() == 0) {
        if (!NextSegment()) {
            ok_ = false;
            return 0;
        }
    }
    return static_cast<std::uint8_t>(segment_[pos_++]);
}

double XlsRecordCursor::F64() {
    const std::uint64_t low = U32();
    return std::bit_cast<double>(low | (static_cast<std::uint64_t>(U32()) << 32));
}

void XlsRecordCursor::Skip(std::size_t count) {
    while (count > 0) {
        if (LeftInSegment() == 0 && !NextSegment()) {
            ok_ = false;
            return;
        }
        const std::size_t step = std::min(count, LeftInSegment());
        pos_ += step;
        count -= step;
    }
}

}  // namespace quarnel
