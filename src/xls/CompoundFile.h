#pragma once
// The OLE2 compound file around a Workbook stream, built by libgsf in memory.
#include <optional>
#include <string>
#include <string_view>

namespace quarnel {

// A compound file with the root entry and one stream "Workbook"; nullopt if libgsf fails.
std::optional<std::string> CompoundFileWithWorkbook(std::string_view workbookStream);

}  // namespace quarnel
