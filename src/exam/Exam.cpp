// SPDX-License-Identifier: GPL-3.0-or-later
#include "exam/Exam.h"

#include <set>
#include <system_error>

#include "base/TextNumber.h"
#include "exam/ClassLabel.h"
#include "exam/ExamTexts.h"
#include "exam/PlanSync.h"
#include "store/CommaList.h"

namespace quarnel {

Exam::Exam(std::filesystem::path programFolder, std::string name, Access access)
    : programFolder_(std::move(programFolder)), name_(std::move(name)) {
    ConnectDatabase(access);
}

Exam::~Exam() = default;

std::string Exam::LastExamName(const std::filesystem::path& programFolder) {
    return SettingsFile::ReadItem(ExamWorkspace::JiluIni(programFolder), exam::kOperationRecord,
                                  exam::kLastExam);
}

Outcome Exam::CheckName(bool emptyIsRefused) const {
    switch (NameCheck()) {
        case ExamWorkspace::NameCheck::Usable:
            return Outcome::Done();
        case ExamWorkspace::NameCheck::Empty:
            return emptyIsRefused ? Outcome::Refused(exam::kNoExamName) : Outcome::Done();
        case ExamWorkspace::NameCheck::Unusable:
            break;
    }
    return ExamWorkspace::CheckUsableName(name_);
}

std::filesystem::path Exam::Folder() const { return ExamWorkspace::Folder(programFolder_, name_); }
std::filesystem::path Exam::SetIni() const { return ExamWorkspace::SetIni(programFolder_, name_); }
std::filesystem::path Exam::Database() const {
    return ExamWorkspace::RosterDatabase(programFolder_, name_);
}

bool Exam::HasWorkspace() const {
    std::error_code ec;
    return NameUsable() && std::filesystem::is_directory(Folder(), ec);
}

void Exam::ConnectDatabase(Access access) {
    if (!NameUsable()) return;
    std::error_code ec;
    const std::filesystem::path database = Database();
    if (!std::filesystem::is_regular_file(database, ec)) return;
    // A file that is not a database stays unconnected; CheckReadable() names it.
    (void)store_.Connect(database, access);
}

int Exam::HeadCount(std::string_view label) const {
    const RosterFilter filter = ClassCondition(label);
    if (filter.matchesNothing) return 0;
    const auto& counts = Plan().headCounts;
    const auto found = counts.find({filter.grade, filter.classNumber});
    return found != counts.end() ? found->second : 0;
}

bool Exam::CreateRosterDatabase() {
    if (!NameUsable()) return false;
    std::error_code ec;
    std::filesystem::create_directories(Folder(), ec);
    const std::filesystem::path database = Database();
    // Made whole, tables and all, where there is none, or only the empty file an earlier
    // release's cut-off making left.
    const bool none =
        !std::filesystem::exists(database, ec) || (std::filesystem::is_regular_file(database, ec) &&
                                                   std::filesystem::file_size(database, ec) == 0);
    if (none) {
        store_.Disconnect();
        if (!store_.CreateDatabase(database)) return false;
    }
    if (!store_.IsConnected() && !store_.Connect(database)) return false;
    Forget();
    return true;
}

const ExamPlan& Exam::Plan() const {
    if (!plan_) plan_ = std::make_unique<ExamPlan>(ReadExamPlan(*this, store_, !inLine_));
    return *plan_;
}

Outcome Exam::CheckReadable(bool checkDatabase) const {
    if (const std::string& damage = Plan().damage; !damage.empty()) return Outcome::Refused(damage);
    if (checkDatabase && store_.IsConnected() && !store_.PassesIntegrityCheck()) {
        return Outcome::Refused(exam::kDamagedDatabase + Database().string() +
                                exam::kDamagedDatabaseEnd);
    }
    return Outcome::Done();
}

WriteResult Exam::Write(const SettingsFile::Changes& changes) const {
    if (!NameUsable()) return WriteResult::Failed(0);
    Forget();
    return SettingsFile::Apply(SetIni(), changes);
}

std::optional<FileContent> Exam::CaptureSettings() const {
    if (!NameUsable()) return std::nullopt;
    return CaptureFile(SetIni(), SettingsFile::kSizeLimit);
}

bool Exam::RestoreSettings(const FileContent& content) const {
    Forget();
    return NameUsable() && RestoreFile(SetIni(), content);
}

std::string Exam::ExamRecord(std::string_view key) const {
    return ExamWorkspace::ReadExamRecord(programFolder_, name_, key);
}

WriteResult Exam::WriteExamRecord(std::string_view key, std::string_view value) const {
    Forget();
    if (!NameUsable()) return WriteResult::Failed(0);
    return SettingsFile::WriteItem(ExamWorkspace::JiluIni(programFolder_), name_, key, value);
}

std::int64_t Exam::RoomCountOf(const SettingsFile::Snapshot& settings) {
    const std::int64_t count =
        TextToInteger(settings.Read(exam::kRoomCountSection, exam::kRoomCountKey));
    // Beyond what a room list can show the count is damaged: no rooms rather than a hang.
    return count > exam::kMostRooms ? 0 : count;
}

std::vector<std::string> Exam::RoomNames(std::int64_t count) {
    std::vector<std::string> rooms;
    for (std::int64_t n = 1; n <= count; ++n) rooms.push_back(exam::RoomName(n));
    return rooms;
}

std::vector<std::string> Exam::PendingClasses() const {
    const std::vector<std::string> entries =
        CommaList::Entries(Settings().Read(exam::kPlacedSection, exam::kPlacedKey));
    const std::set<std::string_view> placed(entries.begin(), entries.end());
    std::vector<std::string> pending;
    for (const std::string& label : Classes()) {
        if (!placed.contains(label)) pending.push_back(label);
    }
    return pending;
}

}  // namespace quarnel
