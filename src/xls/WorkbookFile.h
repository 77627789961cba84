// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A roster workbook in any of the formats offices save: .xls (BIFF8 in a compound file), .xlsx
// (a zip package with xl/workbook.xml) and .ods (a zip package with content.xml and the
// OpenDocument spreadsheet mimetype), told apart by content, never by the file's name.
#include <filesystem>
#include <string_view>

#include "xls/XlsReader.h"

namespace quarnel {

// As ReadInputFile (xls/InputFile.h) when the file cannot be read; otherwise as
// ReadWorkbookBytes.
XlsReadResult ReadWorkbookFile(const std::filesystem::path& path);

// The roster file the operator chose: a text file named .csv or .txt (which carries no sign of
// its format but its name) through ReadCsvBytes, its sheet named after the file; anything else
// as ReadWorkbookFile.
XlsReadResult ReadRosterFile(const std::filesystem::path& path);

// The .xls reader's outcomes for a compound file (an encrypted .xlsx included); for a zip
// package those of the .xlsx or .ods reader, Damaged when the archive does not open and
// NotAWorkbook when it is neither; NotAWorkbook for anything else.
XlsReadResult ReadWorkbookBytes(std::string_view bytes);

}  // namespace quarnel
