#include "xls/CellText.h"

#include <cstring>
#include <ostream>

namespace quarnel {

CellText::CellText(CellText&& other) noexcept {
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    other.bytes_[kLengthAt] = 0;
}

CellText& CellText::operator=(const CellText& other) {
    if (this != &other) Assign(other.view());
    return *this;
}

CellText& CellText::operator=(CellText&& other) noexcept {
    if (this != &other) {
        Free();
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        other.bytes_[kLengthAt] = 0;
    }
    return *this;
}

std::size_t CellText::size() const {
    if (!OnHeap()) return static_cast<unsigned char>(bytes_[kLengthAt]);
    std::uint32_t size = 0;
    std::memcpy(&size, bytes_ + kHeapSizeAt, sizeof size);
    return size;
}

const char* CellText::data() const { return OnHeap() ? HeapData() : bytes_; }

char* CellText::HeapData() const {
    char* data = nullptr;
    std::memcpy(&data, bytes_ + kPointerAt, sizeof data);
    return data;
}

// The text may lie in this cell text itself, so it is copied before the old text is freed.
void CellText::Assign(std::string_view text) {
    if (text.size() <= kInPlace) {
        char copy[kInPlace];
        if (!text.empty()) std::memcpy(copy, text.data(), text.size());
        Free();
        if (!text.empty()) std::memcpy(bytes_, copy, text.size());
        bytes_[kLengthAt] = static_cast<char>(text.size());
        return;
    }
    // Cell texts are at most 32,767 UTF-16 units, far below 4 GB.
    char* data = new char[text.size()];
    std::memcpy(data, text.data(), text.size());
    Free();
    const auto size = static_cast<std::uint32_t>(text.size());
    std::memcpy(bytes_ + kPointerAt, &data, sizeof data);
    std::memcpy(bytes_ + kHeapSizeAt, &size, sizeof size);
    bytes_[kLengthAt] = static_cast<char>(kOnHeap);
}

void CellText::Free() {
    if (OnHeap()) {
        delete[] HeapData();
        bytes_[kLengthAt] = 0;
    }
}

std::ostream& operator<<(std::ostream& out, const CellText& text) { return out << text.view(); }

}  // namespace quarnel
