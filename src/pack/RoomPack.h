// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The room pack: the forms the office prints for an exam, as the pages of one document. Which
// forms, and the desk grid of the seat plans, are the operator's choice; the checks before it
// is made are those of the label workbook (a roster, rooms, every class placed or a Yes).
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/PageLayout.h"
#include "base/WriteResult.h"
#include "exam/Outcome.h"
#include "pack/DeskGrid.h"
#include "pack/RoomPackData.h"

namespace quarnel {

class Exam;

// In the order they are printed.
enum class PackForm {
    RoomList,
    DoorLabels,
    SeatPlans,
    SignInSheets,
    RoomRecords,
    Envelopes,
    DeskLabels
};

struct PackFormName {
    PackForm form;
    std::string_view shortName;  // as the command line names it, e.g. 座位表
    std::string_view title;      // as the window shows it, e.g. 考场情况记录表
};
inline constexpr std::size_t kPackFormCount = 7;
// Every form, in print order.
std::span<const PackFormName> PackForms();

struct RoomPackRequest {
    std::vector<PackForm> forms;  // any order; printed in the order of PackForms()
    DeskGridChoice grid;
};

// The forms named in a list such as 分布表,门贴 (the short names); an unknown name is refused.
struct ParsedForms {
    Outcome outcome;
    std::vector<PackForm> forms;
};
ParsedForms ParsePackForms(std::string_view list);

// Refuses a desk grid outside 1 to 20 columns or rows; Done with no message for a usable choice.
[[nodiscard]] Outcome CheckDeskGrid(const DeskGridChoice& grid);

// What BuildRoomPack would refuse, checked without building: no form chosen, a grid outside its
// bounds, a room its grid cannot hold. Done with no message when the pack can be made.
[[nodiscard]] Outcome CheckRoomPackRequest(const PackExam& exam, const RoomPackRequest& request);

struct RoomPackBuilt {
    Outcome outcome;  // refused: no form chosen, a grid outside its bounds, a room too large
    PageDocument document;
};
// The chosen forms of the exam, for the sittings given, as one document titled with the exam.
RoomPackBuilt BuildRoomPack(const PackExam& exam, std::span<const Sitting> sittings,
                            const RoomPackRequest& request);

// Reads the exam, builds the chosen forms and hands the document to `write`, which draws it into
// the chosen file (failed, with the cause, when that file could not be written). "导出完毕" when
// written; the build's refusal, or the message that targetShown could not be saved.
using DocumentWriter = std::function<WriteResult(const PageDocument&)>;
Outcome WriteRoomPack(Exam& exam, const RoomPackRequest& request, std::string_view targetShown,
                      const DocumentWriter& write);

}  // namespace quarnel
