// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The worksheets of an .xlsx workbook (Office Open XML SpreadsheetML), in the shape the .xls
// reader gives: shared and inline strings as stored, numbers as XlsNumberText writes them (or
// padded with zeros as their number format shows them), booleans "TRUE"/"FALSE", errors as
// stored, cached formula results (a formula without one as XlsCellKind::MissingResult), dates as
// DateText shows them; blank cells left out. Every worksheet, in workbook order (chart sheets
// are skipped).
//
// Outcomes: Opened with those sheets; Damaged for a part that is missing, not well-formed or
// holds values that cannot be (a shared string index beyond the table, a number that is none);
// TooLarge for a part beyond kMaxXmlPartBytes or cells beyond SheetCellList's limits.
#include <string_view>

#include "xls/XlsReader.h"
#include "xls/ZipPackage.h"

namespace quarnel {

XlsReadResult ReadXlsxPackage(const ZipPackage& package);

// The same from the parts' XML already in memory (tests and fuzzing); an empty shared-string or
// style part stands for one the package does not have.
XlsReadResult ReadXlsxParts(std::string_view sheetXml, std::string_view sharedStringsXml,
                            std::string_view stylesXml);

}  // namespace quarnel
