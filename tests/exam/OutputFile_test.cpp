// SPDX-License-Identifier: GPL-3.0-or-later
// The name an output is saved under, from the name the operator chose: the kind's extension
// kept in any case, added to a name without it, another document kind's refused.
#include "exam/OutputFile.h"

#include <gtest/gtest.h>

#include "exam/Exam.h"
#include "support/TempFolder.h"

namespace quarnel::test {
namespace {

namespace fs = std::filesystem;

TEST(OutputFile, ChosenNamesAreCompletedOrRefused) {
    TempFolder folder;
    const Exam exam(folder.path(), "期中");
    const struct {
        const char* chosen;
        const char* file;  // nullptr: refused
        bool extensionAdded;
    } cases[] = {
        {"标签.xls", "标签.xls", false},
        {"标签.XLS", "标签.XLS", false},
        {"标签", "标签.xls", true},
        {"2024.期中", "2024.期中.xls", true},  // a dot in the name is no extension
        {"标签.xlsx", nullptr, false},
        {"标签.ODS", nullptr, false},
        {"标签.pdf", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        const OutputFile checked = CheckOutputFile(exam, folder / c.chosen, kLabelWorkbookFile);
        EXPECT_EQ(checked.outcome.ok, c.file != nullptr);
        if (c.file == nullptr) {
            EXPECT_EQ(checked.outcome.message, std::string("不能保存为") + c.chosen +
                                                   ",导出的文件扩展名应为.xls,请重新输入文件名!");
            continue;
        }
        EXPECT_EQ(checked.file, folder / c.file);
        EXPECT_EQ(checked.extensionAdded, c.extensionAdded);
    }
    // A folder is written to as it is, and fails there with its own message.
    const OutputFile intoFolder = CheckOutputFile(exam, folder.path(), kRosterExportFile);
    EXPECT_TRUE(intoFolder.outcome.ok);
    EXPECT_EQ(intoFolder.file, folder.path());
}

TEST(OutputFile, ProposedNamesCarryTheExamsName) {
    TempFolder folder;
    EXPECT_EQ(ProposedOutputName(Exam(folder.path(), "期中"), kLabelWorkbookFile), "期中_标签.xls");
    EXPECT_EQ(ProposedOutputName(Exam(folder.path(), "期中"), kRosterExportFile),
              "期中_名册导出.xls");
    EXPECT_EQ(ProposedOutputName(Exam(folder.path(), ""), kLabelWorkbookFile), "标签.xls");
    EXPECT_EQ(ProposedOutputName(Exam(folder.path(), "a/b"), kLabelWorkbookFile), "标签.xls");
}

}  // namespace
}  // namespace quarnel::test
