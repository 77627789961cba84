// SPDX-License-Identifier: GPL-3.0-or-later
#include "xls/CsvReader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempFolder.h"
#include "xls/WorkbookFile.h"

namespace quarnel {
namespace {

// "r,c=text" per cell, in the reader's order.
std::vector<std::string> Cells(const XlsReadResult& read) {
    std::vector<std::string> cells;
    if (read.sheets.size() != 1) return {"sheets: " + std::to_string(read.sheets.size())};
    for (const XlsCellValue& cell : read.sheets[0].cells) {
        cells.push_back(std::to_string(cell.row) + "," + std::to_string(cell.col) + "=" +
                        cell.text);
    }
    return cells;
}

TEST(CsvReader, EncodingsAndSeparators) {
    const std::vector<std::string> expected = {"0,0=姓名", "0,1=班级", "1,0=张三", "1,1=高一(3)班"};
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"UTF-8", "姓名,班级\n张三,高一(3)班\n"},
        {"UTF-8 with its mark", "\xEF\xBB\xBF姓名,班级\r\n张三,高一(3)班\r\n"},
        {"GBK", "\xD0\xD5\xC3\xFB,\xB0\xE0\xBC\xB6\n\xD5\xC5\xC8\xFD,\xB8\xDF\xD2\xBB(3)\xB0\xE0"},
        {"tabs", "姓名\t班级\n张三\t高一(3)班"},
        {"UTF-16LE with its mark",
         std::string("\xFF\xFE\xD3\x59\x0D\x54\x09\x00\xED\x73\xA7\x7E\x0A\x00\x20\x5F\x09\x4E"
                     "\x09\x00\xD8\x9A\x00\x4E\x28\x00\x33\x00\x29\x00\xED\x73",
                     32)},
    };
    for (const auto& c : cases) {
        const XlsReadResult read = ReadCsvBytes(c.bytes, "名单");
        EXPECT_EQ(read.outcome, OpenResult::Opened) << c.what;
        EXPECT_EQ(Cells(read), expected) << c.what;
        if (!read.sheets.empty()) {
            EXPECT_EQ(read.sheets[0].name, "名单");
        }
    }
}

TEST(CsvReader, QuotedFields) {
    const XlsReadResult read =
        ReadCsvBytes("\"姓名\",\"备注\"\n\"张,三\",\"他说\"\"好\"\"\n下一行\"\n,\n\t李四,x", "S");
    EXPECT_EQ(Cells(read),
              (std::vector<std::string>{"0,0=姓名", "0,1=备注", "1,0=张,三",
                                        "1,1=他说\"好\"\n下一行", "3,0=\t李四", "3,1=x"}));
}

TEST(CsvReader, NoTextIsNoWorkbook) {
    EXPECT_EQ(ReadCsvBytes(std::string("a\0b", 3), "S").outcome, OpenResult::NotAWorkbook);
    EXPECT_EQ(ReadCsvBytes("\xFF\xFF\xFF", "S").outcome, OpenResult::NotAWorkbook);
    EXPECT_EQ(ReadCsvBytes("", "S").outcome, OpenResult::Opened);
}

TEST(CsvReader, TheRosterFileIsTextOnlyByItsName) {
    test::TempFolder dir;
    const std::string text = "姓名,班级\n张三,3\n";
    for (const char* name : {"名单.csv", "名单.TXT", "名单.xls"}) {
        std::ofstream(dir.path() / name, std::ios::binary) << text;
    }
    const XlsReadResult csv = ReadRosterFile(dir.path() / "名单.csv");
    EXPECT_EQ(csv.outcome, OpenResult::Opened);
    ASSERT_EQ(csv.sheets.size(), 1u);
    EXPECT_EQ(csv.sheets[0].name, "名单");
    EXPECT_EQ(ReadRosterFile(dir.path() / "名单.TXT").outcome, OpenResult::Opened);
    EXPECT_EQ(ReadRosterFile(dir.path() / "名单.xls").outcome, OpenResult::NotAWorkbook);
    EXPECT_EQ(ReadRosterFile(dir.path()).outcome, OpenResult::NotAFile);
}

}  // namespace
}  // namespace quarnel
