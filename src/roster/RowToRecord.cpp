// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/RowToRecord.h"

#include "base/TextChecks.h"
#include "base/TextEdit.h"
#include "base/TextNumber.h"
#include "exam/ClassLabel.h"

namespace quarnel {
namespace {

// Blanks removed and full-width digits made ASCII: the texts that hold numbers.
std::string NumberText(std::string_view text) {
    return WithoutBlanks(FullWidthDigitsToAscii(text));
}

// "第9行中班号、姓名为空!" for the required cells that are blank; empty when none is.
std::string BlankRequiredCells(int rowNumber, const RosterRowCells& cells) {
    std::string blank;
    const std::pair<const std::string*, const char*> required[] = {
        {&cells.grade, "年级"}, {&cells.classNumber, "班号"}, {&cells.name, "姓名"}};
    for (const auto& [text, column] : required) {
        if (!IsBlankCell(*text)) continue;
        if (!blank.empty()) blank += "、";
        blank += column;
    }
    return blank.empty() ? blank : "第" + std::to_string(rowNumber) + "行中" + blank + "为空!";
}

// ",", "|", "=", "[", "]" and line breaks end or split a settings entry, list entry or key.
bool BreaksSettingsLine(std::string_view text) {
    return text.find_first_of(",|=[]") != std::string_view::npos || HasLineBreakingCharacter(text);
}

std::string SettingsCharacterError(int rowNumber, std::string_view column) {
    return "第" + std::to_string(rowNumber) + "行中" + std::string(column) +
           "不能含有\",\"、\"|\"、\"=\"、\"[\"、\"]\"或换行等字符!";
}

}  // namespace

CleanedRosterRow CleanRosterRow(int rowNumber, const RosterRowCells& cells) {
    CleanedRosterRow result;
    result.record.row = rowNumber;
    result.error = BlankRequiredCells(rowNumber, cells);
    if (!result.error.empty()) return result;
    const std::string gradeText = RemoveAll(
        RemoveAll(RemoveAll(NumberText(NumeralsToDigits(cells.grade)), "年级"), "初"), "高");
    if (BreaksSettingsLine(gradeText)) {
        result.error = SettingsCharacterError(rowNumber, "年级");
        return result;
    }
    // A class text that is no number selects no student: its class could never be placed.
    const std::string classText = NumberText(NumeralsToDigits(cells.classNumber));
    if (!IsAsciiDigits(classText)) {
        result.error = "第" + std::to_string(rowNumber) + "行中班号应为数字,而这里是\"" +
                       cells.classNumber + "\"!";
        return result;
    }
    if (HasAsciiDigit(cells.name)) {
        result.error = "第" + std::to_string(rowNumber) + "行中姓名不能含有阿拉伯数字!";
        return result;
    }
    RosterRecord& record = result.record;
    record.grade = TextToInteger(gradeText);
    record.classNumber = TextToInteger(classText);
    // The class number is a number: 03 and 3 are one class.
    record.classLabel = ClassLabel(record.grade, std::to_string(record.classNumber));
    record.name = WithoutBlanks(cells.name);
    record.seat = NumberText(cells.seat);
    record.examNumber = NumberText(cells.examNumber);
    return result;
}

bool IsBlankRow(const RosterRowCells& cells) {
    return IsBlankCell(cells.grade) && IsBlankCell(cells.classNumber) && IsBlankCell(cells.name) &&
           IsBlankCell(cells.seat) && IsBlankCell(cells.examNumber);
}

}  // namespace quarnel
