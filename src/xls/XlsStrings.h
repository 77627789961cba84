// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// BIFF8 strings as UTF-8: cch, option flags, characters stored one byte each (U+0000-U+00FF)
// or as UTF-16LE. Characters may run on into CONTINUE records, each of which then starts with a
// fresh flags byte saying how its characters are stored.
#include <optional>
#include <string>
#include <string_view>

#include "xls/XlsRecordStream.h"

namespace quarnel {

enum class XlsLengthField { OneByte, TwoBytes };   // ShortXLUnicodeString / XLUnicodeString
enum class XlsStringKind { Plain, RichExtended };  // RichExtended: SST entries with runs/phonetics

// Reads one string at the cursor and steps past it, formatting runs and phonetic data included;
// nullopt when the string runs past the record or a UTF-16 character is cut by a boundary.
std::optional<std::string> ReadXlsString(XlsRecordCursor& cursor, XlsLengthField length,
                                         XlsStringKind kind);

// UTF-16 code units as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace quarnel
