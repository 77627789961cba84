#pragma once
// What a corrected roster changes in an exam that already has students: each row of the new
// roster is matched to a stored student of its class, by 考号 where both have one, else by 姓名
// (a name twice in one class matched in order). A matched student keeps his position, so his
// room and desk; a row matching nobody is a new student at the end of his class; a stored student
// no row matches is withdrawn, kept at his position with his seat left empty.
//
// Pure: the stored classes and the new rows in, the plan out.
#include <cstdint>
#include <string>
#include <vector>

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
};

// One class of the exam, its students in position order (position = index + 1).
struct StoredClass {
    std::string label;
    std::int64_t grade = 0;
    std::int64_t classNumber = 0;
    std::vector<StoredStudent> students;
};

// One row of the new roster, as the import cleans it.
struct IncomingStudent {
    int row = 0;  // the row of the workbook, for messages
    std::string classLabel;
    std::int64_t grade = 0;
    std::int64_t classNumber = 0;
    StudentFields fields;
};

struct PlannedStudent {
    std::string classLabel;
    int position = 0;       // in the class, from 1; for an added student the one he will have
    StudentFields before;   // as stored (empty for an added student)
    StudentFields after;    // as the new roster has him (the stored fields for a withdrawn one)
    bool restored = false;  // a changed student who was withdrawn and is on the roster again
    // The class as the roster stores it, for writing an added student's record.
    std::int64_t grade = 0;
    std::int64_t classNumber = 0;
};

struct RosterUpdatePlan {
    // A row whose class the exam holds under another label (一(03)班 for 一(3)班): nothing can be
    // planned. The message names both labels and the row.
    std::string refusal;
    // Each list class by class (the exam's classes in their order, then the new ones); added
    // and changed students in roster order within their class, withdrawn ones in position order.
    std::vector<PlannedStudent> added;  // positions after the class's last
    std::vector<PlannedStudent> withdrawn;
    std::vector<PlannedStudent> changed;  // fields changed, or restored
    std::vector<std::string> newClasses;  // classes the exam lacks, in the order first met
    int unchanged = 0;                    // matched students without any change

    bool ChangesNothing() const {
        return refusal.empty() && added.empty() && withdrawn.empty() && changed.empty();
    }
};

RosterUpdatePlan PlanRosterUpdate(const std::vector<StoredClass>& stored,
                                  const std::vector<IncomingStudent>& incoming);

// The preview shown before anything is written: 新增 n 人, 退出 m 人 and 修改 k 人, each with
// the students' classes and names (a change also says what changes). At most namesShown names a
// kind, then 等N人; 0 shows them all.
std::string UpdatePreviewText(const RosterUpdatePlan& plan, std::size_t namesShown = 0);

}  // namespace quarnel
