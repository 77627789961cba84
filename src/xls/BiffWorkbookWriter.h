// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole .xls of a workbook: the BIFF8 Workbook stream (globals, then one substream per
// sheet) in an OLE2 compound file. The same model always gives the same bytes: no time
// stamps, no author, no document properties.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "base/WriteResult.h"
#include "xls/Workbook.h"

namespace quarnel {

// For a workbook whose sheets have at most kMaxRows rows (xls/CellAddress.h).
std::string WorkbookStream(const Workbook& book);
// nullopt if the compound file cannot be built or a sheet has more rows than an .xls holds.
std::optional<std::string> XlsFileBytes(const Workbook& book);
// Replaces path with the workbook's .xls as ReplaceWholeFile does, the compound file built
// straight into the new file a window of sheets at a time, so that neither the stream nor the
// file is held in memory whole. Failed, leaving path unchanged, on any failure: with the errno of
// the write that failed, or none for a sheet with more rows than an .xls holds.
//
// `meanwhile`, when given, runs on a thread of its own once every sheet is built, while the rest
// of the file is written and synced: the model is not read after that, so it may free the
// model. It does not run when the writing fails before that; the save returns once it has
// finished.
WriteResult SaveXlsFile(const Workbook& book, const std::filesystem::path& path,
                        const std::function<void()>& meanwhile = {});

}  // namespace quarnel
