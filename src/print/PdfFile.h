// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes pages as a PDF file with cairo: lines, frames and texts as the pages give them, the
// texts in Noto Sans CJK SC embedded as a subset, so that the file prints the same everywhere and
// its text reads back as the characters drawn.
#include <cstddef>
#include <filesystem>
#include <functional>

#include "base/PageLayout.h"
#include "base/WriteResult.h"

namespace quarnel {

// Called after each page is drawn with the number of pages drawn so far.
using PagesDrawn = std::function<void(std::size_t drawn)>;

// Writes the document over target, whole or not at all: the file is written beside it and
// renamed over it once complete. Failed, with target as it was and nothing left behind, when the
// file cannot be written (with the errno of the write that failed), or when the document has no
// page or cairo fails to draw it (without one).
WriteResult WritePdfFile(const PageDocument& document, const std::filesystem::path& target,
                         const PagesDrawn& pagesDrawn = {});

}  // namespace quarnel
