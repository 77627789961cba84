// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The label workbook of an exam: for every room a seat-label sheet and a door-label sheet.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "exam/Outcome.h"

namespace quarnel {

class Exam;
class Progress;

// The checks before the workbook is written, in order: a roster, rooms, every class placed (a
// question naming the classes; No stops silently), every room with students having invigilators
// (a question naming the rooms; Yes writes their door labels with the invigilators left empty,
// No stops and asks for the invigilation window).
struct LabelWorkbookReadiness {
    enum class Verdict { Ready, Stopped, Refused };
    Verdict verdict = Verdict::Ready;
    std::string message;
    bool unlockRoomCount = false;   // the refusal asks for a room count
    bool openInvigilation = false;  // the invigilation window opens instead
};
// The checks every printout of the rooms makes first, in order: a usable name, a roster, rooms,
// no room with more classes than the sheets have places for, every class placed (a question).
LabelWorkbookReadiness CheckRoomsToPrint(
    Exam& exam, const std::function<bool(const std::string& question)>& askYesNo);
// Those, then every room with invigilators.
LabelWorkbookReadiness CheckLabelWorkbook(
    Exam& exam, const std::function<bool(const std::string& question)>& askYesNo);

// Writes the workbook over target: rooms 1 to the room count, 2R sheets.
Outcome WriteLabelWorkbook(Exam& exam, const std::filesystem::path& target,
                           std::string_view targetShown, Progress& progress);

}  // namespace quarnel
