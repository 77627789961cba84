// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 生成考号: every student's exam number made from a pattern (ExamNumberPattern.h) once the rooms
// are filled. Numbers already there are kept unless all are to be replaced; the numbers must be
// unique, kept ones included, or nothing is written. The pattern and year written last stay
// with the exam (its set.ini), for the next run and for students added later.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Today.h"
#include "exam/Outcome.h"
#include "roster/ExamNumberPattern.h"

namespace quarnel {

class Exam;

inline constexpr const char* kNoRosterForNumbers = "未导入学生名册,不能生成考号,请先导入名册!";

// Where set.ini keeps the pattern and the year of the numbers written last.
inline constexpr const char* kNumberingSection = "生成考号";
inline constexpr const char* kNumberingPatternKey = "考号格式";
inline constexpr const char* kNumberingYearKey = "年份";

// The pattern and two-digit year the exam's numbers were written with last; nullopt when its
// numbers were never made (or the stored values are none).
struct StoredNumbering {
    std::string pattern;
    int year = 0;
};
std::optional<StoredNumbering> ReadStoredNumbering(const Exam& exam);

struct ExamNumbersRequest {
    // The stored pattern when not given, else the default one.
    std::optional<std::string> pattern;
    bool replaceAll = false;  // else students with a number keep it
    // {年2}; else the stored year, else the year the exam's name holds, else today's.
    std::optional<int> year;
};

// What the pattern makes of every student of a class but his room, seat and place in the class.
ExamNumberInputs ClassNumberInputs(std::string_view classLabel, int year);

struct NumberedStudent {
    std::string classLabel;
    std::string name;
    std::string room;
    std::string number;
    bool kept = false;  // the number the student had
};

struct ExamNumbersPlan {
    Outcome outcome = Outcome::Done();      // the refusal, or what applying does
    StoredNumbering numbering;              // the pattern and year used
    std::vector<NumberedStudent> students;  // class by class, each in roster order
    int made = 0;
    int kept = 0;
};

// The number the stored pattern gives a student added at position (from 1) of the class, who
// has no room yet: none when the exam has no stored pattern or when it numbers by room or seat
// (needsRoom: 生成考号 gives it once he is placed); refusal when a value does not fit.
struct LateStudentNumber {
    std::string number;
    bool needsRoom = false;
    std::string refusal;
};
LateStudentNumber NumberForLateStudent(const Exam& exam, std::string_view classLabel, int position);

// The numbers the request gives, nothing written. Refused: a pattern that is none, no roster,
// a class not completely placed, a value the pattern cannot hold (100 rooms in {考场2}), two
// students with one number (named). today gives {年2} where neither the request nor the exam's
// name does.
ExamNumbersPlan PlanExamNumbers(Exam& exam, const ExamNumbersRequest& request,
                                const CalendarDate& today);

// The plan written into the roster in one transaction: all numbers or none; the pattern and
// year are stored with them.
ExamNumbersPlan ApplyExamNumbers(Exam& exam, const ExamNumbersRequest& request,
                                 const CalendarDate& today);

}  // namespace quarnel
