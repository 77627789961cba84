// SPDX-License-Identifier: GPL-3.0-or-later
#include "exam/ClassLabel.h"

#include <gtest/gtest.h>

namespace quarnel {
namespace {

TEST(ClassLabel, NumeralsAndLabels) {
    EXPECT_EQ(GradeNumeral(1), "一");
    EXPECT_EQ(GradeNumeral(9), "九");
    EXPECT_EQ(GradeNumeral(0), "0");
    EXPECT_EQ(GradeNumeral(10), "10");
    EXPECT_EQ(ClassLabel(1, "3"), "一(3)班");
    EXPECT_EQ(ClassLabel(3, "12"), "三(12)班");
    EXPECT_EQ(ClassLabel(2, "03"), "二(03)班");
    EXPECT_EQ(ClassLabel(0, "3"), "0(3)班");
}

TEST(ClassLabel, NumeralsToDigits) {
    const struct {
        const char* text;
        const char* digits;
    } cases[] = {
        {"初一 年级", "初1 年级"},
        {"十二", "十2"},
        {"九", "9"},
        {"高三", "高3"},
        {"一二三四五六七八九", "123456789"},
        {"零十百", "零十百"},
        {"abc", "abc"},
        {"", ""},
        {"丁", "丁"},  // shares its first two UTF-8 bytes with 一 (E4 B8 80 / E4 B8 81)
    };
    for (const auto& c : cases) EXPECT_EQ(NumeralsToDigits(c.text), c.digits) << c.text;
}

TEST(ClassLabel, ClassCondition) {
    const struct {
        const char* label;
        std::int64_t grade;
        std::int64_t classNumber;
    } selecting[] = {
        {"一(3)班", 1, 3},
        {"二(12)班", 2, 12},
        {"九(1)班", 9, 1},
        {"一(03)班", 1, 3},
        {"0(3)班", 0, 3},
        {"10(2)班", 10, 2},
        // A school's grade names, read by GradeName.h's rule.
        {"初一(3)班", 7, 3},
        {"高一(3)班", 10, 3},
        {"七年级(2)班", 7, 2},
        {"2024级(5)班", 2024, 5},
    };
    for (const auto& c : selecting) {
        const RosterFilter filter = ClassCondition(c.label);
        EXPECT_FALSE(filter.matchesNothing) << c.label;
        EXPECT_EQ(filter.grade, c.grade) << c.label;
        EXPECT_EQ(filter.classNumber, c.classNumber) << c.label;
        EXPECT_FALSE(filter.room.has_value());
    }
    for (const char* label : {"一(3班)班", "一()班", "一班", "一(3", "一)3(班", "初四(3)班",
                              "一(-3)班", "一( 3)班", "(3)班", "一(1)(2)班"}) {
        EXPECT_TRUE(ClassCondition(label).matchesNothing) << label;
    }
}

TEST(ClassLabel, EveryGradeReadsBack) {
    for (std::int64_t grade : {-4, 0, 1, 5, 9, 10, 123}) {
        const RosterFilter filter = ClassCondition(ClassLabel(grade, "7"));
        EXPECT_FALSE(filter.matchesNothing) << grade;
        EXPECT_EQ(filter.grade, grade);
        EXPECT_EQ(filter.classNumber, 7);
    }
}

TEST(ClassLabel, ClassConditionInARoom) {
    const RosterFilter filter = ClassCondition("二(12)班", "第3考场");
    EXPECT_EQ(filter.grade, 2);
    EXPECT_EQ(filter.classNumber, 12);
    EXPECT_EQ(filter.room, std::optional<std::string>("第3考场"));
}

}  // namespace
}  // namespace quarnel
