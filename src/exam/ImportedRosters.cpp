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

bool IsImportedRoster(const Exam& exam, const fs::path& file) {
    const std::vector<fs::path> rosters = ImportedRosters(exam);
    return std::any_of(rosters.begin(), rosters.end(), [&file](const fs::path& roster) {
        std::error_code ec;
        return fs::equivalent(file, roster, ec);
    });
}

}  // namespace quarnel
