// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The blank workbooks the operator fills in for an import (the roster, the timetable, the
// teacher list) share one form: on Sheet1 a row of headings in 宋体 12, centred on grey with thin
// borders, each heading with a note that says what goes below it, on A4 upright. Built by the
// program's own workbook writer, the same bytes on every run.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/WriteResult.h"

namespace quarnel {

struct TemplateHeading {
    std::string text;
    std::string note;
    double width;          // the column's, in characters
    bool redText = false;  // a column the import requires, where the template marks it so
};

// The workbook with the headings from A1 on; empty when it could not be written. Columns past
// the headings take defaultColumnWidth where one is given.
std::string BlankTemplateBytes(const std::vector<TemplateHeading>& headings,
                               std::optional<double> defaultColumnWidth = std::nullopt);

// Writes the bytes to the file, replacing it atomically; failed, with the cause, when it could not
// be written (without one for no bytes: a template that could not be built).
WriteResult WriteTemplateFile(const std::filesystem::path& file, const std::string& bytes);

}  // namespace quarnel
