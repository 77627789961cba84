// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The workbook globals substream at the start of the Workbook stream: the worksheets with the
// offsets of their substreams, and the shared string table.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "xls/OpenResult.h"

namespace quarnel {

struct XlsSheetEntry {
    std::string name;
    std::uint32_t offset;  // of the sheet's BOF in the stream
};

struct XlsGlobals {
    std::vector<XlsSheetEntry> worksheets;
    std::vector<std::string> sharedStrings;
    // Per XF record, in order (a cell's ixfe indexes it): the shape of its number format (the
    // zeros it pads to, or a date or time shape of XlsNumberText.h).
    std::vector<int> xfZeroPadding;
    int sheetCount = 0;    // BOUNDSHEET records of every kind (charts and macro sheets too)
    std::size_t size = 0;  // bytes up to and including the globals EOF
};

// Opened, OldFormat (a BIFF5/7 BOF), Encrypted (a FILEPASS record) or Damaged.
OpenResult ReadXlsGlobals(std::string_view stream, XlsGlobals& globals);

}  // namespace quarnel
