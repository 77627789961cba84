// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A program folder worked on through quarnel-cli, and a small roster to import into it:
// 一(1)班 of six, 一(2)班 of three and 二(1)班 of two, interleaved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exam/ExamWorkspace.h"
#include "support/CliRun.h"
#include "support/SheetRows.h"
#include "support/TempFolder.h"

namespace quarnel::test {

inline const std::vector<SheetRow> kSmallRoster = {
    {"年级", "班号", "姓名", "座号", "考号"}, {"一", "1", "张三", "1", "2024101"},
    {"一", "2", "周甲", "1", "2024201"},      {"一", "1", "李四", "2", "2024102"},
    {"二", "1", "冯丁", "1", "2024301"},      {"一", "1", "王五", "3", "2024103"},
    {"一", "2", "吴乙", "2", "2024202"},      {"一", "1", "赵六", "4", "2024104"},
    {"二", "1", "陈戊", "2", "2024302"},      {"一", "1", "钱七", "5", "2024105"},
    {"一", "2", "郑丙", "3", "2024203"},      {"一", "1", "孙八", "6", "2024106"},
};

inline std::string Shown(const std::vector<std::string>& arguments) {
    std::string shown = "quarnel-cli";
    for (const std::string& argument : arguments) shown += " '" + argument + "'";
    return shown;
}

struct CliSession {
    SeparateOutputs Call(const std::vector<std::string>& arguments) const {
        return RunCli(programFolder.path(), arguments);
    }
    void Expect(const std::vector<std::string>& arguments, int exitCode, const std::string& out,
                const std::string& err) const {
        const SeparateOutputs run = Call(arguments);
        EXPECT_EQ(run.exitCode, exitCode) << Shown(arguments);
        EXPECT_EQ(run.out, out) << Shown(arguments);
        EXPECT_EQ(run.err, err) << Shown(arguments);
    }
    // Done: exit status 0, the window's message (if any) on standard output, nothing on error.
    void ExpectDone(const std::vector<std::string>& arguments, const std::string& out = {}) const {
        Expect(arguments, 0, out, {});
    }
    // Refused: exit status 1, the message on standard error, nothing on standard output.
    void ExpectRefused(const std::vector<std::string>& arguments,
                       const std::string& message) const {
        Expect(arguments, 1, {}, message + "\n");
    }
    std::string Setting(std::string_view exam, std::string_view section,
                        std::string_view key) const {
        return ExamWorkspace::ReadSetting(programFolder.path(), exam, section, key);
    }
    // The small roster imported into exam and placed whole in two rooms: 一(1)班 in 第1考场,
    // 一(2)班 and 二(1)班 in 第2考场.
    void ImportAndPlaceSmallRoster(const std::string& exam) const {
        ExpectDone({"import", exam, WriteSmallRoster("名册.xls")},
                   "导入完毕!\n全校共有学生 11 人\n");
        ExpectDone({"rooms", exam, "2"});
        ExpectDone({"assign", exam, "1", "一(1)班", "1", "6"});
        ExpectDone({"assign", exam, "2", "一(2)班", "1", "3"});
        ExpectDone({"assign", exam, "2", "二(1)班", "1", "2"});
    }
    // The small roster, written into a file by our own workbook writer.
    std::string WriteSmallRoster(std::string_view name) const {
        const std::filesystem::path file = files / name;
        WriteSheetRows(file, 1, kSmallRoster);
        return file.string();
    }

    TempFolder programFolder;
    TempFolder files;
};

}  // namespace quarnel::test
