// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finds one value in the raw GBK bytes of a settings file without converting the file: lines are
// split, classified and their names compared in GBK, character by character, exactly as
// ParseIniLines and FindIniSection see them after conversion.
#include <optional>
#include <string_view>

namespace quarnel {

// The trimmed, still GBK value of key in the first section named section; nullopt when that
// section or key is absent. section and key are GBK that converts to UTF-8 and back unchanged,
// trimmed, and key is not empty.
std::optional<std::string_view> FindGbkIniValue(std::string_view bytes, std::string_view section,
                                                std::string_view key);

}  // namespace quarnel
