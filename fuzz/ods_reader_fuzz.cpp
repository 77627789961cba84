// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry for the .ods reader. The first byte picks what the rest is: a whole file
// (through the format detection and libgsf's zip reader) or content.xml and styles.xml separated
// by a NUL byte.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "XmlFuzzParts.h"
#include "xls/OdsReader.h"
#include "xls/WorkbookFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) {
        const auto parts = quarnel::fuzz::SplitAtNul<2>(rest);
        quarnel::ReadOdsParts(parts[0], parts[1]);
    } else {
        quarnel::ReadWorkbookBytes(rest);
    }
    return 0;
}
