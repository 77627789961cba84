// SPDX-License-Identifier: GPL-3.0-or-later
#include "exam/ClassText.h"

#include <gtest/gtest.h>

#include "exam/ClassLabel.h"

namespace quarnel {
namespace {

TEST(GradeName, NamesAndNumbers) {
    const struct {
        const char* text;
        std::int64_t number;
        const char* name;
    } cases[] = {
        {"一", 1, "一"},
        {"九", 9, "九"},
        {"1", 1, "一"},
        {"１", 1, "一"},
        {"10", 10, "10"},
        {"一年级", 1, "一年级"},
        {"七年级", 7, "七年级"},
        {"十二年级", 12, "十二年级"},
        {"初一", 7, "初一"},
        {"初三", 9, "初三"},
        {"初1", 7, "初一"},
        {"初一年级", 7, "初一"},
        {"初中二年级", 8, "初二"},
        {"高一", 10, "高一"},
        {"高三", 12, "高三"},
        {"高中一年级", 10, "高一"},
        {" 高 二 ", 11, "高二"},
        {"2024级", 2024, "2024级"},
        {"２０２４级", 2024, "2024级"},
    };
    for (const auto& c : cases) {
        const auto grade = ParseGradeName(c.text);
        ASSERT_TRUE(grade) << c.text;
        EXPECT_EQ(grade->number, c.number) << c.text;
        EXPECT_EQ(grade->name, c.name) << c.text;
    }
    for (const char* text : {"", "高", "初四", "高零", "十三年级", "零年级", "24级", "年级", "A",
                             "一班", "高一(3)班"}) {
        EXPECT_FALSE(ParseGradeName(text)) << text;
    }
}

TEST(GradeName, JuniorAndSeniorNeverShareANumber) {
    for (const char* junior : {"初一", "初二", "初三"}) {
        for (const char* senior : {"高一", "高二", "高三"}) {
            EXPECT_NE(ParseGradeName(junior)->number, ParseGradeName(senior)->number);
        }
    }
}

TEST(GradeName, EveryNameReadsBackFromItsLabel) {
    for (const char* text : {"一", "九", "初二", "高三", "七年级", "十一年级", "2024级"}) {
        const GradeName grade = *ParseGradeName(text);
        const RosterFilter filter = ClassCondition(SchoolClassLabel(grade, 3));
        EXPECT_FALSE(filter.matchesNothing) << text;
        EXPECT_EQ(filter.grade, grade.number) << text;
        EXPECT_EQ(filter.classNumber, 3) << text;
        EXPECT_EQ(*ParseGradeName(grade.name), grade) << text;
    }
}

TEST(GradeName, GradesAsListsShowThem) {
    EXPECT_EQ(GradeShown("一(3)班"), "一年级");  // as the template's exams always showed it
    EXPECT_EQ(GradeShown("10(2)班"), "10年级");
    EXPECT_EQ(GradeShown("高一(3)班"), "高一");
    EXPECT_EQ(GradeShown("七年级(3)班"), "七年级");
    EXPECT_EQ(GradeShown("2024级(3)班"), "2024级");
}

TEST(GradeName, DigitWithinTheStage) {
    EXPECT_EQ(GradeDigit(*ParseGradeName("高一")), 1);
    EXPECT_EQ(GradeDigit(*ParseGradeName("初三")), 3);
    EXPECT_EQ(GradeDigit(*ParseGradeName("七年级")), 7);
    EXPECT_EQ(GradeDigit(*ParseGradeName("二")), 2);
    EXPECT_EQ(GradeDigit(*ParseGradeName("2024级")), 4);
}

TEST(ClassText, SchoolForms) {
    const struct {
        const char* text;
        const char* label;  // empty: the text names the class alone
        std::int64_t classNumber;
    } cases[] = {
        {"一(3)班", "一(3)班", 3},
        {"高一(3)班", "高一(3)班", 3},
        {"高一（3）班", "高一(3)班", 3},
        {"高一(03)班", "高一(3)班", 3},
        {"高一（０３）班", "高一(3)班", 3},
        {"初二3班", "初二(3)班", 3},
        {"七年级(3)班", "七年级(3)班", 3},
        {"一年级3班", "一年级(3)班", 3},
        {"2024级3班", "2024级(3)班", 3},
        {"2024级(12)班", "2024级(12)班", 12},
        {"高二(十)班", "高二(10)班", 10},
        {" 高一 (3) 班 ", "高一(3)班", 3},
        {"高一3", "高一(3)班", 3},
        {"3", "", 3},
        {"3.0", "", 3},
        {"03", "", 3},
        {"3班", "", 3},
        {"(3)班", "", 3},
        {"三班", "", 3},
        {"12", "", 12},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseClassText(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->classNumber, c.classNumber) << c.text;
        if (*c.label == '\0') {
            EXPECT_FALSE(parsed->grade) << c.text;
        } else {
            ASSERT_TRUE(parsed->grade) << c.text;
            EXPECT_EQ(SchoolClassLabel(*parsed->grade, parsed->classNumber), c.label);
        }
    }
}

TEST(ClassText, TextsThatNameNoClass) {
    for (const char* text : {"", "高一", "三(A)班", "初四(3)班", "高一(3", "高一)3(班", "3.5", "班",
                             "甲班", "高一(3)(4)班", "12345班"}) {
        EXPECT_FALSE(ParseClassText(text)) << text;
    }
}

TEST(ClassText, InitialAndSeniorFirstYearsStayApart) {
    const auto junior = ParseClassText("初一(3)班");
    const auto senior = ParseClassText("高一(3)班");
    ASSERT_TRUE(junior && senior);
    EXPECT_NE(junior->grade->number, senior->grade->number);
    EXPECT_NE(SchoolClassLabel(*junior->grade, 3), SchoolClassLabel(*senior->grade, 3));
}

TEST(ClassText, WholeNumbers) {
    EXPECT_EQ(WholeNumberText("16.0"), "16");
    EXPECT_EQ(WholeNumberText("16.00"), "16");
    EXPECT_EQ(WholeNumberText("16"), "16");
    EXPECT_EQ(WholeNumberText("16.5"), "16.5");
    EXPECT_EQ(WholeNumberText("16."), "16.");
    EXPECT_EQ(WholeNumberText(".0"), ".0");
    EXPECT_EQ(WholeNumberText("A.0"), "A.0");
}

}  // namespace
}  // namespace quarnel
