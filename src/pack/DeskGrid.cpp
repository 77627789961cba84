// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/DeskGrid.h"

#include <algorithm>

namespace quarnel {

DeskGrid GridForRoom(const DeskGridChoice& choice, int desks) {
    DeskGrid grid;
    grid.order = choice.order;
    grid.columns = choice.columns.value_or(kDefaultDeskColumns);
    if (choice.rows) {
        grid.rows = *choice.rows;
    } else {
        const int needed = grid.columns > 0 ? (desks + grid.columns - 1) / grid.columns : 0;
        grid.rows = std::clamp(needed, kDefaultDeskRows, kMostDeskLines);
    }
    return grid;
}

DeskPlace PlaceOfDesk(const DeskGrid& grid, int desk) {
    const int column = (desk - 1) / grid.rows + 1;
    const int step = (desk - 1) % grid.rows;
    const bool fromTheBack = grid.order == DeskOrder::Snake && column % 2 == 0;
    return {column, fromTheBack ? grid.rows - step : step + 1};
}

}  // namespace quarnel
