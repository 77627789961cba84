#pragma once
// One exam, opened by its name in one program folder: the exam owns its workspace paths, its
// settings and its roster connection, so that whatever an operation reads or writes belongs to
// this exam alone. Opening creates nothing; the database is connected when the exam has one.
//
// Settings are read once per operation (Settings()) and written as one change (Write()), and a
// write that fails is reported, never dropped. The operations on an exam are the functions of
// the other headers of this folder (AssignRange, ClearRoom, ImportRoster, ...).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "exam/ExamWorkspace.h"
#include "store/RosterStore.h"
#include "store/SettingsFile.h"
#include "store/SettingsSnapshot.h"

namespace quarnel {

class Exam {
  public:
    Exam(std::filesystem::path programFolder, std::string name);
    Exam(const Exam&) = delete;
    Exam& operator=(const Exam&) = delete;

    // The exam name as stored in jilu.ini's last-exam key (empty without one).
    static std::string LastExamName(const std::filesystem::path& programFolder);

    const std::string& Name() const { return name_; }
    const std::filesystem::path& ProgramFolder() const { return programFolder_; }
    ExamWorkspace::NameCheck NameCheck() const { return ExamWorkspace::CheckExamName(name_); }
    bool NameUsable() const { return NameCheck() == ExamWorkspace::NameCheck::Usable; }
    // The refusal message for an empty or unusable name; empty when the name can be used. With
    // emptyIsRefused false an empty name passes (operations that work on an empty exam).
    std::string NameRefusal(bool emptyIsRefused = true) const;

    std::filesystem::path Folder() const;
    std::filesystem::path SetIni() const;
    std::filesystem::path Database() const;
    bool HasWorkspace() const;

    // The roster: connected when the exam's database exists and is one.
    RosterStore& Store() { return store_; }
    bool HasDatabase() const { return store_.IsConnected(); }
    // Records in the roster table (0 without a database).
    int StudentCount();
    // A roster counts as imported when the table holds at least one student.
    bool HasRoster() { return StudentCount() > 0; }
    // Creates the workspace and its database when missing and connects it (the roster import's
    // first step); false when the database cannot be made or used.
    bool CreateRosterDatabase();

    // set.ini read once, as it is now; an exam without a usable name reads as an empty file.
    SettingsFile::Snapshot Settings() const;
    // Applies every change to set.ini in one replacement; false, with nothing changed, when the
    // file cannot be written (also when the exam has no workspace).
    bool Write(const SettingsFile::Changes& changes) const;

    // jilu.ini's section of this exam.
    std::string ExamRecord(std::string_view key) const;
    bool WriteExamRecord(std::string_view key, std::string_view value) const;

    // The stored room count (班级数 as a number; 0 when absent or beyond exam::kMostRooms, a
    // damaged value) and the room names 第1考场 …
    static std::int64_t RoomCountOf(const SettingsFile::Snapshot& settings);
    std::int64_t RoomCount() const { return RoomCountOf(Settings()); }
    static std::vector<std::string> RoomNames(std::int64_t count);
    // The exam's classes (班级组成), in the order the imports first met them.
    std::vector<std::string> Classes() const;
    // The classes not completely placed, in class order.
    std::vector<std::string> PendingClasses() const;

  private:
    void ConnectDatabase();

    std::filesystem::path programFolder_;
    std::string name_;
    RosterStore store_;
};

}  // namespace quarnel
