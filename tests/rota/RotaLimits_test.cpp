// SPDX-License-Identifier: GPL-3.0-or-later
// What a schedule may be: each limit refused by name and figure, and the largest schedule
// within every limit accepted.
#include "rota/RotaLimits.h"

#include <gtest/gtest.h>

#include <string>

namespace quarnel {
namespace {

// Tries the size checks at the limit constants and one step past them. A table drives the check
// that takes sessions, rooms and teachers together, while the two import checks are called
// directly with a single count. The expected texts are built with N from the same constants, so a
// changed limit moves the inputs and the wording together.
std::string N(std::size_t n) { return std::to_string(n); }

TEST(RotaLimits, EachLimitIsRefusedNamingItsFigures) {
    // The texts below spell out "×100场", so they and this value must change together. Integer
    // division plus one gives the first count whose product passes a limit: were the limit 1050,
    // 1050 / 100 + 1 = 11 and 11 × 100 = 1100.
    const std::size_t sessions = 100;
    const struct {
        std::size_t sessions, rooms, teachers;
        std::string refusal;  // its start; empty for none
    } cases[] = {
        {kMaxRotaSessions, kMaxRotaRoomSessions / kMaxRotaSessions,
         kMaxRotaTeacherSessions / kMaxRotaSessions, ""},
        {kMaxRotaSessions + 1, 1, 1,
         "考试场次有" + N(kMaxRotaSessions + 1) + "场,一次考试最多" + N(kMaxRotaSessions) +
             "场,无法安排监考!"},
        {1, 1, kMaxRotaTeachers + 1,
         "教师名单有" + N(kMaxRotaTeachers + 1) + "位教师,一次考试最多" + N(kMaxRotaTeachers) +
             "位,无法安排监考!"},
        {sessions, kMaxRotaRoomSessions / sessions + 1, 1,
         N(kMaxRotaRoomSessions / sessions + 1) +
             "个考场×100场=" + N((kMaxRotaRoomSessions / sessions + 1) * sessions) +
             "个考场场次,一次考试最多" + N(kMaxRotaRoomSessions) + "个,无法安排监考!"},
        {sessions, 1, kMaxRotaTeacherSessions / sessions + 1,
         N(kMaxRotaTeacherSessions / sessions + 1) +
             "位教师×100场=" + N((kMaxRotaTeacherSessions / sessions + 1) * sessions) +
             "人次,自动安排最多" + N(kMaxRotaTeacherSessions) + "人次(约需内存"},
    };
    for (const auto& c : cases) {
        const Outcome checked = CheckRotaProblemSize(c.sessions, c.rooms, c.teachers);
        const std::string& refusal = checked.message;
        // Compares just the start, because the last case stops in mid-sentence before the memory
        // figure. An empty start matches whatever comes back, so the next line is what shows that
        // an accepted size has no message.
        EXPECT_EQ(refusal.substr(0, c.refusal.size()), c.refusal);
        EXPECT_EQ(refusal.empty(), c.refusal.empty()) << refusal;
        EXPECT_EQ(checked.ok, c.refusal.empty()) << refusal;
    }
}

TEST(RotaLimits, ImportsAreRefusedBeyondTheirOwnLimitOnly) {
    EXPECT_TRUE(CheckTimetableSize(kMaxRotaSessions).ok);
    EXPECT_EQ(CheckTimetableSize(kMaxRotaSessions).message, "");
    EXPECT_FALSE(CheckTimetableSize(kMaxRotaSessions + 1).ok);
    EXPECT_EQ(CheckTimetableSize(kMaxRotaSessions + 1).message,
              "考试场次表有" + N(kMaxRotaSessions + 1) + "场考试,一次考试最多" +
                  N(kMaxRotaSessions) + "场,考试场次没有导入!");
    EXPECT_TRUE(CheckTeacherListSize(kMaxRotaTeachers).ok);
    EXPECT_EQ(CheckTeacherListSize(kMaxRotaTeachers).message, "");
    EXPECT_FALSE(CheckTeacherListSize(kMaxRotaTeachers + 1).ok);
    EXPECT_EQ(CheckTeacherListSize(kMaxRotaTeachers + 1).message,
              "教师名单有" + N(kMaxRotaTeachers + 1) + "位教师,一次考试最多" + N(kMaxRotaTeachers) +
                  "位,教师名单没有导入!");
}

}  // namespace
}  // namespace quarnel
