// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/RoomPack.h"

#include <algorithm>
#include <array>

#include "exam/ExamTexts.h"
#include "exam/WorkbookWriting.h"
#include "pack/FormPages.h"
#include "pack/RoomPackForms.h"

namespace quarnel {
namespace {

// Turns a choice of forms into one document and hands it to the writer. This table drives the
// work: ParsePackForms looks names up in it, and BuildRoomPack walks it to print in its order.
// WriteRoomPack reads the exam, builds and writes, and stops at the first refusal. BuildRoomPack
// runs the request checks itself, so seat plans are laid out only when every room fits its grid.
constexpr std::array<PackFormName, kPackFormCount> kForms = {{
    {PackForm::RoomList, "分布表", "考场分布表"},
    {PackForm::DoorLabels, "门贴", "门贴"},
    {PackForm::SeatPlans, "座位表", "座位表"},
    {PackForm::SignInSheets, "签到表", "签到表"},
    {PackForm::RoomRecords, "记录表", "考场情况记录表"},
    {PackForm::Envelopes, "袋贴", "袋贴"},
    {PackForm::DeskLabels, "桌贴", "桌贴"},
}};

std::string FormNamesShown() {
    std::vector<std::string> names;
    for (const PackFormName& form : kForms) names.emplace_back(form.shortName);
    return forms::Joined(names, ",");
}

// A number not chosen passes, and so do both bounds themselves.
bool Within(const std::optional<int>& lines) {
    return !lines || (*lines >= kFewestDeskLines && *lines <= kMostDeskLines);
}

// The first room whose desks its grid cannot hold, as the refusal; empty when all fit.
std::string RoomTooLarge(const PackExam& exam, const DeskGridChoice& choice) {
    for (const PackRoom& room : exam.rooms) {
        // The two classes of a room share desks, so 30 and 28 students need 30 desks, not 58; a
        // grid of 25 is refused.
        const DeskGrid grid = GridForRoom(choice, room.DeskCount());
        if (room.DeskCount() > grid.Desks()) {
            return room.name + "有" + std::to_string(room.DeskCount()) + "个座位,座位表只有" +
                   std::to_string(grid.columns) + "列" + std::to_string(grid.rows) + "行共" +
                   std::to_string(grid.Desks()) + "个座位,请增加列数或行数!";
        }
    }
    return {};
}

void AddForm(PackForm form, const PackExam& exam, std::span<const Sitting> sittings,
             const DeskGridChoice& grid, std::vector<Page>& pages) {
    // Sign-in sheets, room records and envelopes take the sittings; the other forms do not depend
    // on the timetable.
    switch (form) {
        case PackForm::RoomList:
            return AddRoomList(exam, pages);
        case PackForm::DoorLabels:
            return AddDoorLabels(exam, pages);
        case PackForm::SeatPlans:
            return AddSeatPlans(exam, grid, pages);
        case PackForm::SignInSheets:
            return AddSignInSheets(exam, sittings, pages);
        case PackForm::RoomRecords:
            return AddRoomRecords(exam, sittings, pages);
        case PackForm::Envelopes:
            return AddEnvelopeLabels(exam, sittings, pages);
        case PackForm::DeskLabels:
            return AddDeskLabels(exam, pages);
    }
}

}  // namespace

std::span<const PackFormName> PackForms() { return kForms; }

ParsedForms ParsePackForms(std::string_view list) {
    ParsedForms parsed;
    // Each round takes the name before the next comma, or the whole rest when none is left. Names
    // must match exactly, so a space beside a comma is refused. An empty list or a trailing comma
    // yields an empty name, which no form has.
    while (true) {
        const std::size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        const auto found = std::find_if(kForms.begin(), kForms.end(),
                                        [&](const PackFormName& f) { return f.shortName == name; });
        if (found == kForms.end()) {
            // One unknown name refuses the whole list: the forms found before it are not returned.
            return {Outcome::Refused("没有表格\"" + std::string(name) +
                                     "\",可选的表格有: " + FormNamesShown()),
                    {}};
        }
        parsed.forms.push_back(found->form);
        if (comma == std::string_view::npos) return parsed;
        list.remove_prefix(comma + 1);
    }
}

Outcome CheckDeskGrid(const DeskGridChoice& grid) {
    const std::string bounds =
        std::to_string(kFewestDeskLines) + "到" + std::to_string(kMostDeskLines) + "之间的整数!";
    // Columns come first, so when both numbers are out of bounds only the columns are reported.
    if (!Within(grid.columns)) return Outcome::Refused("座位表的列数只能是" + bounds);
    if (!Within(grid.rows)) return Outcome::Refused("座位表的行数只能是" + bounds);
    return Outcome::Done();
}

Outcome CheckRoomPackRequest(const PackExam& exam, const RoomPackRequest& request) {
    if (request.forms.empty()) return Outcome::Refused("请至少选择一种表格!");
    // The grid matters to the seat plans alone; without them even a grid out of bounds does not
    // stop the pack.
    if (std::find(request.forms.begin(), request.forms.end(), PackForm::SeatPlans) ==
        request.forms.end()) {
        return Outcome::Done();
    }
    // Bounds come before the fit, so that GridForRoom is asked only about a choice within them.
    if (Outcome grid = CheckDeskGrid(request.grid); !grid.ok) return grid;
    if (std::string tooLarge = RoomTooLarge(exam, request.grid); !tooLarge.empty()) {
        return Outcome::Refused(std::move(tooLarge));
    }
    return Outcome::Done();
}

RoomPackBuilt BuildRoomPack(const PackExam& exam, std::span<const Sitting> sittings,
                            const RoomPackRequest& request) {
    if (Outcome checked = CheckRoomPackRequest(exam, request); !checked.ok) return {checked, {}};
    const auto chosen = [&](PackForm form) {
        return std::find(request.forms.begin(), request.forms.end(), form) != request.forms.end();
    };
    RoomPackBuilt built;
    built.document.title = exam.name + " 考务材料";
    // Walking the table instead of the request settles order and repeats: a request for
    // DeskLabels, RoomList, DeskLabels prints the room list, then the desk labels once.
    for (const PackFormName& form : kForms) {
        if (chosen(form.form))
            AddForm(form.form, exam, sittings, request.grid, built.document.pages);
    }
    // The room list adds a page even without rooms, so only a request without it can end here.
    if (built.document.pages.empty())
        return {Outcome::Refused("没有考场安排了班级,没有可以打印的内容!"), {}};
    return built;
}

Outcome WriteRoomPack(Exam& exam, const RoomPackRequest& request, std::string_view targetShown,
                      const DocumentWriter& write) {
    if (Outcome printable = CheckPrintable(exam); !printable.ok) return printable;
    // No value means the roster could not be read to its end; a pack from part of it would lack
    // students without saying so.
    const std::optional<PackExam> pack = ReadPackExam(exam);
    if (!pack) return Outcome::Refused(DamagedDatabaseMessage(exam));
    // The sittings are a temporary that lasts only until this statement ends, so the document must
    // not keep references into them.
    const RoomPackBuilt built = BuildRoomPack(*pack, ReadSittings(exam), request);
    if (!built.outcome.ok) return built.outcome;
    // Reached only with a finished document, so a refusal never calls the writer.
    if (const WriteResult written = write(built.document); !written) {
        return SaveFailed(targetShown, written);
    }
    return Outcome::Done(exam::kExported);
}

}  // namespace quarnel
