// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry for the .xlsx reader. The first byte picks what the rest is: a whole file
// (through the format detection and libgsf's zip reader) or a sheet's XML, shared strings and
// styles separated by NUL bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "XmlFuzzParts.h"
#include "xls/WorkbookFile.h"
#include "xls/XlsxReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) {
        const auto parts = quarnel::fuzz::SplitAtNul<3>(rest);
        quarnel::ReadXlsxParts(parts[0], parts[1], parts[2]);
    } else {
        quarnel::ReadWorkbookBytes(rest);
    }
    return 0;
}
