#pragma once
// The cells of the first table of an OpenDocument content.xml.
#include <string>

#include "xls/OdsStyles.h"
#include "xls/SheetCellList.h"
#include "xls/XmlPartReader.h"

namespace quarnel {

// Opened with the table's name and cells; Damaged when the document has no table. The automatic
// styles before the body are added to styles (which holds those of styles.xml).
OpenResult ReadOdsFirstTable(XmlPartReader& xml, OdsStyles& styles, std::string& name,
                             SheetCellList& cells);

}  // namespace quarnel
