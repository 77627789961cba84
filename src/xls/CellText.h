#pragma once
// The text of a cell in 16 bytes: up to 15 bytes of UTF-8 in place, as nearly every cell text
// of a roster or a label is (names, numbers, class labels, headings), longer texts on the heap.
// Half the size of a std::string, which counts in the millions of cells of a school's label
// workbook.
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string_view>

namespace quarnel {

class CellText {
  public:
    CellText() noexcept { bytes_[kLengthAt] = 0; }
    CellText(std::string_view text) : CellText() { Assign(text); }  // implicit, as std::string
    CellText(const CellText& other) : CellText(other.view()) {}
    CellText(CellText&& other) noexcept;
    CellText& operator=(const CellText& other);
    CellText& operator=(CellText&& other) noexcept;
    CellText& operator=(std::string_view text) {
        Assign(text);
        return *this;
    }
    ~CellText() { Free(); }

    bool empty() const { return size() == 0; }
    std::size_t size() const;
    const char* data() const;
    std::string_view view() const { return {data(), size()}; }
    operator std::string_view() const { return view(); }  // implicit, as std::string
    void clear() {
        Free();
        bytes_[kLengthAt] = 0;
    }

    friend bool operator==(const CellText& a, std::string_view b) { return a.view() == b; }
    friend std::ostream& operator<<(std::ostream& out, const CellText& text);

  private:
    static constexpr std::size_t kInPlace = 15;
    static constexpr std::size_t kLengthAt = 15;                   // the in-place length, or:
    static constexpr unsigned char kOnHeap = 0xFF;                 // the text is on the heap
    static constexpr std::size_t kPointerAt = 0, kHeapSizeAt = 8;  // when on the heap

    bool OnHeap() const { return static_cast<unsigned char>(bytes_[kLengthAt]) == kOnHeap; }
    char* HeapData() const;
    void Assign(std::string_view text);
    void Free();

    alignas(8) char bytes_[16];
};

}  // namespace quarnel
