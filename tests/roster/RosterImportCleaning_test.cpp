// SPDX-License-Identifier: GPL-3.0-or-later
// How the texts of one roster row become a record, and which rows are errors.
#include <gtest/gtest.h>

#include "roster/RowToRecord.h"

namespace quarnel {
namespace {

RosterRowCells Cells(std::string grade, std::string classNumber, std::string name = "张三") {
    return {std::move(grade), std::move(classNumber), std::move(name), "1", "20240101"};
}

TEST(RosterImportCleaning, GradeAndClassTexts) {
    struct Case {
        const char* grade;
        const char* classNumber;
        std::int64_t gradeNumber;
        std::int64_t classNumberValue;
        const char* label;
    };
    const Case cases[] = {
        {"初一年级", "3", 1, 3, "一(3)班"},
        {"一年级", " 3 ", 1, 3, "一(3)班"},
        {"高一", "三", 1, 3, "一(3)班"},
        {"1", "12", 1, 12, "一(12)班"},
        {" 初 三 ", "03", 3, 3, "三(3)班"},  // a class number is a number: 03 is class 3
        {"高三年级", "\u3000三 ", 3, 3, "三(3)班"},
        {"初\u00A0二", "\u3000４", 2, 4, "二(4)班"},  // no-break, ideographic blanks, full width
        {"１", "１２", 1, 12, "一(12)班"},
        {"年级", "2", 0, 2, "0(2)班"},  // no grade digits: grade 0
        // Zero-width, byte-order and direction marks pasted in with the texts.
        {"\u200B初一\u2060", "\uFEFF3\u200D", 1, 3, "一(3)班"},
        {"\u202A高二\u202C", "\u200E4\u200F", 2, 4, "二(4)班"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.grade) + " / " + c.classNumber);
        const CleanedRosterRow row = CleanRosterRow(2, Cells(c.grade, c.classNumber));
        ASSERT_EQ(row.error, "");
        EXPECT_EQ(row.record.grade, c.gradeNumber);
        EXPECT_EQ(row.record.classNumber, c.classNumberValue);
        EXPECT_EQ(row.record.classLabel, c.label);
    }
}

TEST(RosterImportCleaning, BlanksLeaveNameSeatAndExamNumberWhole) {
    struct Case {
        RosterRowCells cells;
        const char* name;
        const char* seat;
        const char* examNumber;
    };
    const Case cases[] = {
        {{"一", "1", " 欧阳 司马 上官 诸葛 东方 西门 ", " 1 2 ", " 2024 0101 "},
         "欧阳司马上官诸葛东方西门",
         "12",
         "20240101"},
        // No-break and ideographic blanks; full-width digits as ASCII.
        {{"一", "1", "王\u00A0芳\u3000", "\u3000１２", "２０２４０１０１\u00A0"},
         "王芳",
         "12",
         "20240101"},
        // Characters pasted in unseen: 张\u200B三 and 张三 are one student.
        {{"一", "1", "张\u200B三\u202C", "\uFEFF1", "2024\u200C0101\u202E"},
         "张三",
         "1",
         "20240101"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells.name);
        const CleanedRosterRow row = CleanRosterRow(2, c.cells);
        ASSERT_EQ(row.error, "");
        EXPECT_EQ(row.record.name, c.name);
        EXPECT_EQ(row.record.seat, c.seat);
        EXPECT_EQ(row.record.examNumber, c.examNumber);
    }
}

TEST(RosterImportCleaning, RowErrorsNameTheRowAndColumn) {
    const std::string forbidden = "不能含有\",\"、\"|\"、\"=\"、\"[\"、\"]\"或换行等字符!";
    struct Case {
        RosterRowCells cells;
        std::string error;
    };
    const Case cases[] = {
        {Cells("一", "1", "张3"), "第7行中姓名不能含有阿拉伯数字!"},
        {Cells("一", "1", "张 三 0"), "第7行中姓名不能含有阿拉伯数字!"},
        {Cells("一,二", "1"), "第7行中年级" + forbidden},
        {Cells("[一]", "1"), "第7行中年级" + forbidden},
        // A class text must be a number (full-width digits and numerals read as digits).
        {Cells("一", "3班"), "第7行中班号应为数字,而这里是\"3班\"!"},
        {Cells("一", "3|1"), "第7行中班号应为数字,而这里是\"3|1\"!"},
        {Cells("一", "3]"), "第7行中班号应为数字,而这里是\"3]\"!"},
        {Cells("一", "3\n1"), "第7行中班号应为数字,而这里是\"3\n1\"!"},
        {Cells("一", "3\u2028"), "第7行中班号应为数字,而这里是\"3\u2028\"!"},
        {Cells("一", "3😀"), "第7行中班号应为数字,而这里是\"3😀\"!"},
        {Cells("一", "-3"), "第7行中班号应为数字,而这里是\"-3\"!"},
        // Blank required cells, every one named; seat and exam number may be blank.
        {{"初三", "", "", "", ""}, "第7行中班号、姓名为空!"},
        {{"", "1", "张三", "1", "1"}, "第7行中年级为空!"},
        {{"\u3000", "\u00A0", " ", "1", "1"}, "第7行中年级、班号、姓名为空!"},
        {{"一", "1", "", "1", "1"}, "第7行中姓名为空!"},
        {{"一,", "", "张3", "", ""}, "第7行中班号为空!"},  // before any other check
        // The grade is checked before the class, the class before the name.
        {Cells("一,", "3|", "张3"), "第7行中年级" + forbidden},
        {Cells("一", "3|", "张3"), "第7行中班号应为数字,而这里是\"3|\"!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells.grade + " / " + c.cells.classNumber + " / " + c.cells.name);
        EXPECT_EQ(CleanRosterRow(7, c.cells).error, c.error);
    }
}

TEST(RosterImportCleaning, OnlyEmptyOrBlankCellsAreBlank) {
    EXPECT_TRUE(IsBlankCell(""));
    EXPECT_TRUE(IsBlankCell("   "));
    EXPECT_TRUE(IsBlankCell("\u00A0\u3000 "));
    EXPECT_TRUE(IsBlankCell("\u200B\uFEFF\u202A"));
    EXPECT_FALSE(IsBlankCell(" 一 "));
    EXPECT_FALSE(IsBlankCell("\t"));
}

TEST(RosterImportCleaning, OnlyAWhollyBlankRowEndsTheRows) {
    EXPECT_TRUE(IsBlankRow({"", " ", "\u3000", "\u00A0", ""}));
    EXPECT_TRUE(IsBlankRow({"\u200B", "", "\uFEFF", "", "\u2060"}));
    EXPECT_FALSE(IsBlankRow({"", "", "", "", "1"}));
    EXPECT_FALSE(IsBlankRow({"", "1", "张三", "", ""}));
}

}  // namespace
}  // namespace quarnel
