// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a corrected roster changes in an exam that already has students. Each row of the new
// roster is matched to one stored student (RosterUpdateMatch.h): by 考号, by 学号, by 姓名 in
// his class, by 姓名 in the school (he changed class), or as the one student who was at his place
// in the class between the same neighbours (a renamed student). A matched student keeps his
// position, so his room and desk; a blank cell of the new roster keeps what is stored. A row
// matching nobody is a new student at the end of his class; a stored student no row matches is
// withdrawn, kept at his position with his seat left empty. What the office did by hand since the
// last roster stays: a student added or taken back by hand is not withdrawn for being missing, a
// student withdrawn by hand is not taken back for being there.
//
// Pure: the stored classes and the new rows in, the plan out.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/StudentNotes.h"

namespace quarnel {

struct StudentFields {
    std::string name;
    std::string seat;
    std::string examNumber;
    bool operator==(const StudentFields&) const = default;
};

struct StoredStudent {
    StudentFields fields;
    bool withdrawn = false;
    std::string studentId;               // 学号, empty when no roster gave one
    HandChange hand = HandChange::None;  // what the office did by hand since the last roster
};

// One class of the exam, its students in position order (position = index + 1).
struct StoredClass {
    std::string label;
    std::int64_t grade = 0;
    std::int64_t classNumber = 0;
    std::vector<StoredStudent> students;
};

// One row of the new roster, as the import cleans it; an empty field is one the roster does not
// give for this student.
struct IncomingStudent {
    int row = 0;  // the row of the workbook, for messages
    std::string classLabel;
    std::int64_t grade = 0;
    std::int64_t classNumber = 0;
    StudentFields fields;
    std::string studentId;
};

// Where a student who changed class was: his record there is withdrawn, and he joins his new
// class at its end.
struct PlannedMove {
    std::string classLabel;
    int position = 0;
    bool wasWithdrawn = false;
};

struct PlannedStudent {
    std::string classLabel;
    int position = 0;       // in the class, from 1; for an added student the one he will have
    StudentFields before;   // as stored (empty for an added student)
    StudentFields after;    // as he will be stored (the stored fields for a withdrawn one)
    bool restored = false;  // a changed student who was withdrawn and is on the roster again
    // The class as the roster stores it, for writing an added student's record.
    std::int64_t grade = 0;
    std::int64_t classNumber = 0;
    std::optional<PlannedMove> movedFrom;  // a changed student who changed class
    std::string keptBecause;               // a kept student: why the roster does not decide
};

struct RosterUpdatePlan {
    // Two rows with one 考号, or a row whose class the exam holds under another label (一(03)班
    // for 一(3)班): nothing can be planned. The message names both rows, or both labels and the
    // row.
    std::string refusal;
    // Each list class by class (the exam's classes in their order, then the new ones); added
    // and changed students in roster order within their class, withdrawn and kept ones in
    // position order. A student who changed class is a changed one of his new class.
    std::vector<PlannedStudent> added;  // positions after the class's last
    std::vector<PlannedStudent> withdrawn;
    std::vector<PlannedStudent> changed;  // fields or class changed, or restored
    std::vector<PlannedStudent> kept;     // left as the office set them by hand
    std::vector<std::string> newClasses;  // classes the exam lacks, in the order first met
    std::vector<StudentNote> notes;       // the 学号 and hand changes to store anew
    int unchanged = 0;                    // matched students without any change

    bool ChangesNothing() const {
        return refusal.empty() && added.empty() && withdrawn.empty() && changed.empty() &&
               notes.empty();
    }
};

RosterUpdatePlan PlanRosterUpdate(const std::vector<StoredClass>& stored,
                                  const std::vector<IncomingStudent>& incoming);

// The preview shown before anything is written: 新增 n 人, 退出 m 人, 修改 k 人 and, when there
// are any, 保留 j 人, each followed by its students one a line (class and name; a change also
// says what changes, a kept student why). At most namesShown students a kind, then 等N人; 0
// shows them all.
std::string UpdatePreviewText(const RosterUpdatePlan& plan, std::size_t namesShown = 0);
// Only its 保留 part; empty when nobody is kept.
std::string KeptPreviewText(const RosterUpdatePlan& plan, std::size_t namesShown = 0);

}  // namespace quarnel
