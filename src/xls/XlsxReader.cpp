// SPDX-License-Identifier: GPL-3.0-or-later
#include "xls/XlsxReader.h"

#include <map>
#include <optional>
#include <vector>

#include "xls/XlsxParts.h"

namespace quarnel {

namespace {

constexpr std::string_view kWorkbookPart = "xl/workbook.xml";
constexpr std::string_view kWorkbookRelationships = "xl/_rels/workbook.xml.rels";
// Relationship attributes in transitional and in strict Office Open XML.
constexpr const char* kRelationshipNamespaces[] = {
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships",
    "http://purl.oclc.org/ooxml/officeDocument/relationships"};

XlsReadResult Outcome(OpenResult outcome) { return {outcome, {}}; }

struct SheetEntry {
    std::string name;
    std::string relationship;  // r:id
};

struct Relationship {
    std::string type;    // its last segment: "worksheet", "sharedStrings", "styles"...
    std::string target;  // the part's path in the package
};

// A target relative to xl/ (or absolute from the package root) as a path in the package.
std::string ResolveTarget(std::string_view target) {
    std::vector<std::string_view> segments;
    if (!target.starts_with('/')) segments = {"xl"};
    while (!target.empty()) {
        const std::size_t slash = target.find('/');
        const std::string_view segment = target.substr(0, slash);
        if (segment == "..") {
            if (!segments.empty()) segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        target = slash == std::string_view::npos ? std::string_view() : target.substr(slash + 1);
    }
    std::string path;
    for (const std::string_view segment : segments) {
        if (!path.empty()) path += '/';
        path += segment;
    }
    return path;
}

OpenResult ReadSheetEntries(XmlPartReader& xml, std::vector<SheetEntry>& sheets) {
    while (xml.Next()) {
        if (!xml.IsStart("sheet")) continue;
        SheetEntry entry{std::string(xml.Attribute("name").value_or("")), {}};
        for (const char* ns : kRelationshipNamespaces) {
            if (auto id = xml.Attribute("id", ns)) entry.relationship = std::move(*id);
        }
        sheets.push_back(std::move(entry));
        if (sheets.size() > kMaxSheetCells) return OpenResult::TooManyCells;
    }
    return xml.Outcome();
}

OpenResult ReadRelationships(XmlPartReader& xml, std::map<std::string, Relationship>& byId) {
    while (xml.Next()) {
        if (!xml.IsStart("Relationship")) continue;
        const auto id = xml.Attribute("Id");
        const auto type = xml.Attribute("Type");
        const auto target = xml.Attribute("Target");
        if (!id || !type || !target) return OpenResult::Damaged;
        if (xml.Attribute("TargetMode").value_or("") == "External") continue;
        byId[std::string(*id)] = {std::string(type->substr(type->rfind('/') + 1)),
                                  ResolveTarget(*target)};
        if (byId.size() > kMaxSheetCells) return OpenResult::TooManyCells;
    }
    return xml.Outcome();
}

template <typename Read>
OpenResult ReadMember(const ZipPackage& package, std::string_view path, Read read) {
    const GsfPtr<GsfInput> member = package.Member(path);
    if (!member) return OpenResult::Damaged;
    XmlPartReader xml(member.get());
    return read(xml);
}

// The part of the relationship of type type, empty when there is none (a workbook of numbers
// only has no shared strings; a minimal one no styles).
std::string PartOfType(const std::map<std::string, Relationship>& relationships,
                       std::string_view type) {
    for (const auto& [id, relationship] : relationships) {
        if (relationship.type == type) return relationship.target;
    }
    return {};
}

// cells holds the budgets of the whole workbook: every sheet read counts against them.
XlsReadResult ReadSheet(XmlPartReader& sheetXml, std::string name, XlsxSharedStringsAhead& strings,
                        const std::vector<int>& padding, SheetCellList& cells) {
    const OpenResult read = ReadXlsxSheetData(sheetXml, strings, padding, cells);
    if (read != OpenResult::Opened) return Outcome(read);
    XlsReadResult result{OpenResult::Opened, {}};
    result.sheets.push_back({std::move(name), cells.Take()});
    return result;
}

}  // namespace

XlsReadResult ReadXlsxPackage(const ZipPackage& package) {
    std::vector<SheetEntry> sheets;
    std::map<std::string, Relationship> relationships;
    OpenResult read = ReadMember(package, kWorkbookPart,
                                 [&](XmlPartReader& xml) { return ReadSheetEntries(xml, sheets); });
    if (read == OpenResult::Opened) {
        read = ReadMember(package, kWorkbookRelationships, [&](XmlPartReader& xml) {
            return ReadRelationships(xml, relationships);
        });
    }
    if (read != OpenResult::Opened) return Outcome(read);

    std::vector<const SheetEntry*> worksheets;
    for (const SheetEntry& sheet : sheets) {
        const auto found = relationships.find(sheet.relationship);
        if (found != relationships.end() && found->second.type == "worksheet") {
            worksheets.push_back(&sheet);
        }
    }
    if (worksheets.empty()) return Outcome(OpenResult::Damaged);
    if (worksheets.size() > kMaxSheets) return Outcome(OpenResult::TooManySheets);

    // The shared strings are read alongside the rest, but told of as if read first: when they
    // fail, theirs is the outcome.
    XlsxSharedStringsAhead strings(package.Bytes(), PartOfType(relationships, "sharedStrings"));
    const auto failed = [&strings](XlsReadResult other) {
        const OpenResult stringsRead = strings.Outcome();
        return stringsRead == OpenResult::Opened ? other : Outcome(stringsRead);
    };
    std::vector<int> padding;
    if (const std::string part = PartOfType(relationships, "styles"); !part.empty()) {
        read = ReadMember(package, part, [&](XmlPartReader& xml) {
            return ReadXlsxCellFormatPadding(xml, padding);
        });
    }
    if (read != OpenResult::Opened) return failed(Outcome(read));
    XlsReadResult result{OpenResult::Opened, {}};
    SheetCellList cells;
    for (const SheetEntry* sheet : worksheets) {
        XlsReadResult one = Outcome(OpenResult::Damaged);
        ReadMember(package, relationships.at(sheet->relationship).target, [&](XmlPartReader& xml) {
            one = ReadSheet(xml, sheet->name, strings, padding, cells);
            return one.outcome;
        });
        if (one.outcome != OpenResult::Opened) return failed(std::move(one));
        result.sheets.push_back(std::move(one.sheets.front()));
    }
    return failed(std::move(result));
}

XlsReadResult ReadXlsxParts(std::string_view sheetXml, std::string_view sharedStringsXml,
                            std::string_view stylesXml) {
    XlsxSharedStringsAhead strings(sharedStringsXml);
    if (const OpenResult read = strings.Outcome(); read != OpenResult::Opened) return Outcome(read);
    std::vector<int> padding;
    if (!stylesXml.empty()) {
        XmlPartReader xml(stylesXml);
        if (const OpenResult read = ReadXlsxCellFormatPadding(xml, padding);
            read != OpenResult::Opened) {
            return Outcome(read);
        }
    }
    XmlPartReader xml(sheetXml);
    SheetCellList cells;
    return ReadSheet(xml, "Sheet1", strings, padding, cells);
}

}  // namespace quarnel
