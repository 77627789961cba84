// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pattern exam numbers are made from: literal digits and tokens, e.g. {年2}{考场2}{座号2}
// gives room 5, seat 7 of 2026 the number 260507.
//   {年2}              the exam's year, two digits (26)
//   {年级1} {年级2}    the grade: its digit within the stage (高一 1, 七年级 7) / its number with
//                      two digits (一 01, 初一 07, 高一 10, 2024级 24)
//   {班级2}            the class number, two digits
//   {考场2} {考场3}    the room number, two or three digits
//   {座号2} {座号3}    the seat every printed form shows (RoomSeats.h): in a room of one class
//                      the k-th student sits at seat k; in a room of two classes desk k holds
//                      the left class's k-th student at seat 2k-1 and the right class's at 2k
//   {班级座号}         the student's place in the class (1 to the head count), two digits
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel {

inline constexpr std::string_view kDefaultExamNumberPattern = "{年2}{考场2}{座号2}";

struct ExamNumberPattern {
    enum class Part { Digits, Year, GradeDigit, GradeNumber, ClassNumber, Room, Seat, ClassPlace };
    struct Piece {
        Part part = Part::Digits;
        int width = 0;       // digits the piece writes
        std::string digits;  // Part::Digits only
        std::string token;   // as written, for messages
    };
    std::vector<Piece> pieces;
};

// The pattern, or the message for one that is none: empty, a character that is neither a digit
// nor a token, an unknown token.
struct PatternParse {
    ExamNumberPattern pattern;
    std::string error;
};
PatternParse ParseExamNumberPattern(std::string_view text);

// What one student's number is made of.
struct ExamNumberInputs {
    int year = 0;  // two digits
    int gradeDigit = 0;
    std::int64_t gradeNumber = 0;
    std::int64_t classNumber = 0;
    std::int64_t room = 0;
    std::int64_t seat = 0;
    std::int64_t classPlace = 0;
};

// The number, or in error the first token the value does not fit ("{考场2}写不下考场号100").
struct ExamNumberMade {
    std::string number;
    std::string error;
};
ExamNumberMade MakeExamNumber(const ExamNumberPattern& pattern, const ExamNumberInputs& inputs);

// The two digits of the year an exam name holds (2026期末 gives 26), else of fallbackYear.
int ExamYearOf(std::string_view examName, int fallbackYear);

// Whether the pattern numbers by room or seat, which a student not yet placed has none of.
bool NeedsRoom(const ExamNumberPattern& pattern);

}  // namespace quarnel
