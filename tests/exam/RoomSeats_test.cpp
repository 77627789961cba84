// SPDX-License-Identifier: GPL-3.0-or-later
#include "exam/RoomSeats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quarnel {
namespace {

// Per room: the desks each class takes, and the seat text of (side, desk).
TEST(RoomSeats, NumbersEveryStudentOnceWithTheDigitsTheRoomNeeds) {
    const struct {
        std::vector<int> desks;
        std::size_t side;
        int desk;
        const char* seat;
    } cases[] = {
        {{30}, 0, 1, "01"},       {{30}, 0, 30, "30"},     {{99}, 0, 99, "99"},
        {{120}, 0, 1, "001"},     {{120}, 0, 100, "100"},  {{120}, 0, 120, "120"},
        {{15, 15}, 0, 1, "01"},   {{15, 15}, 1, 1, "02"},  {{15, 15}, 1, 15, "30"},
        {{49, 49}, 1, 49, "98"},  {{50, 49}, 0, 50, "99"}, {{49, 50}, 0, 1, "001"},
        {{60, 60}, 1, 60, "120"}, {{10, 0}, 0, 10, "19"},  {{}, 0, 1, "01"},
    };
    for (const auto& c : cases) {
        const RoomSeats seats(c.desks);
        EXPECT_EQ(seats.SeatText(c.side, c.desk), c.seat)
            << c.desks.size() << " classes, side " << c.side << ", desk " << c.desk;
    }
}

// In a room of two classes the sides alternate, so no two students of one room share a seat.
TEST(RoomSeats, NoTwoStudentsOfARoomShareASeat) {
    for (const std::vector<int>& desks :
         {std::vector<int>{120}, std::vector<int>{60, 60}, std::vector<int>{7, 3}}) {
        const RoomSeats seats(desks);
        std::vector<std::string> seen;
        for (std::size_t side = 0; side < desks.size(); ++side) {
            for (int desk = 1; desk <= desks[side]; ++desk) {
                const std::string seat = seats.SeatText(side, desk);
                EXPECT_EQ(static_cast<int>(seat.size()), seats.Digits()) << seat;
                EXPECT_EQ(std::count(seen.begin(), seen.end(), seat), 0) << seat;
                seen.push_back(seat);
            }
        }
    }
}

}  // namespace
}  // namespace quarnel
