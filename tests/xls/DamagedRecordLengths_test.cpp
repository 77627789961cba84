// SPDX-License-Identifier: GPL-3.0-or-later
// A roster that LibreOffice saved as .xls, one record length changed per copy: every copy reads
// as the whole roster or is refused as damaged, never as a part of it.
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gtest/gtest.h>

#include "support/ExternalTools.h"
#include "support/TempFolder.h"
#include "xls/XlsReader.h"

namespace quarnel::test {
namespace {

namespace fs = std::filesystem;

// The Workbook stream of a compound file.
std::string WorkbookStreamOf(const std::string& file) {
    GsfInput* input = gsf_input_memory_new(reinterpret_cast<const guint8*>(file.data()),
                                           static_cast<gsf_off_t>(file.size()), FALSE);
    GsfInfile* ole = gsf_infile_msole_new(input, nullptr);
    std::string stream;
    if (ole != nullptr) {
        if (GsfInput* workbook = gsf_infile_child_by_name(ole, "Workbook")) {
            stream.resize(static_cast<std::size_t>(gsf_input_size(workbook)));
            gsf_input_read(workbook, static_cast<gsf_off_t>(stream.size()),
                           reinterpret_cast<guint8*>(stream.data()));
            g_object_unref(workbook);
        }
        g_object_unref(ole);
    }
    g_object_unref(input);
    return stream;
}

bool SameCells(const XlsReadResult& a, const XlsReadResult& b) {
    if (a.sheets.size() != b.sheets.size()) return false;
    for (std::size_t s = 0; s < a.sheets.size(); ++s) {
        const auto& x = a.sheets[s].cells;
        const auto& y = b.sheets[s].cells;
        if (x.size() != y.size()) return false;
        for (std::size_t i = 0; i < x.size(); ++i) {
            if (x[i].row != y[i].row || x[i].col != y[i].col || x[i].text != y[i].text) {
                return false;
            }
        }
    }
    return true;
}

TEST(DamagedRecordLengths, EveryCopyReadsWholeOrIsRefused) {
    const TempFolder folder;
    std::string csv = "年级,班号,姓名,座号,考号\n";
    for (int i = 0; i < 60; ++i) {
        csv += std::string(i < 30 ? "一" : "二") + "," + std::to_string(i % 3 + 1) + ",学生" +
               std::string(static_cast<std::size_t>(i % 4), 'a') + "," + std::to_string(i + 1) +
               ",2026" + std::to_string(1000 + i) + "\n";
    }
    WriteFileBytes(folder / "名册.csv", csv);
    const fs::path xls = ConvertWithLibreOffice(folder / "名册.csv", "xls:MS Excel 97",
                                                folder / "out", "CSV:44,34,76,1");
    ASSERT_FALSE(xls.empty());
    const std::string stream = WorkbookStreamOf(ReadFileBytes(xls));
    ASSERT_FALSE(stream.empty());
    const XlsReadResult whole = ReadXlsWorkbookStream(stream);
    ASSERT_EQ(whole.outcome, OpenResult::Opened);
    ASSERT_EQ(whole.sheets.at(0).cells.size(), 61u * 5);

    int copies = 0, refused = 0;
    for (std::size_t at = 0; at + 4 <= stream.size();) {
        const std::size_t length = static_cast<unsigned char>(stream[at + 2]) |
                                   (static_cast<unsigned char>(stream[at + 3]) << 8);
        for (const int change : {-2, -1, 1, 2, 8}) {
            const long changed = static_cast<long>(length) + change;
            if (changed < 0) continue;
            std::string copy = stream;
            copy[at + 2] = static_cast<char>(changed & 0xFF);
            copy[at + 3] = static_cast<char>(changed >> 8);
            const XlsReadResult read = ReadXlsWorkbookStream(copy);
            ++copies;
            if (read.outcome != OpenResult::Opened) {
                ++refused;
                continue;
            }
            ASSERT_TRUE(SameCells(read, whole))
                << "record at " << at << " of length " << length << " changed by " << change;
        }
        at += 4 + length;
    }
    EXPECT_GT(copies, 500);
    EXPECT_GT(refused, copies / 2);
}

}  // namespace
}  // namespace quarnel::test
