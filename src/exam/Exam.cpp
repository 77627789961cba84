#include "exam/Exam.h"

#include <system_error>

#include "base/TextNumber.h"
#include "exam/ExamTexts.h"
#include "exam/PlanSync.h"
#include "store/CommaList.h"

namespace quarnel {

Exam::Exam(std::filesystem::path programFolder, std::string name)
    : programFolder_(std::move(programFolder)), name_(std::move(name)) {
    ConnectDatabase();
    BringExamInLine(*this);
}

std::string Exam::LastExamName(const std::filesystem::path& programFolder) {
    return SettingsFile::ReadItem(ExamWorkspace::JiluIni(programFolder), exam::kOperationRecord,
                                  exam::kLastExam);
}

std::string Exam::NameRefusal(bool emptyIsRefused) const {
    switch (NameCheck()) {
        case ExamWorkspace::NameCheck::Usable:
            return {};
        case ExamWorkspace::NameCheck::Empty:
            return emptyIsRefused ? exam::kNoExamName : std::string();
        case ExamWorkspace::NameCheck::Unusable:
            break;
    }
    return ExamWorkspace::kUnusableNameMessage;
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

void Exam::ConnectDatabase() {
    if (!NameUsable()) return;
    std::error_code ec;
    const std::filesystem::path database = Database();
    if (!std::filesystem::is_regular_file(database, ec)) return;
    store_.Connect(database);
    store_.OpenTable(RosterStore::kTable);
}

int Exam::StudentCount() {
    if (!store_.IsConnected()) return 0;
    store_.OpenTable(RosterStore::kTable);
    return store_.RecordCount();
}

bool Exam::CreateRosterDatabase() {
    if (!NameUsable()) return false;
    std::error_code ec;
    std::filesystem::create_directories(Folder(), ec);
    const std::filesystem::path database = Database();
    if (!std::filesystem::exists(database, ec)) store_.CreateDatabase(database);
    if (!store_.IsConnected()) store_.Connect(database);
    // A database without a single page is new, or one whose making was cut short (the program
    // killed before its table was written; connecting rolled a half-written table back). Either
    // way it gets its table now, and only then becomes the exam the next start reopens.
    if (store_.IsConnected() && std::filesystem::file_size(database, ec) == 0) {
        if (!store_.Execute(RosterStore::kCreateTableStatement)) return false;
        if (!SettingsFile::WriteItem(ExamWorkspace::JiluIni(programFolder_), exam::kOperationRecord,
                                     exam::kLastExam, name_)) {
            return false;
        }
    }
    store_.OpenTable(RosterStore::kTable);
    return store_.IsConnected();
}

SettingsFile::Snapshot Exam::Settings() const {
    if (!NameUsable()) return {};
    return SettingsFile::Snapshot(SetIni());
}

bool Exam::Write(const SettingsFile::Changes& changes) const {
    if (!NameUsable()) return false;
    return SettingsFile::Apply(SetIni(), changes);
}

std::string Exam::ExamRecord(std::string_view key) const {
    return ExamWorkspace::ReadExamRecord(programFolder_, name_, key);
}

bool Exam::WriteExamRecord(std::string_view key, std::string_view value) const {
    return NameUsable() &&
           SettingsFile::WriteItem(ExamWorkspace::JiluIni(programFolder_), name_, key, value);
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

std::vector<std::string> Exam::Classes() const {
    return CommaList::Entries(ExamRecord(exam::kClassComposition));
}

std::vector<std::string> Exam::PendingClasses() const {
    const std::string placed = Settings().Read(exam::kPlacedSection, exam::kPlacedKey);
    std::vector<std::string> pending;
    for (std::string& label : Classes()) {
        if (!CommaList::Contains(placed, label)) pending.push_back(std::move(label));
    }
    return pending;
}

}  // namespace quarnel
