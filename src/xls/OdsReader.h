// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tables of an .ods workbook (OpenDocument spreadsheet), in the shape the .xls reader
// gives: text as its paragraphs show it (several paragraphs joined by "\n", text:s spaces kept,
// notes left out), numbers from office:value as XlsNumberText writes them or padded with zeros as
// their number style shows them (number:min-integer-digits), booleans "TRUE"/"FALSE", dates and
// times as DateText shows them (from office:date-value and office:time-value, the same as the
// other readers give), a formula without a value type as XlsCellKind::MissingResult; blank cells
// left out. Repeated rows and cells (table:number-rows-repeated,
// table:number-columns-repeated) cost nothing while they are blank.
//
// Outcomes: Opened with every table, in document order; Encrypted when the manifest lists
// encryption data (the parts are then unreadable ciphertext); Damaged for content.xml missing, not
// well-formed or without a table, or a styles.xml that is not well-formed; TooLarge as for the
// .xlsx reader.
#include <string_view>

#include "xls/XlsReader.h"
#include "xls/ZipPackage.h"

namespace quarnel {

// A zip package whose mimetype says OpenDocument spreadsheet (or its template).
bool IsOdsPackage(const ZipPackage& package);

XlsReadResult ReadOdsPackage(const ZipPackage& package);

// The same from the XML of content.xml and styles.xml already in memory (tests and fuzzing); an
// empty styles part stands for one the package does not have.
XlsReadResult ReadOdsParts(std::string_view contentXml, std::string_view stylesXml);

}  // namespace quarnel
