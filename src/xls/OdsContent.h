// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cells of the tables of an OpenDocument content.xml.
#include <string>
#include <vector>

#include "xls/OdsStyles.h"
#include "xls/SheetCellList.h"
#include "xls/XmlPartReader.h"

namespace quarnel {

// Opened with every table's name and cells, in document order; Damaged when the document has no
// table. The automatic styles before the body are added to styles (which holds those of
// styles.xml).
OpenResult ReadOdsTables(XmlPartReader& xml, OdsStyles& styles,
                         std::vector<XlsSheetValues>& sheets);

}  // namespace quarnel
