// SPDX-License-Identifier: GPL-3.0-or-later
#include "xls/OdsReader.h"

#include "xls/OdsContent.h"
#include "xls/OdsStyles.h"
#include "xls/XmlPartReader.h"

namespace quarnel {

namespace {

constexpr std::string_view kSpreadsheetMimetype = "application/vnd.oasis.opendocument.spreadsheet";
constexpr std::size_t kLongestMimetype = 128;

XlsReadResult Outcome(OpenResult outcome) { return {outcome, {}}; }

XlsReadResult ReadContent(XmlPartReader& xml, OdsStyles& styles) {
    XlsReadResult result{OpenResult::Opened, {}};
    const OpenResult read = ReadOdsTables(xml, styles, result.sheets);
    if (read != OpenResult::Opened) return Outcome(read);
    return result;
}

// Opened, Encrypted when any part is encrypted, or how the manifest failed to read.
OpenResult ManifestEncryption(const ZipPackage& package) {
    const GsfPtr<GsfInput> manifest = package.Member("META-INF/manifest.xml");
    if (!manifest) return OpenResult::Opened;  // optional for a package without encryption
    XmlPartReader xml(manifest.get());
    while (xml.Next()) {
        if (xml.IsStart("encryption-data")) return OpenResult::Encrypted;
    }
    return xml.Outcome();
}

}  // namespace

bool IsOdsPackage(const ZipPackage& package) {
    std::string mimetype;
    return package.SmallMember("mimetype", kLongestMimetype, mimetype) &&
           (mimetype == kSpreadsheetMimetype ||
            mimetype == std::string(kSpreadsheetMimetype) + "-template");
}

XlsReadResult ReadOdsPackage(const ZipPackage& package) {
    if (const OpenResult manifest = ManifestEncryption(package); manifest != OpenResult::Opened) {
        return Outcome(manifest);
    }
    OdsStyles styles;
    if (const GsfPtr<GsfInput> stylesPart = package.Member("styles.xml")) {
        XmlPartReader xml(stylesPart.get());
        if (const OpenResult read = ReadOdsStyles(xml, styles); read != OpenResult::Opened) {
            return Outcome(read);
        }
    }
    const GsfPtr<GsfInput> content = package.Member("content.xml");
    if (!content) return Outcome(OpenResult::Damaged);
    XmlPartReader xml(content.get());
    return ReadContent(xml, styles);
}

XlsReadResult ReadOdsParts(std::string_view contentXml, std::string_view stylesXml) {
    OdsStyles styles;
    if (!stylesXml.empty()) {
        XmlPartReader xml(stylesXml);
        if (const OpenResult read = ReadOdsStyles(xml, styles); read != OpenResult::Opened) {
            return Outcome(read);
        }
    }
    XmlPartReader xml(contentXml);
    return ReadContent(xml, styles);
}

}  // namespace quarnel
