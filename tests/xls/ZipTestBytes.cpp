// SPDX-License-Identifier: GPL-3.0-or-later
#include "xls/ZipTestBytes.h"

#include <gsf/gsf-outfile-zip.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>

#include <map>
#include <stdexcept>

namespace quarnel::test {

std::string ZipBytes(const ZipMembers& members) {
    GsfOutput* sink = gsf_output_memory_new();
    GsfOutfile* zip = gsf_outfile_zip_new(sink, nullptr);
    std::map<std::string, GsfOutfile*> folders;
    for (const auto& [path, bytes] : members) {
        GsfOutfile* parent = zip;
        std::string folder;
        std::size_t start = 0;
        for (std::size_t slash; (slash = path.find('/', start)) != std::string::npos;
             start = slash + 1) {
            folder = path.substr(0, slash);
            GsfOutfile*& made = folders[folder];
            if (made == nullptr) {
                made = GSF_OUTFILE(
                    gsf_outfile_new_child(parent, path.substr(start, slash - start).c_str(), TRUE));
            }
            parent = made;
        }
        GsfOutput* member = gsf_outfile_new_child(parent, path.substr(start).c_str(), FALSE);
        gsf_output_write(member, bytes.size(), reinterpret_cast<const guint8*>(bytes.data()));
        gsf_output_close(member);
        g_object_unref(member);
    }
    // Folders close innermost first, after their members.
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) {
        gsf_output_close(GSF_OUTPUT(it->second));
        g_object_unref(it->second);
    }
    gsf_output_close(GSF_OUTPUT(zip));
    g_object_unref(zip);
    const auto* data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink));
    std::string bytes(reinterpret_cast<const char*>(data),
                      static_cast<std::size_t>(gsf_output_size(sink)));
    g_object_unref(sink);
    return bytes;
}

std::string XlsxBytes(const std::string& sheetXml, const std::string& sharedStringsXml,
                      const std::string& stylesXml) {
    const auto relationship = [](const char* id, const char* type, const char* target) {
        return std::string("<Relationship Id=\"") + id +
               "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/" +
               type + "\" Target=\"" + target + "\"/>";
    };
    std::string rels =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
        relationship("rId1", "worksheet", "worksheets/sheet1.xml");
    if (!sharedStringsXml.empty()) {
        rels += relationship("rId2", "sharedStrings", "/xl/sharedStrings.xml");
    }
    if (!stylesXml.empty()) rels += relationship("rId3", "styles", "styles.xml");
    rels += "</Relationships>";
    const std::string workbook =
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<sheets><sheet name=\"名册\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    ZipMembers members = {{"xl/workbook.xml", workbook},
                          {"xl/_rels/workbook.xml.rels", rels},
                          {"xl/worksheets/sheet1.xml", sheetXml}};
    if (!sharedStringsXml.empty()) members.push_back({"xl/sharedStrings.xml", sharedStringsXml});
    if (!stylesXml.empty()) members.push_back({"xl/styles.xml", stylesXml});
    return ZipBytes(members);
}

std::string OdsBytes(const std::string& contentXml, const std::string& stylesXml,
                     const ZipMembers& more) {
    ZipMembers members = {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                          {"content.xml", contentXml}};
    if (!stylesXml.empty()) members.push_back({"styles.xml", stylesXml});
    members.insert(members.end(), more.begin(), more.end());
    return ZipBytes(members);
}

namespace {

std::uint16_t U16At(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

void PutU32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// Sets the inflated size in every header of `signature` naming `path`: the size field, the name
// length and the name sit at these offsets of the header.
int PatchHeaders(std::string& zip, std::string_view signature, std::size_t sizeAt,
                 std::size_t nameLengthAt, std::size_t nameAt, std::string_view path,
                 std::uint32_t size) {
    int patched = 0;
    for (std::size_t at = zip.find(signature); at != std::string::npos;
         at = zip.find(signature, at + 1)) {
        if (at + nameAt > zip.size()) break;
        const std::size_t length = U16At(zip, at + nameLengthAt);
        if (std::string_view(zip).substr(at + nameAt, length) != path) continue;
        PutU32(zip, at + sizeAt, size);
        ++patched;
    }
    return patched;
}

}  // namespace

std::string DeclaringSize(std::string zip, std::string_view path, std::uint32_t size) {
    const int local = PatchHeaders(zip, "PK\x03\x04", 22, 26, 30, path, size);
    const int central = PatchHeaders(zip, "PK\x01\x02", 24, 28, 46, path, size);
    if (local != 1 || central != 1) throw std::logic_error("no single member at that path");
    return zip;
}

}  // namespace quarnel::test
