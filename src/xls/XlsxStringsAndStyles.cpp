// SPDX-License-Identifier: GPL-3.0-or-later
// The shared string table and the cell formats of an .xlsx.
#include <map>

#include "xls/XlsNumberText.h"
#include "xls/XlsxParts.h"
#include "xls/XmlValues.h"

namespace quarnel {

OpenResult ReadXlsxSharedStrings(XmlPartReader& xml, const std::function<void(std::string)>& add) {
    std::string text;
    std::size_t textBytes = 0;  // of the strings so far: they are what the cells show
    std::size_t strings = 0;
    bool inItem = false, inText = false, inPhonetic = false;
    while (xml.Next()) {
        if (xml.IsStart("si")) {
            text.clear();
            inItem = !xml.IsEmptyElement();
            if (xml.IsEmptyElement()) {
                add({});
                ++strings;
            }
        } else if (xml.IsEnd("si")) {
            textBytes += text.size();
            if (textBytes > kMaxSheetTextBytes) return OpenResult::TooMuchText;
            add(std::move(text));
            ++strings;
            text.clear();
            inItem = false;
        } else if (xml.IsStart("t")) {
            inText = !xml.IsEmptyElement();
        } else if (xml.IsEnd("t")) {
            inText = false;
        } else if (xml.IsStart("rPh")) {  // the reading of the text in kana, not shown
            inPhonetic = !xml.IsEmptyElement();
        } else if (xml.IsEnd("rPh")) {
            inPhonetic = false;
        } else if (inItem && inText && !inPhonetic && xml.IsText()) {
            text += xml.Text();
        }
        // Strings of nothing but markup take less than their own size in memory: the count.
        if (strings > kMaxSheetCells) return OpenResult::TooManyCells;
    }
    return xml.Outcome();
}

OpenResult ReadXlsxCellFormatPadding(XmlPartReader& xml, std::vector<int>& padding) {
    std::map<std::int64_t, int> paddingByFormat;  // built-in formats pad nothing beyond one digit
    bool inCellFormats = false;
    while (xml.Next()) {
        if (xml.IsStart("numFmt")) {
            const auto id = xml.Attribute("numFmtId");
            const auto code = xml.Attribute("formatCode");
            const auto format = id ? ParseXmlCount(*id) : std::nullopt;
            if (!format || !code) return OpenResult::Damaged;
            paddingByFormat[*format] = NumberFormatShape(*code);
        } else if (xml.IsStart("cellXfs")) {
            inCellFormats = !xml.IsEmptyElement();
        } else if (xml.IsEnd("cellXfs")) {
            inCellFormats = false;
        } else if (inCellFormats && xml.IsStart("xf")) {
            const auto id = xml.Attribute("numFmtId");
            const auto format = id ? ParseXmlCount(*id) : std::optional<std::int64_t>(0);
            if (!format) return OpenResult::Damaged;
            const auto found = paddingByFormat.find(*format);
            padding.push_back(found == paddingByFormat.end() ? BuiltInFormatShape(*format)
                                                             : found->second);
            if (padding.size() > kMaxSheetCells) return OpenResult::TooManyCells;
        }
    }
    return xml.Outcome();
}

}  // namespace quarnel
