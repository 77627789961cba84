#pragma once
// 生成考号: every student's exam number made from a pattern (ExamNumberPattern.h) once the rooms
// are filled. Numbers already there are kept unless all are to be replaced; the numbers must be
// unique, kept ones included, or nothing is written.
#include <optional>
#include <string>
#include <vector>

#include "base/Today.h"
#include "exam/ExamNumberPattern.h"
#include "exam/Outcome.h"

namespace quarnel {

class Exam;

inline constexpr const char* kNoRosterForNumbers = "未导入学生名册,不能生成考号,请先导入名册!";

struct ExamNumbersRequest {
    std::string pattern = std::string(kDefaultExamNumberPattern);
    bool replaceAll = false;  // else students with a number keep it
    std::optional<int> year;  // {年2}; else the year the exam's name holds, else today's
};

struct NumberedStudent {
    std::string classLabel;
    std::string name;
    std::string room;
    std::string number;
    bool kept = false;  // the number the student had
};

struct ExamNumbersPlan {
    Outcome outcome = Outcome::Done();      // the refusal, or what applying does
    std::vector<NumberedStudent> students;  // class by class, each in roster order
    int made = 0;
    int kept = 0;
};

// The numbers the request gives, nothing written. Refused: a pattern that is none, no roster,
// a class not completely placed, a value the pattern cannot hold (100 rooms in {考场2}), two
// students with one number (named). today gives {年2} where neither the request nor the exam's
// name does.
ExamNumbersPlan PlanExamNumbers(Exam& exam, const ExamNumbersRequest& request,
                                const CalendarDate& today);

// The plan written into the roster in one transaction: all numbers or none.
ExamNumbersPlan ApplyExamNumbers(Exam& exam, const ExamNumbersRequest& request,
                                 const CalendarDate& today);

}  // namespace quarnel
