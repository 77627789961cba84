// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An exam for the invigilation schedule through quarnel-cli: the small roster in four rooms
// (第1、2考场 一(1)班 and 一(2)班, 第3考场 一(1)班, 第4考场 二(1)班), and workbooks to import.
#include <gtest/gtest.h>

#include <string>

#include "cli/CliSession.h"
#include "support/GridWorkbook.h"

namespace quarnel::test {

inline constexpr const char* kRotaExam = "期中";

class CliDutySession : public ::testing::Test, public CliSession {
  protected:
    void SetUp() override {
        ExpectDone({"import", kRotaExam, WriteSmallRoster("名册.xls")},
                   "导入完毕!\n全校共有学生 11 人\n");
        ASSERT_EQ(Call({"auto", kRotaExam, "--per-room", "4"}).exitCode, 0);
    }
    // The rows saved as the workbook name among the session's files; its path.
    std::string Workbook(const char* name, const GridRows& rows) const {
        WriteGridWorkbook(files / name, rows);
        return (files / name).string();
    }
};

}  // namespace quarnel::test
