// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desks of a seat plan: C columns and R rows, row 1 at the front (the 讲台), and the desk
// numbers over them, either snaking (down the first column from the front, up the next, ...) or
// every column from the front.
#include <optional>

namespace quarnel {

// The number of desk columns or rows a plan may have.
inline constexpr int kFewestDeskLines = 1;
inline constexpr int kMostDeskLines = 20;
// Without a choice a plan has 5 columns of at least 6 rows.
inline constexpr int kDefaultDeskColumns = 5;
inline constexpr int kDefaultDeskRows = 6;

enum class DeskOrder {
    Snake,     // 蛇形: odd columns from the front, even columns from the back
    ByColumn,  // 按列顺序: every column from the front
};

// The grid as chosen: a line count not given is the default's.
struct DeskGridChoice {
    std::optional<int> columns;
    std::optional<int> rows;
    DeskOrder order = DeskOrder::Snake;
};

struct DeskGrid {
    int columns = kDefaultDeskColumns;
    int rows = kDefaultDeskRows;
    DeskOrder order = DeskOrder::Snake;

    int Desks() const { return columns * rows; }
};

// The grid of a room of `desks` desks: the chosen lines; without rows, the fewest rows from 6 on
// that hold the desks (at most kMostDeskLines). A room the grid cannot hold is for the caller to
// refuse (Desks() < desks).
DeskGrid GridForRoom(const DeskGridChoice& choice, int desks);

// Where desk n (from 1) stands: column from the left and row from the front, both from 1.
struct DeskPlace {
    int column = 0;
    int row = 0;
    bool operator==(const DeskPlace&) const = default;
};
DeskPlace PlaceOfDesk(const DeskGrid& grid, int desk);

}  // namespace quarnel
