// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/ExamNumberPattern.h"

#include <gtest/gtest.h>

namespace quarnel {
namespace {

// Parses exam number patterns, fills them with a student's values and reads the year out of an
// exam's name. Made joins the two steps, ParseExamNumberPattern and MakeExamNumber, and returns a
// failure of the second as text starting with "error: ", so the tests compare numbers and errors
// alike. A pattern is plain digits mixed with tokens, whose closing digit is their width.
std::string Made(std::string_view pattern, const ExamNumberInputs& inputs) {
    const PatternParse parse = ParseExamNumberPattern(pattern);
    EXPECT_EQ(parse.error, "") << pattern;
    const ExamNumberMade made = MakeExamNumber(parse.pattern, inputs);
    return made.error.empty() ? made.number : "error: " + made.error;
}

TEST(ExamNumberPattern, TokensAndDigits) {
    // The values differ from each other, so a token that reads the wrong one shows up. {年级1} takes
    // gradeDigit, {年级2} gradeNumber and {班级座号} classPlace: 26, 10, 03 and 12 make 26100312.
    const ExamNumberInputs in{.year = 26,
                              .gradeDigit = 1,
                              .gradeNumber = 10,
                              .classNumber = 3,
                              .room = 5,
                              .seat = 7,
                              .classPlace = 12};
    const struct {
        const char* pattern;
        const char* number;
    } cases[] = {
        {"{年2}{考场2}{座号2}", "260507"},      {"{年2}{考场3}{座号2}", "2600507"},
        {"9{年级1}{考场2}{座号2}", "910507"},   {"{年2}{年级2}{班级2}{班级座号}", "26100312"},
        {"2026{考场2}00{座号2}", "2026050007"}, {"0123", "0123"},
    };
    for (const auto& c : cases) EXPECT_EQ(Made(c.pattern, in), c.number) << c.pattern;
    EXPECT_EQ(Made(kDefaultExamNumberPattern, in), "260507");
}

TEST(ExamNumberPattern, AValueTooWideIsNamed) {
    ExamNumberInputs in{.year = 26, .room = 100, .seat = 7};
    // A value wider than its token is refused, not cut: 100 in two digits would otherwise read
    // like another room's number.
    EXPECT_EQ(Made("{年2}{考场2}{座号2}", in), "error: {考场2}只有2位,写不下考场号100");
    EXPECT_EQ(Made("{年2}{考场3}{座号2}", in),
              "26100"
              "07");
    in.seat = 120;
    EXPECT_EQ(Made("{考场3}{座号2}", in), "error: {座号2}只有2位,写不下座号120");
    EXPECT_EQ(Made("{考场3}{座号3}", in), "100120");
    in.seat = 7;
    EXPECT_EQ(Made("{考场3}{座号3}", in), "100007");
    in.gradeNumber = 2024;
    EXPECT_EQ(Made("{年级2}", in), "error: {年级2}只有2位,写不下年级2024");
}

TEST(ExamNumberPattern, PatternsThatAreNone) {
    const struct {
        const char* pattern;
        const char* error;
    } cases[] = {
        {"", "考号格式不能为空!"},
        {"{年4}{考场2}",
         "考号格式中的\"{年4}\"无法识别!考号格式只能由数字和{年2}、{年级1}、{年级2}、{班级2}、"
         "{考场2}、{考场3}、{座号2}、{座号3}、{班级座号}组成."},
        {"26-{考场2}",
         "考号格式中的\"-\"无法识别!考号格式只能由数字和{年2}、{年级1}、{年级2}、"
         "{班级2}、{考场2}、{考场3}、{座号2}、{座号3}、{班级座号}组成."},
        {"考{考场2}",
         "考号格式中的\"考\"无法识别!考号格式只能由数字和{年2}、{年级1}、{年级2}、"
         "{班级2}、{考场2}、{考场3}、{座号2}、{座号3}、{班级座号}组成."},
        {"{考场2",
         "考号格式中的\"{考场2\"无法识别!考号格式只能由数字和{年2}、{年级1}、{年级2}、"
         "{班级2}、{考场2}、{考场3}、{座号2}、{座号3}、{班级座号}组成."},
    };
    // The message quotes the first piece that cannot be read: a token with its braces, a whole
    // Chinese character, or an unclosed token up to the end. No pieces are kept from a pattern
    // that failed.
    for (const auto& c : cases) {
        const PatternParse parse = ParseExamNumberPattern(c.pattern);
        EXPECT_EQ(parse.error, c.error) << c.pattern;
        EXPECT_TRUE(parse.pattern.pieces.empty()) << c.pattern;
    }
}

TEST(ExamNumberPattern, YearOfTheExam) {
    EXPECT_EQ(ExamYearOf("2026期末", 2030), 26);
    // Of two years the first counts, given by its last two digits. A name without a year from 20
    // on falls back to the year passed in.
    EXPECT_EQ(ExamYearOf("高一2025-2026上期中", 2030), 25);
    EXPECT_EQ(ExamYearOf("期中", 2027), 27);
    EXPECT_EQ(ExamYearOf("第12026场", 2027), 27);  // five digits are no year
    EXPECT_EQ(ExamYearOf("3026期末", 2027), 27);
}

}  // namespace
}  // namespace quarnel
