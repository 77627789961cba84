// SPDX-License-Identifier: GPL-3.0-or-later
#include "xls/CsvReader.h"

#include <glib.h>

#include <optional>

#include "base/Gbk.h"
#include "xls/SheetCellList.h"

namespace quarnel {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

std::optional<std::string> FromUtf16(std::string_view bytes, const char* encoding) {
    gsize written = 0;
    gchar* text = g_convert(bytes.data(), static_cast<gssize>(bytes.size()), "UTF-8", encoding,
                            nullptr, &written, nullptr);
    if (text == nullptr) return std::nullopt;
    std::string result(text, written);
    g_free(text);
    return result;
}

// The bytes as UTF-8 text; nullopt when they are none.
std::optional<std::string> DecodeText(std::string_view bytes) {
    if (bytes.starts_with(kUtf16LeMark)) return FromUtf16(bytes.substr(2), "UTF-16LE");
    if (bytes.starts_with(kUtf16BeMark)) return FromUtf16(bytes.substr(2), "UTF-16BE");
    if (bytes.starts_with(kUtf8Mark)) bytes.remove_prefix(kUtf8Mark.size());
    if (bytes.find('\0') != std::string_view::npos) return std::nullopt;
    if (g_utf8_validate(bytes.data(), static_cast<gssize>(bytes.size()), nullptr)) {
        return std::string(bytes);
    }
    return GbkToUtf8(bytes);
}

// Tab when the first line holds more tabs than commas outside quotes, else comma.
char SeparatorOf(std::string_view text) {
    int commas = 0, tabs = 0;
    bool quoted = false;
    for (const char c : text) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\n' || c == '\r') break;
        commas += c == ',';
        tabs += c == '\t';
    }
    return tabs > commas ? '\t' : ',';
}

}  // namespace

XlsReadResult ReadCsvBytes(std::string_view bytes, std::string sheetName) {
    const std::optional<std::string> decoded = DecodeText(bytes);
    if (!decoded) return {OpenResult::NotAWorkbook, {}};
    const std::string_view text = *decoded;
    const char separator = SeparatorOf(text);
    SheetCellList cells;
    std::int64_t row = 0, col = 0;
    std::string field;
    bool quoted = false;
    std::size_t i = 0;
    const auto endField = [&]() {
        const OpenResult added = cells.Add(row, col, std::move(field));
        field.clear();
        ++col;
        return added;
    };
    while (i < text.size()) {
        const char c = text[i++];
        if (quoted) {
            if (c != '"') {
                field += c;
            } else if (i < text.size() && text[i] == '"') {
                field += '"';
                ++i;
            } else {
                quoted = false;
            }
            continue;
        }
        if (c == '"' && field.empty()) {
            quoted = true;
        } else if (c == separator) {
            if (const OpenResult ended = endField(); ended != OpenResult::Opened)
                return {ended, {}};
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i < text.size() && text[i] == '\n') ++i;
            if (const OpenResult ended = endField(); ended != OpenResult::Opened)
                return {ended, {}};
            ++row;
            col = 0;
        } else {
            field += c;
        }
    }
    if (const OpenResult ended = endField(); ended != OpenResult::Opened) return {ended, {}};
    XlsReadResult result{OpenResult::Opened, {}};
    result.sheets.push_back({std::move(sheetName), cells.Take()});
    return result;
}

}  // namespace quarnel
