// SPDX-License-Identifier: GPL-3.0-or-later
#include "xls/XlsReader.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-input-memory.h>

#include "xls/GsfObjects.h"
#include "xls/InputFile.h"
#include "xls/XlsGlobals.h"
#include "xls/XlsSheetCells.h"

namespace quarnel {

namespace {

XlsReadResult Outcome(OpenResult outcome) { return {outcome, {}}; }

// The stream's bytes; false when its chain cannot be read. A stream can never be longer than
// the file holding it, so a damaged size field cannot make this allocate more than the input.
bool ReadStream(GsfInput* stream, std::size_t containerSize, std::string& bytes) {
    const gsf_off_t size = gsf_input_size(stream);
    if (size < 0 || static_cast<std::size_t>(size) > containerSize) return false;
    bytes.resize(static_cast<std::size_t>(size));
    return size == 0 ||
           gsf_input_read(stream, size, reinterpret_cast<guint8*>(bytes.data())) != nullptr;
}

}  // namespace

XlsReadResult ReadXlsWorkbookStream(std::string_view stream) {
    XlsGlobals globals;
    if (const OpenResult outcome = ReadXlsGlobals(stream, globals); outcome != OpenResult::Opened) {
        return Outcome(outcome);
    }
    // Every workbook has a worksheet or another sheet; globals without one were cut short.
    if (globals.worksheets.empty() && globals.sheetCount == 0) return Outcome(OpenResult::Damaged);
    XlsReadResult result{OpenResult::Opened, {}};
    std::size_t byteBudget = stream.size() - globals.size;
    for (XlsSheetEntry& entry : globals.worksheets) {
        XlsSheetValues sheet{std::move(entry.name), {}};
        if (ReadXlsSheetCells(stream, entry.offset, globals.sharedStrings, globals.xfZeroPadding,
                              byteBudget, sheet.cells) != OpenResult::Opened) {
            return Outcome(OpenResult::Damaged);
        }
        result.sheets.push_back(std::move(sheet));
    }
    return result;
}

XlsReadResult ReadXlsBytes(std::string_view bytes) {
    if (!bytes.starts_with(kCompoundFileSignature)) return Outcome(OpenResult::NotAWorkbook);
    GsfPtr<GsfInput> input(gsf_input_memory_new(reinterpret_cast<const guint8*>(bytes.data()),
                                                static_cast<gsf_off_t>(bytes.size()), FALSE));
    GError* error = nullptr;
    GsfPtr<GsfInfile> compound(gsf_infile_msole_new(input.get(), &error));
    if (error != nullptr) g_error_free(error);
    // It carries the compound-file signature, so a container that does not parse is damaged.
    if (!compound) return Outcome(OpenResult::Damaged);
    if (GsfPtr<GsfInput> workbook = ChildByName(compound.get(), "Workbook")) {
        std::string stream;
        if (!ReadStream(workbook.get(), bytes.size(), stream)) {
            return Outcome(OpenResult::Damaged);
        }
        return ReadXlsWorkbookStream(stream);
    }
    if (ChildByName(compound.get(), "Book")) return Outcome(OpenResult::OldFormat);
    // An .xlsx saved with an open password is a compound file holding the encrypted package.
    if (ChildByName(compound.get(), "EncryptionInfo") &&
        ChildByName(compound.get(), "EncryptedPackage")) {
        return Outcome(OpenResult::Encrypted);
    }
    return Outcome(OpenResult::NotAWorkbook);
}

XlsReadResult ReadXlsFile(const std::filesystem::path& path) {
    InputFile file = ReadInputFile(path);
    if (file.outcome != OpenResult::Opened) return Outcome(file.outcome);
    return ReadXlsBytes(file.bytes);
}

}  // namespace quarnel
