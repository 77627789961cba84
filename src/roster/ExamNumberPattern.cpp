// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/ExamNumberPattern.h"

#include <algorithm>
#include <array>

#include "base/TextChecks.h"

namespace quarnel {
namespace {

using Part = ExamNumberPattern::Part;

struct Token {
    std::string_view text;
    Part part;
    int width;
    std::string_view shown;  // what the value is called in a message
};

constexpr std::array<Token, 9> kTokens = {{
    {"{年2}", Part::Year, 2, "年份"},
    {"{年级1}", Part::GradeDigit, 1, "年级"},
    {"{年级2}", Part::GradeNumber, 2, "年级"},
    {"{班级2}", Part::ClassNumber, 2, "班号"},
    {"{考场2}", Part::Room, 2, "考场号"},
    {"{考场3}", Part::Room, 3, "考场号"},
    {"{座号2}", Part::Seat, 2, "座号"},
    {"{座号3}", Part::Seat, 3, "座号"},
    {"{班级座号}", Part::ClassPlace, 2, "班级座号"},
}};

std::string TokenList() {
    std::string list;
    for (const Token& token : kTokens) {
        if (!list.empty()) list += "、";
        list += token.text;
    }
    return list;
}

// What the message names of a pattern that goes wrong at text: the {…} there, or its character.
std::string_view UnknownPart(std::string_view text) {
    if (text.front() == '{') {
        const std::size_t close = text.find('}');
        return close == std::string_view::npos ? text : text.substr(0, close + 1);
    }
    std::size_t length = 1;
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
        ++length;
    }
    return text.substr(0, length);
}

std::int64_t ValueOf(Part part, const ExamNumberInputs& in) {
    switch (part) {
        case Part::Year:
            return in.year;
        case Part::GradeDigit:
            return in.gradeDigit;
        case Part::GradeNumber:
            return in.gradeNumber;
        case Part::ClassNumber:
            return in.classNumber;
        case Part::Room:
            return in.room;
        case Part::Seat:
            return in.seat;
        case Part::ClassPlace:
            return in.classPlace;
        case Part::Digits:
            break;
    }
    return 0;
}

std::string_view ShownOf(Part part) {
    for (const Token& token : kTokens) {
        if (token.part == part) return token.shown;
    }
    return {};
}

}  // namespace

PatternParse ParseExamNumberPattern(std::string_view text) {
    PatternParse result;
    if (text.empty()) {
        result.error = "考号格式不能为空!";
        return result;
    }
    std::vector<ExamNumberPattern::Piece>& pieces = result.pattern.pieces;
    while (!text.empty()) {
        if (IsAsciiDigit(text.front())) {
            if (pieces.empty() || pieces.back().part != Part::Digits) {
                pieces.push_back({Part::Digits, 0, {}, {}});
            }
            pieces.back().digits += text.front();
            pieces.back().width += 1;
            text.remove_prefix(1);
            continue;
        }
        const Token* found = nullptr;
        for (const Token& token : kTokens) {
            if (text.starts_with(token.text)) found = &token;
        }
        if (found == nullptr) {
            result.error = "考号格式中的\"" + std::string(UnknownPart(text)) +
                           "\"无法识别!考号格式只能由数字和" + TokenList() + "组成.";
            result.pattern = {};
            return result;
        }
        pieces.push_back({found->part, found->width, {}, std::string(found->text)});
        text.remove_prefix(found->text.size());
    }
    return result;
}

ExamNumberMade MakeExamNumber(const ExamNumberPattern& pattern, const ExamNumberInputs& inputs) {
    ExamNumberMade made;
    for (const ExamNumberPattern::Piece& piece : pattern.pieces) {
        if (piece.part == Part::Digits) {
            made.number += piece.digits;
            continue;
        }
        const std::int64_t value = ValueOf(piece.part, inputs);
        std::string digits = std::to_string(value < 0 ? -value : value);
        if (value < 0 || static_cast<int>(digits.size()) > piece.width) {
            made.error = piece.token + "只有" + std::to_string(piece.width) + "位,写不下" +
                         std::string(ShownOf(piece.part)) + std::to_string(value);
            made.number.clear();
            return made;
        }
        digits.insert(0, static_cast<std::size_t>(piece.width) - digits.size(), '0');
        made.number += digits;
    }
    return made;
}

bool NeedsRoom(const ExamNumberPattern& pattern) {
    return std::any_of(pattern.pieces.begin(), pattern.pieces.end(), [](const auto& piece) {
        return piece.part == Part::Room || piece.part == Part::Seat;
    });
}

int ExamYearOf(std::string_view examName, int fallbackYear) {
    for (std::size_t i = 0; i + 4 <= examName.size(); ++i) {
        const std::string_view four = examName.substr(i, 4);
        const bool digits = IsAsciiDigits(four);
        const bool before = i > 0 && IsAsciiDigit(examName[i - 1]);
        const bool after = i + 4 < examName.size() && IsAsciiDigit(examName[i + 4]);
        if (digits && !before && !after && (four.starts_with("19") || four.starts_with("20"))) {
            return (four[2] - '0') * 10 + (four[3] - '0');
        }
    }
    return fallbackYear % 100;
}

}  // namespace quarnel
