// SPDX-License-Identifier: GPL-3.0-or-later
#include "exam/ExamRemovalJournal.h"

#include <system_error>

#include "base/WholeFile.h"
#include "exam/ExamList.h"
#include "exam/ExamTexts.h"
#include "exam/ExamWorkspace.h"
#include "store/SettingsFile.h"

namespace quarnel {
namespace {

namespace fs = std::filesystem;

// Small: three names, one a line.
constexpr std::size_t kJournalLimit = 64 * 1024;

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

}  // namespace

fs::path RemovalJournalFile(const fs::path& programFolder) {
    return programFolder / ".quarnel-removing-exam";
}

bool WriteRemovalJournal(const fs::path& programFolder, const RemovalJournal& journal) {
    return ReplaceWholeFile(RemovalJournalFile(programFolder),
                            journal.exam + '\n' + journal.folder + '\n' + journal.place + '\n');
}

std::optional<RemovalJournal> ReadRemovalJournal(const fs::path& programFolder) {
    const std::optional<std::string> text =
        ReadWholeFile(RemovalJournalFile(programFolder), kJournalLimit);
    if (!text || text->empty() || text->back() != '\n') return std::nullopt;
    RemovalJournal journal;
    std::string* fields[] = {&journal.exam, &journal.folder, &journal.place};
    std::size_t start = 0;
    for (std::string* field : fields) {
        const std::size_t end = text->find('\n', start);
        if (end == std::string::npos || end == start) return std::nullopt;
        *field = text->substr(start, end - start);
        start = end + 1;
    }
    if (start != text->size()) return std::nullopt;
    // Only names the removal itself could have written: none leads outside its folder.
    for (const std::string* field : fields) {
        if (ExamWorkspace::CheckExamName(*field) != ExamWorkspace::NameCheck::Usable) {
            return std::nullopt;
        }
    }
    return journal;
}

bool RemoveRemovalJournal(const fs::path& programFolder) {
    std::error_code ec;
    fs::remove(RemovalJournalFile(programFolder), ec);
    return !ec;
}

WriteResult ForgetRemovedExam(const fs::path& programFolder, const std::string& exam) {
    const fs::path jilu = ExamWorkspace::JiluIni(programFolder);
    SettingsFile::Changes forget;
    forget.RemoveSection(exam);
    if (SettingsFile::ReadItem(jilu, exam::kOperationRecord, exam::kLastExam) == exam) {
        forget.Set(exam::kOperationRecord, exam::kLastExam, "");
    }
    return SettingsFile::Apply(jilu, forget);
}

void CompleteInterruptedRemoval(const fs::path& programFolder) {
    if (!Exists(RemovalJournalFile(programFolder))) return;
    const std::optional<RemovalJournal> journal = ReadRemovalJournal(programFolder);
    if (journal) {
        const bool moved = !Exists(programFolder / journal->folder) &&
                           Exists(programFolder / kRemovedExamsFolder / journal->place);
        // A record that cannot be forgotten now keeps the journal for the next start.
        if (moved && !ForgetRemovedExam(programFolder, journal->exam)) return;
        // Not begun: the 已删除 folder made for it goes again, when empty.
        std::error_code ec;
        if (!moved) fs::remove(programFolder / kRemovedExamsFolder, ec);
    }
    // Not begun, complete, or no journal this program wrote: nothing more to do.
    static_cast<void>(RemoveRemovalJournal(programFolder));
}

}  // namespace quarnel
