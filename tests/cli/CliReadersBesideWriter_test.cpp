// SPDX-License-Identifier: GPL-3.0-or-later
// Reading commands run beside a writing command: every run answers with a state some commit left
// (the place locked or unlocked), never that the roster is damaged or missing.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <thread>

#include "cli/CliDutySession.h"

namespace quarnel::test {
namespace {

const char* const kExam = kRotaExam;

const GridRows kTimetable = {{"场次", "日期", "开始", "结束", "一", "二"},
                             {"1", "2027-01-12", "8:00", "9:30", "语文", "数学"}};
const GridRows kTeachers = {{"姓名", "学科", "任教班级", "监考上限"},
                            {"王老师", "数学", "", ""},
                            {"李老师", "", "", ""},
                            {"钱老师", "", "", ""},
                            {"孙老师", "", "", ""}};

class CliReadersBesideWriter : public CliDutySession {};

TEST_F(CliReadersBesideWriter, EveryReaderAnswersWithACommittedState) {
    // Timetable, teachers and the automatic plan go in first, so the place "1", "1" has been
    // through planning before it is locked and before any answer is collected.
    ExpectDone({"sessions", kExam, Workbook("场次.xls", kTimetable)}, "已导入考试场次1场\n");
    ExpectDone({"teachers", kExam, Workbook("教师.xls", kTeachers)}, "已导入教师4人\n");
    ASSERT_EQ(Call({"duty-auto", kExam, "--per-room", "1"}).exitCode, 0);
    const std::vector<std::vector<std::string>> readers = {
        {"status", kExam}, {"check", kExam}, {"duty-status", kExam}, {"exams"}};
    // What each reader answers (exit status, output, errors) in either state the writer leaves.
    const auto answerOf = [](const SeparateOutputs& run) {
        return std::to_string(run.exitCode) + "\n" + run.out + "\n" + run.err;
    };
    // answers[r] belongs to readers[r]. A set folds equal answers together, so a reader that shows
    // no difference between locked and unlocked keeps one entry.
    std::vector<std::set<std::string>> answers(readers.size());
    // With no writer beside them, the readers give their reference answers here. The loop ends
    // unlocked, so the writer below can begin with duty-lock.
    for (const char* step : {"duty-lock", "duty-unlock"}) {
        ASSERT_EQ(Call({step, kExam, "1", "1"}).exitCode, 0);
        for (std::size_t r = 0; r < readers.size(); ++r) {
            answers[r].insert(answerOf(Call(readers[r])));
        }
    }
    // Index 2 is duty-status in readers. If both states read alike there, the comparison below
    // could not tell them apart.
    ASSERT_EQ(answers[2].size(), 2u) << "duty-status shows the lock";
    for (const auto& alone : answers) {
        ASSERT_EQ(alone.begin()->find("损坏"), std::string::npos) << *alone.begin();
    }

    std::atomic<bool> writing = true;
    std::atomic<int> writes = 0;
    // The thread uses locals by reference, so it must be joined before the test returns. It checks
    // with EXPECT, since a failed ASSERT would only leave the lambda.
    std::thread writer([&] {
        for (int n = 0; writing; ++n) {
            const SeparateOutputs run =
                Call({n % 2 == 0 ? "duty-lock" : "duty-unlock", kExam, "1", "1"});
            EXPECT_EQ(run.exitCode, 0) << run.err;
            ++writes;
        }
    });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    int runs = 0;
    std::vector<std::string> failures;
    while (std::chrono::steady_clock::now() < end) {
        for (std::size_t r = 0; r < readers.size(); ++r, ++runs) {
            const SeparateOutputs run = Call(readers[r]);
            if (!answers[r].contains(answerOf(run))) {
                failures.push_back(Shown(readers[r]) + " -> " + answerOf(run));
            }
        }
    }
    // Cleared before join, which would otherwise wait for ever on the writer's loop.
    writing = false;
    writer.join();
    EXPECT_GT(writes.load(), 4);
    // Each pass runs all four readers, so runs is a multiple of 4 and more than 8 means at least
    // three full passes.
    EXPECT_GT(runs, 8);
    EXPECT_EQ(failures, std::vector<std::string>()) << failures.size() << " of " << runs;
}

}  // namespace
}  // namespace quarnel::test
