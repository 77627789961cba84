// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The invigilation schedule in the exam's database (mingce.mdb), in tables of its own beside the
// roster: 考试场次 and 场次科目 (the timetable), 教师名单, 监考安排 (the places), 监考安排撤销 (the
// places as they were before the last automatic assignment), 监考选项 (its choices) and
// 监考选项撤销 (the choices before it).
//
// The tables live on the exam's one connection (ExamDatabase), which the store borrows: the store
// must not outlive it, and an unconnected database reads and saves nothing.
//
// Every save is one transaction: it is written whole or not at all, and a save that fails leaves
// the tables as they were. Every value is bound as a parameter. Lists (subjects, classes, names)
// are stored in the comma-list form of the settings, so names never contain ",".
#include <optional>
#include <vector>

#include "store/ExamDatabase.h"
#include "store/RotaRecords.h"

namespace quarnel {

class RotaStore {
  public:
    explicit RotaStore(ExamDatabase& database) : database_(database) {}
    RotaStore(const RotaStore&) = delete;
    RotaStore& operator=(const RotaStore&) = delete;

    // Whether the database is connected, so that the tables can be read and saved.
    bool IsOpen() const { return database_.IsOpen(); }

    // Everything stored; tables not yet made read as empty. nullopt when they cannot be read
    // (also when the database is not connected).
    std::optional<RotaRecords> Load();

    // Each replaces what it names.
    [[nodiscard]] bool SaveSessions(const std::vector<TimetableSession>& sessions);
    [[nodiscard]] bool SaveTeachers(const std::vector<Teacher>& teachers);
    [[nodiscard]] bool SavePlaces(const std::vector<RotaPlace>& places);
    // A new teacher list and the places as they stand with it, in one transaction.
    [[nodiscard]] bool SaveTeachersAndPlaces(const std::vector<Teacher>& teachers,
                                             const std::vector<RotaPlace>& places);
    // The places of an automatic assignment and its choices; the places stored until now are
    // kept, so that RestorePlacesBeforeAutomatic can put them back.
    [[nodiscard]] bool SaveAutomaticPlaces(const std::vector<RotaPlace>& places,
                                           const RotaOptions& options);
    // The places kept by the last automatic assignment put back with the choices they were made
    // with, and the record of them dropped; false when there is none or it cannot be written.
    [[nodiscard]] bool RestorePlacesBeforeAutomatic();

  private:
    using Transaction = ExamDatabase::Transaction;
    bool MakeTables();
    bool WriteTeachers(const std::vector<Teacher>& teachers);
    bool WritePlaces(const char* table, const std::vector<RotaPlace>& places);
    // The one row of choices of a table (监考选项 with its 可撤销, given as hasUndo; 监考选项撤销
    // without) replaced, and read: options unchanged without the table or a row. False when the
    // table cannot be written or read.
    bool WriteOptions(const char* table, const RotaOptions& options, const bool* hasUndo);
    bool ReadOptions(const char* table, RotaOptions& options, bool* hasUndo);
    std::optional<std::vector<RotaPlace>> ReadPlaces(const char* table);

    ExamDatabase& database_;
};

}  // namespace quarnel
