// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>

#include <gtest/gtest.h>

#include "roster/StudentRowReading.h"

namespace quarnel {
namespace {

// A sheet from rows of texts, row 1 first; empty texts are blank cells.
XlsSheetValues SheetOf(std::string name, const std::vector<std::vector<std::string>>& rows) {
    // Cells are stored with row and column counted from 0, while messages count rows from 1, so
    // rows[1] here is row 2 in an error. A blank text gets no cell at all, which makes a sheet of
    // no rows a sheet without cells.
    XlsSheetValues sheet{std::move(name), {}};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            if (!rows[r][c].empty()) {
                sheet.cells.push_back({static_cast<int>(r), static_cast<int>(c), rows[r][c]});
            }
        }
    }
    return sheet;
}

// The labels keep the order of the records and any repeats, so a test can tell from them which row
// got which class.
std::vector<std::string> Labels(const RowsRead& rows) {
    std::vector<std::string> labels;
    for (const RosterRecord& record : rows.records) labels.push_back(record.classLabel);
    return labels;
}

// Sheet2 has no cells and is passed over in silence. 说明 has text but no header, so it gets a note:
// a user who expected it to be imported should learn that it was not. Neither is an error, as one
// sheet with a header is enough.
TEST(SchoolRosterRows, EmptySheetsAreNoSheetsAndSheetsOfNotesAreNamed) {
    const std::vector<XlsSheetValues> sheets = {
        SheetOf("名单", {{"姓名", "班级"}, {"甲", "高一(1)班"}}), SheetOf("Sheet2", {}),
        SheetOf("说明", {{"本表不导入"}})};
    const RowsRead rows = ReadSchoolRows(sheets, {}, {});
    EXPECT_EQ(rows.error, "");
    EXPECT_EQ(Labels(rows), (std::vector<std::string>{"高一(1)班"}));
    EXPECT_EQ(rows.notes, (std::vector<std::string>{"工作表\"名单\"表头在第1行.",
                                                    "工作表\"说明\"中没有找到表头,没有导入."}));
    // With only one sheet to read, messages do not name it.
    const RowsRead one = ReadSchoolRows({sheets[0], sheets[1]}, {}, {});
    EXPECT_EQ(one.notes, (std::vector<std::string>{"表头在第1行."}));
}

// A grade written in the class text wins over the 年级 column, and the column wins over the sheet's
// name. So 丁 lands in 高一(3)班 although his column says 初一, and 甲, who has neither, takes 高二 from
// the sheet.
TEST(SchoolRosterRows, GradesFromTheClassTheGradeColumnOrTheSheet) {
    const std::vector<XlsSheetValues> sheets = {
        SheetOf("高二", {{"姓名", "班级", "年级"},
                         {"甲", "3", ""},          // grade from the sheet's name
                         {"乙", "3", "初一"},      // from the 年级 column
                         {"丙", "七年级2班", ""},  // grade 7, which 初一 named first
                         {"丁", "高一(03)班", "初一"}})};
    const RowsRead rows = ReadSchoolRows(sheets, {}, {});
    EXPECT_EQ(rows.error, "");
    EXPECT_EQ(Labels(rows),
              (std::vector<std::string>{"高二(3)班", "初一(3)班", "初一(2)班", "高一(3)班"}));
    // A comma follows each label, the last one too.
    EXPECT_EQ(rows.composition, "高二(3)班,初一(3)班,初一(2)班,高一(3)班,");
    // An earlier import's name for grade 7 is the name this one uses.
    const RowsRead later = ReadSchoolRows(sheets, {}, {"七年级(1)班"});
    // 乙, whose column says 初一, now comes out as 七年级(3)班. The labels handed in from before outrank
    // the wording of the sheet, which keeps one grade from showing under two names.
    EXPECT_EQ(Labels(later)[1], "七年级(3)班");
}

// The header is row 1, so each faulty row is row 2. The sheet is called Sheet1 because that names
// no grade: under a name such as 高一 the bare class "3" would be accepted.
TEST(SchoolRosterRows, RowErrorsNameRowAndText) {
    const struct {
        std::vector<std::vector<std::string>> rows;
        const char* error;
    } cases[] = {
        {{{"姓名", "班级"}, {"甲", "高一(A)班"}},
         "第2行中班级\"高一(A)班\"无法识别,应写作如高一(3)班、初二3班或3!"},
        {{{"姓名", "班级"}, {"甲", "3"}},
         "第2行中班级\"3\"没有写年级,请加上年级列,或把工作表名称改为年级(如高一)!"},
        {{{"姓名", "班级"}, {"", "高一(1)班"}}, "第2行中姓名为空!"},
        {{{"姓名", "班级"}, {"张3", "高一(1)班"}}, "第2行中姓名不能含有阿拉伯数字!"},
        {{{"姓名", "班级", "年级"}, {"甲", "3", "十三年级"}},
         "第2行中年级\"十三年级\"无法识别,应写作如高一、初二、七年级或一!"},
    };
    for (const auto& c : cases) {
        const RowsRead rows = ReadSchoolRows({SheetOf("Sheet1", c.rows)}, {}, {});
        EXPECT_EQ(rows.error, c.error);
        // The header was found and the fault lies in a row below it. The two outcomes have to stay
        // apart.
        EXPECT_FALSE(rows.noHeader);
    }
}

// The blank 考号 leaves C2 without a cell, so the cell added next is the only one there, and the
// later steps replace it through back(). Row 1 and column 2, counted from 0, are C2.
TEST(SchoolRosterRows, CellsThatAreNotWhatWasTyped) {
    XlsSheetValues sheet = SheetOf("S", {{"姓名", "班级", "考号"}, {"甲", "高一(1)班", ""}});
    sheet.cells.push_back({1, 2, "", XlsCellKind::MissingResult});
    EXPECT_EQ(ReadSchoolRows({sheet}, {}, {}).error,
              "第2行中C2单元格的公式没有计算结果,请在表格程序中打开并保存一次后再导入!");
    // A number cell holds a double, which is exact for whole numbers only up to 2^53. This one has
    // 17 digits, so its last ones may not be those typed, and importing it could give a student a
    // wrong 考号.
    sheet.cells.back() = {1, 2, "12345678901234568", XlsCellKind::Number};
    EXPECT_EQ(ReadSchoolRows({sheet}, {}, {}).error,
              "第2行中C2单元格的考号12345678901234568是超过16位的数字,表格文件已丢失它的末几位,"
              "请把考号列设为文本格式后重新输入!");
    sheet.cells.back() = {1, 2, "9007199254740992", XlsCellKind::Number};  // 2^53: exact
    EXPECT_EQ(ReadSchoolRows({sheet}, {}, {}).records.at(0).examNumber, "9007199254740992");
    // The same digits pass once the cell is text, so it is the kind of cell that decides and not
    // the length alone.
    sheet.cells.back() = {1, 2, "12345678901234568", XlsCellKind::Text};  // typed as text
    EXPECT_EQ(ReadSchoolRows({sheet}, {}, {}).records.at(0).examNumber, "12345678901234568");
}

// The marks must go from class texts as well as names. Otherwise the first two rows would look
// like 高一(1)班 and yet make separate classes. The last name keeps its gap: the no-break space
// becomes a plain space.
TEST(SchoolRosterRows, CharactersPastedInUnseenAreTakenOutOfNamesAndClasses) {
    const RowsRead rows = ReadSchoolRows({SheetOf("名单", {{"姓名", "班级"},
                                                           {"张\u200B三", "高一\u200D(1)班"},
                                                           {"\u202B李四\u202C", "\uFEFF高一(1)班"},
                                                           {"王\u00A0五", "高一(2)班\u2060"}})},
                                         {}, {});
    ASSERT_EQ(rows.error, "");
    std::vector<std::pair<std::string, std::string>> read;
    for (const RosterRecord& r : rows.records) read.emplace_back(r.name, r.classLabel);
    EXPECT_EQ(read, (std::vector<std::pair<std::string, std::string>>{
                        {"张三", "高一(1)班"}, {"李四", "高一(1)班"}, {"王 五", "高一(2)班"}}));
    // A no-break space inside a name is a space, kept and named as any space is.
    EXPECT_NE(std::find(rows.notes.begin(), rows.notes.end(),
                        "第4行的姓名\"王 五\"中间有空格,已照原样导入."),
              rows.notes.end());
}

}  // namespace
}  // namespace quarnel
