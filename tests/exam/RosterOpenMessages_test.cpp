// SPDX-License-Identifier: GPL-3.0-or-later
// The messages of a roster file that cannot be read: a file beyond what a roster can be is told
// the limit it met, in figures.
#include "exam/RosterOpenMessages.h"

#include <gtest/gtest.h>

namespace quarnel {
namespace {

TEST(RosterOpenMessages, NameTheLimitAFileMet) {
    struct Case {
        OpenResult outcome;
        const char* limit;
    };
    const Case cases[] = {
        {OpenResult::TooLarge, "名册文件最大128 MB"},
        {OpenResult::PartTooLarge, "工作表解压后最大1536 MB"},
        {OpenResult::OutsideSheet, "名册最多1048576行、256列"},
        {OpenResult::TooManyCells, "名册最多8388608个单元格"},
        {OpenResult::TooMuchText, "名册的文字最多256 MB"},
        {OpenResult::TooManySheets, "名册最多1024个工作表"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RosterOpenFailureMessage(c.outcome),
                  std::string("所选文件过大,不是一份名册能有的大小(") + c.limit + "),无法导入!");
    }
}

TEST(RosterOpenMessages, AnotherWorkbookIsNamedAsWhatItIs) {
    EXPECT_EQ(WorkbookOpenFailureMessage(OpenResult::Damaged, "教师名单"),
              "所选工作簿已损坏,无法完整读取,教师名单没有导入!请在电子表格软件中打开它,另存一份后"
              "再导入.");
    EXPECT_EQ(
        WorkbookOpenFailureMessage(OpenResult::OutsideSheet, "考试场次表"),
        "所选文件过大,不是一份考试场次表能有的大小(考试场次表最多1048576行、256列),无法导入!");
    EXPECT_EQ(RosterOpenFailureMessage(OpenResult::NotAFile),
              "所选的是一个文件夹,不是文件,请选择名册文件!");
}

}  // namespace
}  // namespace quarnel
