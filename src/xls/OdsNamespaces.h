// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The OpenDocument namespaces whose attributes the .ods reader looks at.
namespace quarnel::ods {

constexpr const char* kOffice = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr const char* kTable = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr const char* kText = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr const char* kStyle = "urn:oasis:names:tc:opendocument:xmlns:style:1.0";
constexpr const char* kNumber = "urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0";

}  // namespace quarnel::ods
