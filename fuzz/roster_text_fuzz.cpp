// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry for a roster as text: the CSV reader, then what the import does with a
// school's own list (the header in rows 1-10, each cell as a class text and a grade name) and
// the exam-number pattern the first line would be.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "exam/ClassText.h"
#include "roster/ColumnFinding.h"
#include "roster/ExamNumberPattern.h"
#include "xls/CsvReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const quarnel::XlsReadResult read = quarnel::ReadCsvBytes(text, "Sheet1");
    for (const quarnel::XlsSheetValues& sheet : read.sheets) {
        const quarnel::RosterGrid grid(sheet);
        quarnel::FindRosterColumns(grid, {});
        for (const quarnel::XlsCellValue& cell : sheet.cells) {
            quarnel::ParseClassText(cell.text);
            quarnel::ParseGradeName(cell.text);
        }
    }
    const quarnel::PatternParse pattern =
        quarnel::ParseExamNumberPattern(text.substr(0, text.find('\n')));
    if (pattern.error.empty()) quarnel::MakeExamNumber(pattern.pattern, {});
    return 0;
}
