// SPDX-License-Identifier: GPL-3.0-or-later
#include "xls/OdsStyles.h"

#include "xls/OdsNamespaces.h"
#include "xls/XlsNumberText.h"
#include "xls/XmlValues.h"

namespace quarnel {

namespace {

// The zeros a <number:number> pads to: its minimum integer digits when it shows whole numbers
// without grouping.
int NumberPadding(const XmlPartReader& xml) {
    const auto decimals = xml.Attribute("decimal-places", ods::kNumber).value_or("0");
    if (decimals != "0" || xml.Attribute("grouping", ods::kNumber) == "true") return 0;
    const auto digits =
        ParseXmlCount(xml.Attribute("min-integer-digits", ods::kNumber).value_or(""));
    return digits && *digits > 1 && *digits <= kWidestZeroPadding ? static_cast<int>(*digits) : 0;
}

}  // namespace

void OdsStyles::Read(const XmlPartReader& xml) {
    if (xml.IsStart("number-style")) {
        numberStyle_ = xml.Attribute("name", ods::kStyle).value_or("");
        numberStylePadding_ = 0;
        if (xml.IsEmptyElement()) numberStyle_.reset();
    } else if (xml.IsEnd("number-style")) {
        if (numberStyle_) paddingByDataStyle_[*numberStyle_] = numberStylePadding_;
        numberStyle_.reset();
    } else if (numberStyle_ && xml.IsStart("number")) {
        numberStylePadding_ = NumberPadding(xml);
    } else if (numberStyle_ && xml.IsStart("text")) {
        numberStyle_.reset();  // literal text around the digits: not shown as bare digits
    } else if (xml.IsStart("style") && xml.Attribute("family", ods::kStyle) == "table-cell") {
        if (auto data = xml.Attribute("data-style-name", ods::kStyle)) {
            dataStyleByCellStyle_[std::string(xml.Attribute("name", ods::kStyle).value_or(""))] =
                std::move(*data);
        }
    }
}

int OdsStyles::Padding(const std::string& cellStyle) const {
    const auto data = dataStyleByCellStyle_.find(cellStyle);
    if (data == dataStyleByCellStyle_.end()) return 0;
    const auto padding = paddingByDataStyle_.find(data->second);
    return padding == paddingByDataStyle_.end() ? 0 : padding->second;
}

OpenResult ReadOdsStyles(XmlPartReader& xml, OdsStyles& styles) {
    while (xml.Next()) styles.Read(xml);
    return xml.Outcome();
}

}  // namespace quarnel
