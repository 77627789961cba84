// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small zip packages for the tests of the .xlsx and .ods readers, written with libgsf.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quarnel::test {

using ZipMembers = std::vector<std::pair<std::string, std::string>>;  // path, bytes

// A deflated zip archive holding the members in order ("xl/workbook.xml" makes its folders).
std::string ZipBytes(const ZipMembers& members);

// A minimal .xlsx around a sheet's XML (the shared strings and styles when not empty).
std::string XlsxBytes(const std::string& sheetXml, const std::string& sharedStringsXml = {},
                      const std::string& stylesXml = {});

// A minimal .ods around a content.xml (styles.xml when not empty); more members may follow.
std::string OdsBytes(const std::string& contentXml, const std::string& stylesXml = {},
                     const ZipMembers& more = {});

// The archive with the member at `path` declaring `size` inflated bytes in its local and central
// headers, as a zip bomb declares what it inflates to, without the bytes to make it so.
std::string DeclaringSize(std::string zip, std::string_view path, std::uint32_t size);

}  // namespace quarnel::test
