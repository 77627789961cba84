// SPDX-License-Identifier: GPL-3.0-or-later
// Where each desk of a seat plan stands, snaking or column by column, and the grid a room gets.
#include "pack/DeskGrid.h"

#include <gtest/gtest.h>

namespace quarnel {
namespace {

// Checks where PlaceOfDesk puts a desk and which grid GridForRoom gives a room. The first test
// compares chosen desks with known places, the second walks all 28 desks of a 4 by 7 grid in both
// orders, and the third checks the grid's size against a room's choice and desk count. Desks,
// columns and rows count from 1. In a 5 by 6 snake, desk 7 opens column 2 at its far end, row 6,
// and desk 12 ends it at row 1; by column, the same two desks stand in rows 1 and 6.
TEST(DeskGrid, DesksSnakeDownAndUpTheColumnsOrRunEveryColumnFromTheFront) {
    const struct {
        int columns, rows;
        DeskOrder order;
        int desk;
        DeskPlace place;
    } cases[] = {
        {5, 6, DeskOrder::Snake, 1, {1, 1}},      {5, 6, DeskOrder::Snake, 6, {1, 6}},
        {5, 6, DeskOrder::Snake, 7, {2, 6}},      {5, 6, DeskOrder::Snake, 12, {2, 1}},
        {5, 6, DeskOrder::Snake, 13, {3, 1}},     {5, 6, DeskOrder::Snake, 30, {5, 6}},
        {4, 6, DeskOrder::Snake, 24, {4, 1}},     {5, 6, DeskOrder::ByColumn, 7, {2, 1}},
        {5, 6, DeskOrder::ByColumn, 12, {2, 6}},  {5, 6, DeskOrder::ByColumn, 30, {5, 6}},
        {1, 1, DeskOrder::Snake, 1, {1, 1}},      {3, 1, DeskOrder::Snake, 2, {2, 1}},
        {20, 20, DeskOrder::Snake, 400, {20, 1}},
    };
    for (const auto& c : cases) {
        const DeskGrid grid{c.columns, c.rows, c.order};
        EXPECT_EQ(PlaceOfDesk(grid, c.desk), c.place)
            << c.columns << "x" << c.rows << " desk " << c.desk;
    }
}

// Every desk of a grid has a place of its own inside it.
TEST(DeskGrid, EveryDeskHasItsOwnPlace) {
    for (const DeskOrder order : {DeskOrder::Snake, DeskOrder::ByColumn}) {
        const DeskGrid grid{4, 7, order};
        std::vector<std::vector<int>> seen(4, std::vector<int>(7, 0));
        for (int desk = 1; desk <= grid.Desks(); ++desk) {
            const DeskPlace place = PlaceOfDesk(grid, desk);
            // The bounds are asserted, not merely expected: a place outside the grid must end the
            // test before it indexes past the vectors below.
            ASSERT_GE(place.column, 1);
            ASSERT_LE(place.column, 4);
            ASSERT_GE(place.row, 1);
            ASSERT_LE(place.row, 7);
            ++seen[place.column - 1][place.row - 1];
        }
        for (const auto& column : seen) {
            for (const int count : column) EXPECT_EQ(count, 1);
        }
    }
}

TEST(DeskGrid, ARoomGetsTheChosenLinesOrTheSmallestGridOfFiveColumnsFromSixRows) {
    // Without a choice, 31 desks need a seventh row of five, and rows stop at 20, so 101 desks
    // still get 5 by 20. With four columns chosen, 30 desks take eight rows. Chosen rows do not
    // grow, so {{}, 4} stays 5 by 4 although 30 desks do not fit.
    const struct {
        DeskGridChoice choice;
        int desks;
        int columns, rows;
    } cases[] = {
        {{}, 0, 5, 6},       {{}, 30, 5, 6},      {{}, 31, 5, 7},
        {{}, 45, 5, 9},      {{}, 100, 5, 20},    {{}, 101, 5, 20},  // too large: refused
        {{4, {}}, 30, 4, 8}, {{{}, 4}, 30, 5, 4}, {{8, 5}, 10, 8, 5},
    };
    for (const auto& c : cases) {
        const DeskGrid grid = GridForRoom(c.choice, c.desks);
        EXPECT_EQ(grid.columns, c.columns) << c.desks;
        EXPECT_EQ(grid.rows, c.rows) << c.desks;
    }
}

}  // namespace
}  // namespace quarnel
