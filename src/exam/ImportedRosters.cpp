// SPDX-License-Identifier: GPL-3.0-or-later
#include "exam/ImportedRosters.h"

#include <algorithm>
#include <optional>
#include <string>
#include <system_error>

#include "base/WholeFile.h"
#include "exam/Exam.h"

namespace quarnel {
namespace {

namespace fs = std::filesystem;

fs::path ListFile(const Exam& exam) { return exam.Folder() / "导入的名册.txt"; }
fs::path PendingFile(const Exam& exam) { return exam.Folder() / ".导入的名册.pending"; }

// A path, or a count, is one line.
constexpr std::size_t kPendingLimit = 64 * 1024;

struct PendingImport {
    int recordsBefore = 0;
    int recordsAfter = 0;
    fs::path roster;
};

std::optional<PendingImport> ReadPending(const Exam& exam) {
    if (!exam.HasWorkspace()) return std::nullopt;
    const std::optional<std::string> text = ReadWholeFile(PendingFile(exam), kPendingLimit);
    if (!text || text->empty()) return std::nullopt;
    const std::size_t first = text->find('\n');
    const std::size_t second = first == std::string::npos ? first : text->find('\n', first + 1);
    if (second == std::string::npos || text->back() != '\n' || second + 1 >= text->size()) {
        return std::nullopt;
    }
    PendingImport pending;
    try {
        pending.recordsBefore = std::stoi(text->substr(0, first));
        pending.recordsAfter = std::stoi(text->substr(first + 1, second - first - 1));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    pending.roster = text->substr(second + 1, text->size() - second - 2);
    return pending;
}

[[nodiscard]] bool RemovePending(const Exam& exam) {
    std::error_code ec;
    fs::remove(PendingFile(exam), ec);
    return !ec;
}

bool WriteList(const Exam& exam, const std::vector<fs::path>& rosters) {
    if (!exam.HasWorkspace()) return false;
    if (ImportedRosters(exam) == rosters) return true;  // nothing to write
    std::error_code ec;
    if (rosters.empty()) {
        fs::remove(ListFile(exam), ec);
        return !ec;
    }
    std::string text;
    for (const fs::path& roster : rosters) text += roster.native() + '\n';
    return ReplaceWholeFile(ListFile(exam), text);
}

}  // namespace

std::vector<fs::path> ImportedRosters(const Exam& exam) {
    std::vector<fs::path> rosters;
    if (!exam.HasWorkspace()) return rosters;
    const std::optional<std::string> text = ReadWholeFile(ListFile(exam));
    if (!text) return rosters;
    std::size_t start = 0;
    while (start < text->size()) {
        std::size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        if (end > start) rosters.emplace_back(text->substr(start, end - start));
        start = end + 1;
    }
    return rosters;
}

bool RememberImportedRoster(const Exam& exam, const fs::path& roster) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(roster, ec);
    if (ec) return false;
    // A line break in a file name would split it in two lines; such a name is left out.
    if (absolute.native().find('\n') != std::string::npos) return true;
    std::vector<fs::path> rosters = ImportedRosters(exam);
    if (std::find(rosters.begin(), rosters.end(), absolute) != rosters.end()) return true;
    rosters.push_back(absolute);
    return WriteList(exam, rosters);
}

bool RestoreImportedRosters(const Exam& exam, const std::vector<fs::path>& earlier) {
    return WriteList(exam, earlier);
}

bool BeginRosterImportRecord(const Exam& exam, const fs::path& roster, int recordsBefore,
                             int recordsAfter) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(roster, ec);
    if (ec || !exam.HasWorkspace()) return false;
    // A line break in a file name would split it in two lines; such a name is left out.
    if (absolute.native().find('\n') != std::string::npos) return true;
    // A roster listed already stays listed whatever becomes of this import.
    const std::vector<fs::path> rosters = ImportedRosters(exam);
    if (std::find(rosters.begin(), rosters.end(), absolute) != rosters.end()) return true;
    return ReplaceWholeFile(PendingFile(exam), std::to_string(recordsBefore) + '\n' +
                                                   std::to_string(recordsAfter) + '\n' +
                                                   absolute.native() + '\n');
}

void CompleteRosterImportRecord(const Exam& exam) {
    const std::optional<PendingImport> pending = ReadPending(exam);
    if (pending && !RememberImportedRoster(exam, pending->roster)) return;
    // A record that stays is settled again by the next writer: the roster is listed already.
    static_cast<void>(RemovePending(exam));
}

bool AbandonRosterImportRecord(const Exam& exam) { return RemovePending(exam); }

void SettleRosterImportRecord(Exam& exam) {
    if (!exam.HasWorkspace()) return;
    std::error_code ec;
    if (!fs::exists(PendingFile(exam), ec)) return;
    const std::optional<PendingImport> pending = ReadPending(exam);
    if (!pending) {
        static_cast<void>(RemovePending(exam));  // not one this program wrote
        return;
    }
    // No database: the import made none, so it added nothing.
    std::optional<int> records = 0;
    if (fs::exists(exam.Database(), ec)) {
        records = exam.HasDatabase() ? exam.Store().CountRecords() : std::nullopt;
    }
    if (!records) return;
    if (*records == pending->recordsBefore && pending->recordsAfter != pending->recordsBefore) {
        // A record that stays is dropped again by the next writer, the roster being unchanged.
        static_cast<void>(RemovePending(exam));
    } else {
        CompleteRosterImportRecord(exam);
    }
}

bool IsImportedRoster(const Exam& exam, const fs::path& file) {
    std::vector<fs::path> rosters = ImportedRosters(exam);
    if (const std::optional<PendingImport> pending = ReadPending(exam)) {
        rosters.push_back(pending->roster);
    }
    return std::any_of(rosters.begin(), rosters.end(), [&file](const fs::path& roster) {
        std::error_code ec;
        return fs::equivalent(file, roster, ec);
    });
}

}  // namespace quarnel
