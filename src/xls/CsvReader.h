// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A roster saved as text (.csv), as student information systems export them: UTF-8 with or
// without a byte-order mark, GBK, or UTF-16 with its mark (Excel's "Unicode text"); fields
// separated by commas or tabs (whichever the first line holds more of outside quotes); fields in
// double quotes may hold separators, line breaks and "" for a quote. Read like a workbook of one
// sheet, every field as its text, blank fields left out.
#include <string>
#include <string_view>

#include "xls/XlsReader.h"

namespace quarnel {

// Opened with one sheet named sheetName; NotAWorkbook for bytes that are no text in any of
// those encodings (a NUL byte in UTF-8 or GBK text); SheetCellList's outcomes beyond its limits.
XlsReadResult ReadCsvBytes(std::string_view bytes, std::string sheetName);

}  // namespace quarnel
