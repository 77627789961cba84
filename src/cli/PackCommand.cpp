// SPDX-License-Identifier: GPL-3.0-or-later
// pack: the room pack as one PDF, as the window's 打印考务材料 writes it.
#include <optional>

#include "base/TextChecks.h"
#include "cli/Commands.h"
#include "cli/PrintingChecks.h"
#include "exam/Exam.h"
#include "exam/OutputFile.h"
#include "pack/RoomPack.h"
#include "print/PdfFile.h"

namespace quarnel::cli {
namespace {

// A line count as the option gives it: plain digits, else a number outside every bound (so the
// bounds' message names it); nullopt when not given.
std::optional<int> LineCount(const Invocation& call, std::string_view option) {
    const auto given = call.options.find(option);
    if (given == call.options.end()) return std::nullopt;
    const std::string& text = given->second;
    return IsAsciiDigits(text) && text.size() <= 3 ? std::stoi(text) : -1;
}

// The request the options make; the refusal's message when they make none.
Expected<RoomPackRequest> RequestOf(const Invocation& call) {
    RoomPackRequest request;
    if (const auto forms = call.options.find(kFormsOption); forms != call.options.end()) {
        ParsedForms parsed = ParsePackForms(forms->second);
        if (!parsed.outcome.ok) return parsed.outcome;
        request.forms = std::move(parsed.forms);
    } else {
        for (const PackFormName& form : PackForms()) request.forms.push_back(form.form);
    }
    request.grid.columns = LineCount(call, kColumnsOption);
    request.grid.rows = LineCount(call, kRowsOption);
    if (call.Has(kByColumnOption)) request.grid.order = DeskOrder::ByColumn;
    if (Outcome grid = CheckDeskGrid(request.grid); !grid.ok) return grid;
    return request;
}

}  // namespace

int Pack(const Invocation& call) {
    const auto request = RequestOf(call);
    if (!request) return Report(call, request.refusal());
    Exam& exam = *call.exam;
    if (const auto refused = PrintingRefusal(call, CheckRoomsToPrint(exam, AnswerOf(call)))) {
        return *refused;
    }
    // Named as the save dialog would take it: .pdf added when missing, never over a roster.
    const OutputFile checked = CheckOutputFile(exam, call.operands[1], kRoomPackFile);
    if (!checked.outcome.ok) return Report(call, checked.outcome);
    const std::filesystem::path& target = checked.file;
    return Report(call,
                  WriteRoomPack(exam, *request, target.string(), [&](const PageDocument& document) {
                      return WritePdfFile(document, target);
                  }));
}

}  // namespace quarnel::cli
