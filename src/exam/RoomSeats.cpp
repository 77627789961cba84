// SPDX-License-Identifier: GPL-3.0-or-later
#include "exam/RoomSeats.h"

#include <algorithm>
#include <utility>

namespace quarnel {

namespace {
constexpr int kFewestDigits = 2;
}  // namespace

int SeatOf(std::size_t classesInRoom, std::size_t side, int desk) {
    return classesInRoom >= 2 ? 2 * desk - (side == 0 ? 1 : 0) : desk;
}

RoomSeats::RoomSeats(std::vector<int> deskCounts) : deskCounts_(std::move(deskCounts)) {
    int highest = 0;
    for (std::size_t side = 0; side < deskCounts_.size(); ++side) {
        if (deskCounts_[side] > 0) highest = std::max(highest, Seat(side, deskCounts_[side]));
    }
    digits_ = std::max(kFewestDigits, static_cast<int>(std::to_string(highest).size()));
}

std::string RoomSeats::SeatText(std::size_t side, int desk) const {
    std::string text = std::to_string(Seat(side, desk));
    if (static_cast<int>(text.size()) < digits_) {
        text.insert(0, static_cast<std::size_t>(digits_) - text.size(), '0');
    }
    return text;
}

}  // namespace quarnel
