// SPDX-License-Identifier: GPL-3.0-or-later
// An exam whose roster an older version or another program wrote (the table alone, no class
// index): every reading command answers exactly as on the same exam with the index and writes
// no byte; the next writing command adds the index with its own write.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "cli/CliSession.h"
#include "store/RosterStore.h"
#include "support/ExamFixture.h"
#include "support/ExternalTools.h"
#include "support/PlainRoster.h"

namespace quarnel::test {
namespace {

constexpr const char* kExam = "期末";

bool HasClassIndex(const std::filesystem::path& programFolder) {
    RosterStore store;
    return store.Connect(ExamWorkspace::RosterDatabase(programFolder, kExam)) &&
           store.HasClassIndex();
}

// Every record of the exam's roster as one line, in store order.
std::vector<std::string> RosterLines(const std::filesystem::path& programFolder) {
    std::vector<std::string> lines;
    for (const Student& s : ReadRoster(programFolder, kExam)) {
        lines.push_back(std::to_string(s.grade) + "|" + std::to_string(s.classNumber) + "|" +
                        s.name + "|" + s.examNumber + "|" + s.seat + "|" + s.room + "|" + s.status);
    }
    return lines;
}

class CliPlainRoster : public ::testing::Test {
  protected:
    // Three classes interleaved record by record, one of them split over both rooms; the same
    // exam in a second folder with its roster rewritten as another program writes it.
    void SetUp() override {
        std::vector<Student> a = MakeClass(1, 1, 9), b = MakeClass(1, 2, 5), c = MakeClass(2, 1, 4);
        for (std::size_t i = 0; i < a.size(); ++i) a[i].room = i < 5 ? "第1考场" : "第2考场";
        for (Student& s : b) s.room = "第1考场";
        for (Student& s : c) s.room = "第2考场";
        SeedExam(indexed.path(), kExam, Interleaved({a, b, c}));
        PlanRooms(indexed.path(), kExam,
                  {{"一(1)班,一(2)班,", "张老师,李老师,", "一号楼201"},
                   {"一(1)班,二(1)班,", "王老师,", "一号楼202"}},
                  "一(1)班,一(2)班,二(1)班,");
        std::filesystem::copy(indexed.path(), plain.path(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        RewriteAsPlainRoster(ExamWorkspace::RosterDatabase(plain.path(), kExam));
        ASSERT_TRUE(HasClassIndex(indexed.path()));
        ASSERT_FALSE(HasClassIndex(plain.path()));
    }

    // The command run on both exams, its output file named `output` in a folder of each: the
    // same exit status and messages.
    void ExpectSameAnswer(std::vector<std::string> arguments, const std::string& output) {
        SeparateOutputs answers[2];
        for (int i = 0; i < 2; ++i) {
            std::vector<std::string> call = arguments;
            if (!output.empty()) call.push_back((outputs[i].path() / output).string());
            answers[i] = RunCli(i == 0 ? indexed.path() : plain.path(), call);
        }
        EXPECT_EQ(answers[0].exitCode, 0) << Shown(arguments) << answers[0].err;
        EXPECT_EQ(answers[1].exitCode, answers[0].exitCode) << Shown(arguments);
        EXPECT_EQ(answers[1].out, answers[0].out) << Shown(arguments);
        EXPECT_EQ(answers[1].err, answers[0].err) << Shown(arguments);
    }
    std::string Written(int i, const std::string& output) const {
        return ReadFileBytes(outputs[i].path() / output);
    }

    TempFolder indexed, plain;
    TempFolder outputs[2];
};

TEST_F(CliPlainRoster, ReadersAnswerAsWithTheIndexAndWriteNoByte) {
    const auto before = SnapshotTree(plain.path());
    ExpectSameAnswer({"status", kExam}, {});
    ExpectSameAnswer({"check", kExam}, {});
    ExpectSameAnswer({"labels", kExam, "--yes"}, "labels.xls");
    ExpectSameAnswer({"export", kExam}, "export.xls");
    ExpectSameAnswer({"pack", kExam, "--yes"}, "pack.pdf");
    ExpectSameAnswer({"pack", kExam, "--forms", "桌贴", "--yes"}, "desks.pdf");
    EXPECT_TRUE(SnapshotTree(plain.path()) == before);
    EXPECT_FALSE(HasClassIndex(plain.path()));

    EXPECT_EQ(Written(1, "labels.xls"), Written(0, "labels.xls"));
    EXPECT_EQ(Written(1, "export.xls"), Written(0, "export.xls"));
    for (const char* pdf : {"pack.pdf", "desks.pdf"}) {
        const std::string text = PdfText(outputs[0].path() / pdf);
        EXPECT_NE(text.find("学生9"), std::string::npos) << pdf;  // 一(1)班's last, in 第2考场
        EXPECT_EQ(PdfText(outputs[1].path() / pdf), text) << pdf;
    }
}

// A refused writer changes no byte; the next one that writes adds the index with its write, and
// the exam then reads as the indexed one given the same change.
TEST_F(CliPlainRoster, TheNextWriterAddsTheIndexWithItsWrite) {
    const auto before = SnapshotTree(plain.path());
    const SeparateOutputs refused =
        RunCli(plain.path(), {"student", kExam, "withdraw", "一(1)班", "10"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, "一(1)班只有9名学生,没有第10人!\n");
    EXPECT_TRUE(SnapshotTree(plain.path()) == before);

    for (const TempFolder* folder : {&indexed, &plain}) {
        const SeparateOutputs done =
            RunCli(folder->path(), {"student", kExam, "withdraw", "一(1)班", "7"});
        EXPECT_EQ(done.exitCode, 0) << done.err;
    }
    EXPECT_TRUE(HasClassIndex(plain.path()));
    EXPECT_EQ(RosterLines(plain.path()), RosterLines(indexed.path()));
    const std::vector<std::string> lines = RosterLines(plain.path());
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "1|1|学生7|101007|7|第2考场|退出"), 1);
    ExpectSameAnswer({"export", kExam}, "export.xls");
    EXPECT_EQ(Written(1, "export.xls"), Written(0, "export.xls"));
}

}  // namespace
}  // namespace quarnel::test
