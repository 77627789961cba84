// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The schedule workbook 监考安排表.xls: sheet 监考安排表 (rooms by sessions, the invigilators'
// names), 监考一览 (teachers by sessions, the room), 监考通知单 (a block per teacher to cut apart:
// each duty with session, date, time, subject, room and location) and 监考统计 (each teacher's
// sessions, minutes, places set by hand and forced, then the least, most and mean). Long sheets
// print their heading rows on every page.
#include <filesystem>
#include <string_view>

#include "exam/Outcome.h"

namespace quarnel {

class Exam;
class SheetAutomation;
struct RotaState;

// Fills the four sheets of a new workbook with the schedule.
void WriteRotaSheets(SheetAutomation& sheets, const RotaState& state, std::string_view examName);

// Writes the workbook over target: "导出完毕", or the refusal (no schedule to write, or the file
// could not be saved; targetShown names it).
Outcome WriteRotaSchedule(Exam& exam, const std::filesystem::path& target,
                          std::string_view targetShown);

}  // namespace quarnel
