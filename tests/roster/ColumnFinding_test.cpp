// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/ColumnFinding.h"

#include <gtest/gtest.h>

#include "roster/PastedCellCleaning.h"

namespace quarnel {
namespace {

// A sheet from rows of texts, row 1 first; empty texts are blank cells.
XlsSheetValues SheetOf(const std::vector<std::vector<std::string>>& rows) {
    XlsSheetValues sheet{"Sheet1", {}};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            if (!rows[r][c].empty()) {
                // Positions in the sheet count from 0, so row 1 of the list is stored as row 0.
                // Blank texts take up a position without leaving a cell.
                sheet.cells.push_back({static_cast<int>(r), static_cast<int>(c), rows[r][c]});
            }
        }
    }
    return sheet;
}

TEST(RosterColumns, HeaderBelowTitlesWithSynonymsInAnyOrder) {
    const XlsSheetValues sheet = SheetOf({
        {"2026届高一年级学生名单"},
        {},
        {"序号", "性别", " 学生姓名\t", "准考证号", "行政班", "身份证号", "班内学号", "年级名称"},
        {"1", "男", "张三", "260101", "3", "110", "1", "高一"},
    });
    const RosterColumns columns = FindRosterColumns(RosterGrid(sheet), {});
    EXPECT_EQ(columns.error, "");
    // The result counts from 0 and the empty second row counts too, so the sheet's row 3 is 2. The
    // title row is passed over because none of its cells is a name header.
    EXPECT_EQ(columns.headerRow, 2);
    // The header cell has a blank before it and a tab after it, which do not keep it from
    // matching.
    EXPECT_EQ(columns.Of(RosterField::Name), 2);
    EXPECT_EQ(columns.Of(RosterField::ExamNumber), 3);
    EXPECT_EQ(columns.Of(RosterField::Class), 4);
    EXPECT_EQ(columns.Of(RosterField::Seat), 6);
    EXPECT_EQ(columns.Of(RosterField::Grade), 7);
    EXPECT_TRUE(columns.warnings.empty());
}

TEST(RosterColumns, EverySynonym) {
    const struct {
        const char* header;
        RosterField field;
    } cases[] = {
        {"姓名", RosterField::Name},         {"学生姓名", RosterField::Name},
        {"考生姓名", RosterField::Name},     {"班级", RosterField::Class},
        {"班号", RosterField::Class},        {"班级名称", RosterField::Class},
        {"行政班", RosterField::Class},      {"所在班级", RosterField::Class},
        {"年级", RosterField::Grade},        {"年级名称", RosterField::Grade},
        {"考号", RosterField::ExamNumber},   {"准考证号", RosterField::ExamNumber},
        {"考生号", RosterField::ExamNumber}, {"考试号", RosterField::ExamNumber},
        {"座号", RosterField::Seat},         {"座位号", RosterField::Seat},
        {"班内学号", RosterField::Seat},
    };
    // FieldOfWord gives an optional, so a word that is not recognised fails the comparison instead
    // of throwing.
    for (const auto& c : cases) EXPECT_EQ(FieldOfWord(c.header), c.field) << c.header;
    // Words must match as a whole: 身份证号 ends in 号 like several exam number headers and is still no
    // field, and "姓 名x" stays unknown even with its blank taken out.
    for (const char* other : {"学籍号", "身份证号", "电话", "性别", "姓 名x", ""}) {
        EXPECT_FALSE(FieldOfWord(other)) << other;
    }
}

TEST(RosterColumns, TheFirstRowWithBothWinsAndDuplicatesWarn) {
    // Row 1 has a name only (a class teacher's note), row 2 the whole header; "姓 名" with a
    // blank inside is still the name.
    const XlsSheetValues sheet = SheetOf({
        {"姓名"},
        {"班级", "姓 名", "考号", "学生姓名"},
    });
    const RosterColumns columns = FindRosterColumns(RosterGrid(sheet), {});
    // Row 1 has a name but no class, so the search goes on to row 2, which has both.
    EXPECT_EQ(columns.headerRow, 1);
    EXPECT_EQ(columns.Of(RosterField::Name), 1);
    ASSERT_EQ(columns.warnings.size(), 1u);
    // Of two columns for one field the left one is used. The message speaks the sheet's language,
    // with rows from 1 and letters: indexes 1 and 3 are columns B and D.
    EXPECT_EQ(columns.warnings[0], "第2行的B列和D列都是姓名,使用B列");
}

TEST(RosterColumns, ANameColumnAloneIsAHeaderWithoutClass) {
    const XlsSheetValues sheet = SheetOf({{"姓名", "性别"}, {"张三", "男"}});
    const RosterColumns columns = FindRosterColumns(RosterGrid(sheet), {});
    EXPECT_EQ(columns.error, "");
    EXPECT_EQ(columns.headerRow, 0);
    // A missing class column is no error here, so callers must ask Has before they rely on the
    // class.
    EXPECT_FALSE(columns.Has(RosterField::Class));
}

TEST(RosterColumns, NoHeaderNamesTheRowsLookedAt) {
    std::vector<std::vector<std::string>> rows(12, {"x"});
    // Index 10 is the sheet's row 11, one past the ten rows searched when no header row is chosen.
    rows[10] = {"姓名", "班级"};  // row 11: beyond the rows looked at
    const RosterColumns columns = FindRosterColumns(RosterGrid(SheetOf(rows)), {});
    EXPECT_EQ(columns.headerRow, -1);
    EXPECT_EQ(columns.error, "没有找到表头:第1至10行中没有姓名列(姓名、学生姓名、考生姓名).");

    ColumnChoices row11;
    // The chosen row counts from 1 as the user sees it, while the result counts from 0: choosing
    // 11 gives 10. A chosen row may also lie beyond the first ten.
    row11.headerRow = 11;
    EXPECT_EQ(FindRosterColumns(RosterGrid(SheetOf(rows)), row11).headerRow, 10);
    // With a row chosen, that row alone is searched, and the message names it instead of the
    // range.
    row11.headerRow = 3;
    EXPECT_EQ(FindRosterColumns(RosterGrid(SheetOf(rows)), row11).error,
              "没有找到表头:第3行中没有姓名列(姓名、学生姓名、考生姓名).");
}

TEST(RosterColumns, ChosenHeadersReplaceTheUsualWords) {
    const XlsSheetValues sheet = SheetOf({{"姓名", "名字", "组别", "班级"}});
    ColumnChoices choices;
    // The mapping may use a full-width comma and have blanks around the equals sign.
    ASSERT_EQ(ParseColumnMapping("姓名=名字，班级 = 组别", choices), "");
    const RosterColumns columns = FindRosterColumns(RosterGrid(sheet), choices);
    EXPECT_EQ(columns.error, "");
    EXPECT_EQ(columns.Of(RosterField::Name), 1);
    EXPECT_EQ(columns.Of(RosterField::Class), 2);
    EXPECT_TRUE(columns.warnings.empty());  // 姓名 and 班级 are no longer these fields

    // The name is found in row 1, so the header row is known and the error can say where the
    // chosen exam number column is missing.
    ColumnChoices missing;
    ASSERT_EQ(ParseColumnMapping("姓名=名字,考号=准考号", missing), "");
    EXPECT_EQ(FindRosterColumns(RosterGrid(sheet), missing).error,
              "指定的考号列\"准考号\"在第1行中没有找到!");
    // Without the name column no header row can be settled, so the error names the whole range
    // searched.
    ColumnChoices noName;
    ASSERT_EQ(ParseColumnMapping("姓名=学生", noName), "");
    EXPECT_EQ(FindRosterColumns(RosterGrid(sheet), noName).error,
              "没有找到表头:指定的姓名列\"学生\"在第1至10行中没有找到!");
}

TEST(RosterColumns, MappingTexts) {
    // In turn: no equals sign, no header after it, an unknown field, no field before it, and a
    // good entry followed by a bad one.
    for (const char* bad : {"姓名", "姓名=", "性别=性别", "=学生姓名", "姓名=a,班"}) {
        ColumnChoices choices;
        EXPECT_NE(ParseColumnMapping(bad, choices), "") << bad;
    }
    ColumnChoices choices;
    // The field may be given by any of its synonyms, empty entries between commas are skipped, and
    // the choices keep their typed order.
    EXPECT_EQ(ParseColumnMapping("学生姓名=名字,,行政班=组", choices), "");
    ASSERT_EQ(choices.headers.size(), 2u);
    EXPECT_EQ(choices.headers[0].first, RosterField::Name);
    EXPECT_EQ(choices.headers[1].first, RosterField::Class);
    EXPECT_EQ(choices.headers[1].second, "组");
}

TEST(RosterCellText, Cleaning) {
    EXPECT_EQ(TrimCell("\t 张三\u3000\u00A0\r\n"), "张三");
    // The byte order mark and the zero-width space are trimmed like blanks, but the blank between
    // the characters stays.
    EXPECT_EQ(TrimCell("\uFEFF\u200B张 三 "), "张 三");
    EXPECT_EQ(TrimCell("\t\u3000"), "");
    EXPECT_TRUE(HasInnerBlank(" 张\u3000三 "));
    EXPECT_TRUE(HasInnerBlank("张\t三"));
    // Blanks at the ends do not count as inner ones, whichever kind they are.
    EXPECT_FALSE(HasInnerBlank("\t张三\u00A0"));
    // A fraction of zeros is dropped, as in 16.0, but 16.5 is kept whole. Leading zeros survive,
    // so the text is not passed through a number: 0012.00 gives 0012. Full-width digits become
    // plain ones and inner blanks go.
    const struct {
        const char* cell;
        const char* number;
    } numbers[] = {
        {"16.0", "16"},      {" 16 ", "16"},         {"\t１６", "16"}, {"2601 05", "260105"},
        {"0012.00", "0012"}, {"16.5", "16.5"},       {"", ""},         {"\u300016\u00A0", "16"},
        {"A1", "A1"},        {"260105.0", "260105"},
    };
    for (const auto& c : numbers) EXPECT_EQ(NumberCellText(c.cell), c.number) << c.cell;
}

}  // namespace
}  // namespace quarnel
