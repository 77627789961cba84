// SPDX-License-Identifier: GPL-3.0-or-later
// A student added after the numbers were made gets his number by the exam's own pattern and year,
// kept in its settings by the last `numbers`: at once where the pattern numbers by class, from
// the next `numbers` (which takes the stored pattern) once he has a seat where it numbers by seat.
#include <gtest/gtest.h>

#include "cli/CliSession.h"
#include "support/ExamFixture.h"

namespace quarnel::test {
namespace {

const char* const kExam = "期中";
constexpr const char* kByClass = "{年2}{年级1}{班级2}{班级座号}";

class CliLateStudentNumber : public ::testing::Test, public CliSession {
  protected:
    void SetUp() override { ImportAndPlaceSmallRoster(kExam); }
    void MakeNumbers(const std::string& pattern) const {
        ExpectDone({"numbers", kExam, "--pattern", pattern, "--replace"}, "生成考号11个\n");
    }
    std::string LastNumber() const {
        return ReadRoster(programFolder.path(), kExam).back().examNumber;
    }
};

TEST_F(CliLateStudentNumber, ByClassHeGetsHisNumberWhenAddedInTheStoredYear) {
    MakeNumbers(kByClass);  // this year, 26
    EXPECT_EQ(Setting(kExam, "生成考号", "考号格式"), kByClass);
    EXPECT_EQ(Setting(kExam, "生成考号", "年份"), "26");
    ExpectDone({"student", kExam, "add", "一(1)班", "刘九"},
               "已添加学生刘九,为一(1)班第7人,考号2610107\n");
    EXPECT_EQ(LastNumber(), "2610107");
    // Next year the exam's numbers still carry its own year.
    const SeparateOutputs nextYear =
        RunCommandApart({QUARNEL_CLI, "--folder", programFolder.path().string(), "--today",
                         "2027-01-05", "student", kExam, "add", "一(2)班", "周十"});
    EXPECT_EQ(nextYear.exitCode, 0) << nextYear.err;
    EXPECT_EQ(nextYear.out, "已添加学生周十,为一(2)班第4人,考号2610204\n");
    // A number he is given is his; without a stored pattern nothing is made.
    ExpectDone({"student", kExam, "add", "二(1)班", "吴十一", "--exam-number", "777"},
               "已添加学生吴十一,为二(1)班第3人\n");
    EXPECT_EQ(LastNumber(), "777");
}

TEST_F(CliLateStudentNumber, BySeatTheNextNumbersUsesTheStoredPattern) {
    MakeNumbers("8{考场2}{座号2}");
    ExpectDone({"student", kExam, "add", "一(1)班", "刘九"},
               "已添加学生刘九,为一(1)班第7人,考号待编排考场后再生成考号\n");
    EXPECT_EQ(LastNumber(), "");
    // 自动编排 seats him at 第1考场's free desk 7.
    ExpectDone({"auto", kExam, "--per-room", "8"},
               "第1考场(已有考场): 一(1)班 7-7, 共1人\n"
               "共使用考场1个,安排学生1人,空余座位1个,考场数为2\n");
    // No --pattern: the stored one, not the default {年2}{考场2}{座号2}.
    ExpectDone({"numbers", kExam}, "生成考号1个,保留原有考号11个\n");
    EXPECT_EQ(LastNumber(), "80107");
}

TEST_F(CliLateStudentNumber, AStoredPatternsNumberThatIsTakenIsRefused) {
    MakeNumbers(kByClass);
    ExpectDone({"student", kExam, "edit", "一(2)班", "1", "--exam-number", "2610107"},
               "已修改一(2)班第1人周甲\n");
    const std::vector<Student> before = ReadRoster(programFolder.path(), kExam);
    ExpectRefused({"student", kExam, "add", "一(1)班", "刘九"},
                  "考号2610107已是一(2)班 周甲的考号,请换一个考号!");
    EXPECT_EQ(ReadRoster(programFolder.path(), kExam).size(), before.size());
}

TEST(ExamWithoutNumbers, ALateStudentGetsNoNumberAndTheSettingsStayAsTheyWere) {
    CliSession session;
    session.ImportAndPlaceSmallRoster(kExam);
    session.ExpectDone({"student", kExam, "add", "一(1)班", "刘九"},
                       "已添加学生刘九,为一(1)班第7人\n");
    EXPECT_EQ(ReadRoster(session.programFolder.path(), kExam).back().examNumber, "");
    EXPECT_EQ(session.Setting(kExam, "生成考号", "考号格式"), "");
}

}  // namespace
}  // namespace quarnel::test
