// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The parts of an .xlsx that the reader takes values from, each read from its XML.
#include <functional>
#include <string>
#include <vector>

#include "xls/SheetCellList.h"
#include "xls/XlsxSharedStringsAhead.h"
#include "xls/XmlPartReader.h"

namespace quarnel {

// xl/sharedStrings.xml: the text of every <si> (rich runs joined, phonetic runs left out),
// handed to add one after the other.
OpenResult ReadXlsxSharedStrings(XmlPartReader& xml, const std::function<void(std::string)>& add);

// xl/styles.xml: for every cell format (<cellXfs>/<xf>, a cell's s indexes them) the zeros its
// number format pads to (0 for none), or its date or time shape (XlsNumberText.h).
OpenResult ReadXlsxCellFormatPadding(XmlPartReader& xml, std::vector<int>& padding);

// A worksheet's <sheetData>.
OpenResult ReadXlsxSheetData(XmlPartReader& xml, XlsxSharedStringsAhead& sharedStrings,
                             const std::vector<int>& padding, SheetCellList& cells);

}  // namespace quarnel
