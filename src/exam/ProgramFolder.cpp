// SPDX-License-Identifier: GPL-3.0-or-later
#include "exam/ProgramFolder.h"

#include <system_error>

#include "base/WholeFile.h"
#include "exam/ExamRemovalJournal.h"
#include "exam/ExamWorkspace.h"

namespace quarnel {
namespace {

namespace fs = std::filesystem;

void RemoveTemporaryFilesIn(const fs::path& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (it->is_regular_file(kind) &&
            IsReplacementTemporaryName(it->path().filename().string())) {
            fs::remove(it->path(), kind);  // one that cannot be removed is left for the next start
        }
    }
}

}  // namespace

void RemoveLeftoverTemporaryFiles(const fs::path& programFolder) {
    RemoveTemporaryFilesIn(programFolder);
    std::error_code ec;
    for (fs::directory_iterator it(programFolder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        // Exam workspaces are the folders whose names are usable exam names.
        if (it->is_directory(kind) &&
            ExamWorkspace::CheckExamName(it->path().filename().string()) ==
                ExamWorkspace::NameCheck::Usable) {
            RemoveTemporaryFilesIn(it->path());
        }
    }
}

void RecoverKilledRuns(const fs::path& programFolder) {
    RemoveLeftoverTemporaryFiles(programFolder);
    CompleteInterruptedRemoval(programFolder);
}

}  // namespace quarnel
