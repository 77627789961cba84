// SPDX-License-Identifier: GPL-3.0-or-later
#include "xls/WorkbookFile.h"

#include <cctype>

#include "xls/CsvReader.h"
#include "xls/InputFile.h"
#include "xls/OdsReader.h"
#include "xls/XlsxReader.h"
#include "xls/ZipPackage.h"

namespace quarnel {

XlsReadResult ReadWorkbookFile(const std::filesystem::path& path) {
    const InputFile file = ReadInputFile(path);
    if (file.outcome != OpenResult::Opened) return {file.outcome, {}};
    return ReadWorkbookBytes(file.bytes);
}

XlsReadResult ReadRosterFile(const std::filesystem::path& path) {
    InputFile file = ReadInputFile(path);
    if (file.outcome != OpenResult::Opened) return {file.outcome, {}};
    std::string extension = path.extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool textFile = extension == ".csv" || extension == ".txt";
    if (textFile && !StartsAsZip(file.bytes) && !file.bytes.starts_with(kCompoundFileSignature)) {
        return ReadCsvBytes(file.bytes, path.stem().string());
    }
    return ReadWorkbookBytes(file.bytes);
}

XlsReadResult ReadWorkbookBytes(std::string_view bytes) {
    if (!StartsAsZip(bytes)) return ReadXlsBytes(bytes);
    const ZipPackage package(bytes);
    if (!package.IsOpen()) return {OpenResult::Damaged, {}};
    if (package.Member("xl/workbook.xml")) return ReadXlsxPackage(package);
    if (package.Member("content.xml") && IsOdsPackage(package)) return ReadOdsPackage(package);
    return {OpenResult::NotAWorkbook, {}};
}

}  // namespace quarnel
