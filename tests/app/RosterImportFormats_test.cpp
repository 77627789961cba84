// SPDX-License-Identifier: GPL-3.0-or-later
// The 按钮1 import of one roster as real writers save it (.xlsx by openpyxl, .ods and .xls by
// LibreOffice), through the real main window: every format gives the same records.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "support/ExamFixture.h"
#include "support/ExternalTools.h"
#include "support/TempFolder.h"
#include "support/TestWindow.h"

namespace quarnel::test {
namespace {

namespace fs = std::filesystem;

using Record = std::tuple<std::int64_t, std::int64_t, std::string, std::string, std::string>;

std::vector<Record> Imported(const fs::path& file) {
    TestWindow t;
    t.Start();
    t.TypeExamName("期末");
    t.desktop.fileAnswers.push_back(QString::fromStdString(file.string()));
    t.Click(t->按钮1);
    EXPECT_EQ(t.desktop.messages, QStringList({"导入完毕!"})) << file;
    EXPECT_EQ(t->标签16->text(), "全校共有学生 150 人");
    std::vector<Record> records;
    for (const Student& s : ReadRoster(t.programFolder(), "期末")) {
        records.emplace_back(s.grade, s.classNumber, s.name, s.seat, s.examNumber);
    }
    return records;
}

class RosterImportFormats : public ::testing::TestWithParam<const char*> {};

TEST_P(RosterImportFormats, GiveTheRecordsOfTheXlsxWrittenByOpenpyxl) {
    const TempFolder folder;
    const CommandResult made = RunTool("roster_writers.py", {folder.path().string()});
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const fs::path openpyxl = folder / "openpyxl.xlsx";
    const std::vector<Record> expected = Imported(openpyxl);
    ASSERT_EQ(expected.size(), 150u);
    EXPECT_EQ(expected[0], Record(1, 1, "张伟", "1", "00101001"));  // "张 伟" in the sheet
    EXPECT_EQ(expected[149], Record(3, 2, "陈强", "25", "00101150"));

    fs::create_directory(folder / "out");
    const fs::path converted = ConvertWithLibreOffice(openpyxl, GetParam(), folder / "out");
    ASSERT_FALSE(converted.empty());
    EXPECT_EQ(Imported(converted), expected);
}

INSTANTIATE_TEST_SUITE_P(LibreOffice, RosterImportFormats, ::testing::Values("ods", "xls"));

}  // namespace
}  // namespace quarnel::test
