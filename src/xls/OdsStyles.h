// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which cell styles of an OpenDocument spreadsheet show numbers padded with zeros: a cell style
// (<style:style style:family="table-cell" style:data-style-name="N2">) names a number style
// (<number:number-style style:name="N2"><number:number number:min-integer-digits="8"/>). Both may
// sit in styles.xml or in the automatic styles of content.xml.
#include <map>
#include <optional>
#include <string>

#include "xls/XmlPartReader.h"

namespace quarnel {

class OdsStyles {
  public:
    // Takes note of the style element the reader is at, if it is one.
    void Read(const XmlPartReader& xml);
    // The zeros a cell of that style pads numbers to; 0 for none.
    int Padding(const std::string& cellStyle) const;

  private:
    std::optional<std::string> numberStyle_;  // the number style being read
    int numberStylePadding_ = 0;
    std::map<std::string, int> paddingByDataStyle_;
    std::map<std::string, std::string> dataStyleByCellStyle_;
};

// Every style of a styles.xml.
OpenResult ReadOdsStyles(XmlPartReader& xml, OdsStyles& styles);

}  // namespace quarnel
