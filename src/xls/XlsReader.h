// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cell values of an .xls (BIFF8) workbook, as a spreadsheet shows them in General cells:
// text as stored, numbers as XlsNumberText writes them, booleans "TRUE"/"FALSE", errors such as
// "#N/A"; blank cells are left out. Every length, index and offset in the file is checked, so
// any input gives an outcome and never a crash, hang or unbounded allocation.
//
// Outcomes: Opened with every worksheet (chart and macro sheets are skipped). Damaged, with no
// sheets, as soon as any record that holds values or locates them cannot be read: a roster cut
// short must not import as a shorter roster. Bytes after a substream's EOF are never looked at.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "xls/OpenResult.h"

namespace quarnel {

// The first bytes of every compound file (an .xls, an encrypted .xlsx).
inline constexpr std::string_view kCompoundFileSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

// What a cell holds besides its text: a number (whose digits beyond 2^53 the file cannot keep),
// or a formula without a stored result (written by a program that does not calculate), whose
// text is empty.
enum class XlsCellKind : std::uint8_t { Text, Number, MissingResult };

struct XlsCellValue {
    int row;           // 0-based
    int col;           // 0-based
    std::string text;  // UTF-8
    XlsCellKind kind = XlsCellKind::Text;
};

struct XlsSheetValues {
    std::string name;
    std::vector<XlsCellValue> cells;  // sorted by row, then column; one per cell
};

struct XlsReadResult {
    OpenResult outcome = OpenResult::Damaged;
    std::vector<XlsSheetValues> sheets;
};

// As ReadInputFile (xls/InputFile.h) when the file cannot be read; otherwise as ReadXlsBytes.
XlsReadResult ReadXlsFile(const std::filesystem::path& path);

// NotAWorkbook for anything that is not a compound file or has no Workbook stream (empty input
// too); OldFormat for an Excel 5/95 workbook; Encrypted for a workbook with an open password (a
// FILEPASS record, or the EncryptionInfo and EncryptedPackage streams of an encrypted .xlsx);
// Damaged for a broken container or broken records.
XlsReadResult ReadXlsBytes(std::string_view bytes);

// The same for the bytes of a Workbook stream already taken out of its container (tests and
// fuzzing).
XlsReadResult ReadXlsWorkbookStream(std::string_view stream);

}  // namespace quarnel
