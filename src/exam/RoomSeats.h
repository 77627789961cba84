// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A student's seat in his room: one number for every paper that prints it (the seat labels, the
// seat plan, the sign-in sheet, the desk labels) and for the seat of the exam numbers. Desk k of
// a room holds the k-th student the plan places there of each of its (at most two) classes: in a
// room of one class he sits at seat k; in a room of two classes the left class's k-th student
// sits at seat 2k-1 and the right class's at seat 2k.
#include <cstddef>
#include <string>
#include <vector>

namespace quarnel {

// The seat of the student at desk (from 1) on side (0 left, 1 right) of a room of
// classesInRoom classes.
int SeatOf(std::size_t classesInRoom, std::size_t side, int desk);

// The seats of one room, numbered as printed: with as many digits as the room's highest seat
// needs, two at least (01-30, 001-120), so that no two seats of a room print alike.
class RoomSeats {
  public:
    RoomSeats() = default;
    // deskCounts: per used class of the room, in class order, the desks its students take there
    // (a withdrawn student's included: his desk is kept).
    explicit RoomSeats(std::vector<int> deskCounts);

    int Seat(std::size_t side, int desk) const { return SeatOf(deskCounts_.size(), side, desk); }
    std::string SeatText(std::size_t side, int desk) const;
    // The digits every seat number of the room is printed with.
    int Digits() const { return digits_; }

  private:
    std::vector<int> deskCounts_;
    int digits_ = 2;
};

}  // namespace quarnel
