// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the five texts of one roster row (年级, 班号, 姓名, 座号, 考号) become a roster record, and
// which rows cannot be imported.
#include <cstdint>
#include <string>
#include <string_view>

#include "exam/TypedText.h"

namespace quarnel {

// The texts of columns A to E of one row, as the workbook shows them.
struct RosterRowCells {
    std::string grade;
    std::string classNumber;
    std::string name;
    std::string seat;
    std::string examNumber;
};

struct RosterRecord {
    int row = 0;  // the row of the file it was read from, for messages
    std::int64_t grade = 0;
    std::int64_t classNumber = 0;
    std::string classLabel;  // e.g. 一(3)班, from the grade number and the cleaned class text
    std::string name;
    std::string seat;
    std::string examNumber;
    std::string studentId;  // 学号 of a school's list; empty for the template's rows
};

// The record of a row, or, when error is not empty, why the row cannot be imported
// (e.g. "第7行中姓名不能含有阿拉伯数字!").
struct CleanedRosterRow {
    RosterRecord record;
    std::string error;
};

// Grade: numerals and full-width digits to digits, then blanks, "年级", "初" and "高" removed
// (初一年级 gives 1). Class: the same but for the words. Name, seat and exam number lose every
// blank; seat and exam number have full-width digits made ASCII. Blanks are those of RosterText.h.
// Rows that are errors, in the order checked: 年级, 班号 or 姓名 blank (the message names every
// blank one); a grade or class text that could break a settings line; a class text with
// characters the GBK settings files cannot hold; a name holding an ASCII digit.
CleanedRosterRow CleanRosterRow(int rowNumber, const RosterRowCells& cells);

// Every one of the five cells blank: the row that ends the student rows. A row with only its A
// cell blank is a student row whose grade is missing, not the end.
bool IsBlankRow(const RosterRowCells& cells);

}  // namespace quarnel
