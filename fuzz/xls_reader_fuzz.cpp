// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry for the .xls value reader. The first byte picks what the rest is: a whole
// file (through libgsf's compound-file reader) or a bare Workbook stream, so that mutations
// reach the record parser without first having to keep a compound file intact.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "xls/XlsReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) {
        quarnel::ReadXlsWorkbookStream(rest);
    } else {
        quarnel::ReadXlsBytes(rest);
    }
    return 0;
}
