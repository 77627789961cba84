// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One exam, opened by its name in one program folder: the exam owns its workspace paths, its
// settings and its roster connection, so that whatever an operation reads or writes belongs to
// this exam alone. Opening reads: it creates nothing, writes nothing and takes no lock; the
// database is connected when the exam has one.
//
// What an operation reads comes from the exam's plan (ExamPlan.h): set.ini, jilu.ini and the
// roster's head counts read once and kept until a write of this exam (or Forget) makes them
// stale. Settings are written as one change (Write()), and a write that fails is reported, never
// dropped. The operations on an exam are the functions of the other headers of this folder
// (AssignRange, ClearRoom, ImportRoster, ...).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/WholeFile.h"
#include "exam/ExamPlan.h"
#include "exam/ExamWorkspace.h"
#include "store/RosterStore.h"
#include "store/RotaStore.h"
#include "store/SettingsFile.h"
#include "store/SettingsSnapshot.h"

namespace quarnel {

class Exam {
  public:
    // How the exam's database is opened: by a writer holding the program folder's lock, or by a
    // reader beside it, which reads the last committed state and writes nothing.
    using Access = ExamDatabase::Access;
    Exam(std::filesystem::path programFolder, std::string name, Access access = Access::ReadWrite);
    Exam(const Exam&) = delete;
    Exam& operator=(const Exam&) = delete;
    ~Exam();

    // The exam name as stored in jilu.ini's last-exam key (empty without one).
    static std::string LastExamName(const std::filesystem::path& programFolder);

    const std::string& Name() const { return name_; }
    const std::filesystem::path& ProgramFolder() const { return programFolder_; }
    ExamWorkspace::NameCheck NameCheck() const { return ExamWorkspace::CheckExamName(name_); }
    bool NameUsable() const { return NameCheck() == ExamWorkspace::NameCheck::Usable; }
    // Refused, with the operator's message, for an empty or unusable name; done when the name can
    // be used. With emptyIsRefused false an empty name passes (operations that work on an empty
    // exam).
    [[nodiscard]] Outcome CheckName(bool emptyIsRefused = true) const;

    std::filesystem::path Folder() const;
    std::filesystem::path SetIni() const;
    std::filesystem::path Database() const;
    bool HasWorkspace() const;

    // The roster: connected when the exam's database exists and is one.
    RosterStore& Store() { return store_; }
    bool HasDatabase() const { return store_.IsConnected(); }
    // Writes the roster's summary a check found true, once a writing operation has done its work
    // (a refused one changes no byte); see RosterStore::KeepNotedSummary.
    void KeepNotedSummary() { store_.KeepNotedSummary(); }
    // A reader found a write of the database not done (cut off, or being put right) and reads
    // the state before it.
    bool ReadsCutOffWrite() const { return store_.Database().ReadsCutOffWrite(); }
    // The invigilation schedule's tables, on the roster's connection: unconnected with it.
    RotaStore& Duties() const { return duties_; }
    // Records in the roster table (0 without a database).
    int StudentCount() const { return Plan().studentCount; }
    // A roster counts as imported when the table holds at least one student.
    bool HasRoster() const { return StudentCount() > 0; }
    // The head count of a class: the records of its label in the roster.
    int HeadCount(std::string_view label) const;
    // Creates the workspace and its database with its table when missing and connects it (the
    // roster import's writing step, which adds the class index once its records are in); false
    // when the database cannot be made or used.
    [[nodiscard]] bool CreateRosterDatabase();

    // The exam as its plan says it is; see ExamPlan.h.
    const ExamPlan& Plan() const;
    // set.ini as the plan reads it; an exam without a usable name reads as an empty file.
    const SettingsFile::Snapshot& Settings() const { return Plan().settings; }
    // The files or the roster changed in a way this exam did not see: read them again.
    void Forget() const { plan_.reset(); }
    // A writer holding the folder's lock brought the exam in line: from now on its files are
    // what its own operations, which keep them in line, made them, and the plan reads them as
    // they are.
    void MarkInLine() {
        inLine_ = true;
        // A plan read with no repair to make is the files as they are: it stays.
        if (plan_ && (plan_->composition || !plan_->settingsChanges.Empty())) Forget();
    }
    // Refused, naming for the operator what makes the exam unreadable (a settings file that
    // cannot be read, a database that is not one or fails its check); done when it can be read.
    // checkDatabase: run SQLite's check of every page (for what is written from the roster).
    [[nodiscard]] Outcome CheckReadable(bool checkDatabase) const;

    // Applies every change to set.ini in one replacement; failed, with nothing changed and the
    // cause of the failed call, when the file cannot be written (also when the exam has no
    // workspace, with no cause).
    WriteResult Write(const SettingsFile::Changes& changes) const;
    // set.ini as it is now, to be put back exactly when a later write of the same operation
    // fails; nullopt when it cannot be read.
    std::optional<FileContent> CaptureSettings() const;
    [[nodiscard]] bool RestoreSettings(const FileContent& content) const;

    // jilu.ini's section of this exam.
    std::string ExamRecord(std::string_view key) const;
    // Failed as Write says.
    WriteResult WriteExamRecord(std::string_view key, std::string_view value) const;

    // The stored room count (班级数 as a number; 0 when absent or beyond exam::kMostRooms, a
    // damaged value) and the room names 第1考场 …
    static std::int64_t RoomCountOf(const SettingsFile::Snapshot& settings);
    std::int64_t RoomCount() const { return RoomCountOf(Settings()); }
    static std::vector<std::string> RoomNames(std::int64_t count);
    // The exam's classes (班级组成 as the plan reads it), in the order the imports first met them.
    const std::vector<std::string>& Classes() const { return Plan().classes; }
    // The classes not completely placed, in class order.
    std::vector<std::string> PendingClasses() const;

  private:
    void ConnectDatabase(Access access);

    std::filesystem::path programFolder_;
    std::string name_;
    // Reading the plan fills the cache through the connection; neither is what the exam is.
    mutable RosterStore store_;
    mutable RotaStore duties_{store_.Database()};
    mutable std::unique_ptr<ExamPlan> plan_;
    bool inLine_ = false;
};

}  // namespace quarnel
