// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What readers we did not write make of a saved .xls: FreeXL's values, xlrd's formatting (as
// the JSON of tests/tools/xls_formatting.py), LibreOffice's re-saved .xlsx parts.
#include <freexl.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/ExternalTools.h"

namespace quarnel::test {

struct ReadSheet {
    std::string name;
    std::map<std::pair<int, int>, std::string> texts;  // (row, col) -> text, blanks left out
};

// Every sheet's name and text cells as FreeXL reads them; nullopt if FreeXL refuses the file.
inline std::optional<std::vector<ReadSheet>> ReadWithFreeXl(const std::filesystem::path& file) {
    const void* handle = nullptr;
    if (freexl_open(file.c_str(), &handle) != FREEXL_OK || handle == nullptr) return std::nullopt;
    std::vector<ReadSheet> sheets;
    unsigned int count = 0;
    bool ok = freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) == FREEXL_OK;
    for (unsigned short s = 0; ok && s < count; ++s) {
        const char* name = nullptr;
        unsigned int rows = 0;
        unsigned short cols = 0;
        ok = freexl_get_worksheet_name(handle, s, &name) == FREEXL_OK &&
             freexl_select_active_worksheet(handle, s) == FREEXL_OK &&
             freexl_worksheet_dimensions(handle, &rows, &cols) == FREEXL_OK;
        if (!ok) break;
        ReadSheet& sheet = sheets.emplace_back();
        sheet.name = name;
        for (unsigned int r = 0; ok && r < rows; ++r) {
            for (unsigned short c = 0; ok && c < cols; ++c) {
                FreeXL_CellValue value;
                ok = freexl_get_cell_value(handle, r, c, &value) == FREEXL_OK;
                if (ok && (value.type == FREEXL_CELL_SST_TEXT || value.type == FREEXL_CELL_TEXT)) {
                    sheet.texts[{static_cast<int>(r), c}] = value.value.text_value;
                }
            }
        }
    }
    freexl_close(handle);
    if (!ok) return std::nullopt;
    return sheets;
}

// xlrd's view with formatting_info=True; an empty object if the script failed.
inline QJsonObject ReadXlrdFormatting(const std::filesystem::path& file) {
    const CommandResult run = RunTool("xls_formatting.py", {file.string()});
    if (run.exitCode != 0) return {};
    return QJsonDocument::fromJson(QByteArray::fromStdString(run.output)).object();
}

// The file re-saved by LibreOffice as .xlsx; an empty path if it could not convert it.
inline std::filesystem::path LibreOfficeXlsx(const std::filesystem::path& file,
                                             const std::filesystem::path& outDir) {
    return ConvertWithLibreOffice(file, "xlsx", outDir);
}

// The parts of an .xlsx whose names match the regular expression: their XML, or with
// asText their character data.
inline std::string XlsxParts(const std::filesystem::path& xlsx, const std::string& partPattern,
                             bool asText = false) {
    std::vector<std::string> args = {xlsx.string(), partPattern};
    if (asText) args.push_back("text");
    return RunTool("xlsx_parts.py", args).output;
}

}  // namespace quarnel::test
