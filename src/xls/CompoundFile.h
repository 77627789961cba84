// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The OLE2 compound file around a Workbook stream, built by libgsf.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

typedef struct _GsfOutput GsfOutput;

namespace quarnel {

// The Workbook stream of a compound file being written: filled piece by piece, its start
// written again once what follows is known.
class CompoundStream {
  public:
    explicit CompoundStream(GsfOutput* stream) : stream_(stream) {}
    // Appends bytes at the stream's end.
    [[nodiscard]] bool Append(std::string_view bytes);
    // Writes bytes over the stream's bytes from offset (no further than it reaches), then goes
    // on at its end.
    [[nodiscard]] bool Overwrite(std::size_t offset, std::string_view bytes);

  private:
    GsfOutput* stream_;
};

// A compound file with the root entry and one stream "Workbook", in memory; nullopt if libgsf
// fails.
std::optional<std::string> CompoundFileWithWorkbook(std::string_view workbookStream);

// The same compound file with the stream that `fill` writes, built straight into the empty
// regular file open for writing at `fd` (left open), so that neither the stream nor the file is
// ever held in memory whole. False if libgsf fails, a write does or `fill` returns false.
[[nodiscard]] bool WriteCompoundFileWithWorkbook(int fd,
                                                 const std::function<bool(CompoundStream&)>& fill);

}  // namespace quarnel
