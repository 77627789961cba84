#pragma once
// The OLE2 compound file around a Workbook stream, built by libgsf in memory.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quarnel {

// A compound file with the root entry and one stream "Workbook"; nullopt if libgsf fails.
std::optional<std::string> CompoundFileWithWorkbook(std::string_view workbookStream);

// As CompoundFileWithWorkbook for the stream made of `workbookPieces` one after the other, but
// hands the bytes to `write` where libgsf built them instead of copying them out; they are gone
// once it returns. False if libgsf fails or `write` does.
bool WriteCompoundFileWithWorkbook(std::span<const std::string_view> workbookPieces,
                                   const std::function<bool(std::string_view)>& write);

}  // namespace quarnel
