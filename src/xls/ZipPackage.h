// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A zip archive in memory (libgsf's GsfInfileZip) and its members by path, as .xlsx and .ods
// packages keep their parts.
#include <gsf/gsf-infile.h>

#include <string>
#include <string_view>

#include "xls/GsfObjects.h"

namespace quarnel {

class ZipPackage {
  public:
    // bytes must outlive the package. IsOpen() is false when they are no zip archive.
    explicit ZipPackage(std::string_view bytes);
    bool IsOpen() const { return zip_ != nullptr; }
    // The archive's bytes, for another reading of it (on another thread: a reading is not
    // shared between threads).
    std::string_view Bytes() const { return bytes_; }

    // The member at path ("xl/workbook.xml"; a leading "/" is ignored), its folders and name
    // compared without regard to ASCII case; null when there is none or it is a folder.
    GsfPtr<GsfInput> Member(std::string_view path) const;
    // The whole of a small member (a mimetype); false when it is missing, longer than maxBytes or
    // cannot be read.
    [[nodiscard]] bool SmallMember(std::string_view path, std::size_t maxBytes,
                                   std::string& bytes) const;

  private:
    std::string_view bytes_;
    GsfPtr<GsfInput> input_;
    GsfPtr<GsfInfile> zip_;
};

// The zip archive signature of a local file header ("PK\3\4").
bool StartsAsZip(std::string_view bytes);

}  // namespace quarnel
