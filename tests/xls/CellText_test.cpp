// The cell text of the workbook model: texts in place and on the heap, copies, moves and
// assignments from the text itself.
#include "xls/CellText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "xls/Workbook.h"

namespace quarnel {
namespace {

TEST(CellText, HoldsTextsOfEveryLengthAsGiven) {
    // Half a std::string, so that a cell takes 24 bytes.
    static_assert(sizeof(CellText) == 16);
    static_assert(sizeof(Cell) == 24);
    const std::vector<std::string> texts = {"",
                                            "一",
                                            std::string(15, 'x'),
                                            std::string(16, 'y'),
                                            "第\r\n12\r\n考\r\n场\r\n01",
                                            std::string(32767, 'z')};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.size());
        CellText cell(text);
        EXPECT_EQ(cell.view(), text);
        EXPECT_EQ(cell.size(), text.size());
        EXPECT_EQ(cell.empty(), text.empty());

        CellText copy(cell);
        CellText moved(std::move(cell));
        EXPECT_EQ(copy, text);
        EXPECT_EQ(moved, text);
        EXPECT_TRUE(cell.empty());  // what was moved from is left empty

        for (const std::string& other : texts) {
            CellText assigned(other);
            assigned = copy;
            EXPECT_EQ(assigned, text);
            assigned = std::move(moved);
            EXPECT_EQ(assigned, text);
            moved = assigned;
            assigned = other;
            EXPECT_EQ(assigned, other);
        }
        copy.clear();
        EXPECT_TRUE(copy.empty());
        EXPECT_EQ(copy, "");
    }
}

TEST(CellText, TakesAPartOfItselfAsItsNewText) {
    for (const std::string& text : {std::string("考场标签"), std::string(40, 'a') + "尾"}) {
        CellText cell(text);
        cell = cell.view().substr(3);
        EXPECT_EQ(cell, text.substr(3));
        cell = cell;  // self-assignment
        EXPECT_EQ(cell, text.substr(3));
    }
}

}  // namespace
}  // namespace quarnel
