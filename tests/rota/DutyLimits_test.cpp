// What a schedule may be: each limit refused by name and figure, and the largest schedule
// within every limit accepted.
#include "rota/DutyLimits.h"

#include <gtest/gtest.h>

#include <string>

namespace quarnel {
namespace {

std::string N(std::size_t n) { return std::to_string(n); }

TEST(DutyLimits, EachLimitIsRefusedNamingItsFigures) {
    // A round number of sessions that stays fixed while rooms or teachers grow, so that the
    // product crosses the limit and not the number of sessions.
    const std::size_t sessions = 100;
    // The first case takes the most sessions and divides the other limits by them. Integer
    // division rounds down, so the products stay within the limits. In the last two cases one more
    // than the quotient by 100, times 100, is above the limit whatever its value, so the cases
    // hold when a limit changes.
    const struct {
        std::size_t sessions, rooms, teachers;
        std::string refusal;  // its start; empty for none
    } cases[] = {
        {kMaxDutySessions, kMaxDutyRoomSessions / kMaxDutySessions,
         kMaxDutyTeacherSessions / kMaxDutySessions, ""},
        {kMaxDutySessions + 1, 1, 1,
         "考试场次有" + N(kMaxDutySessions + 1) + "场,一次考试最多" + N(kMaxDutySessions) +
             "场,无法安排监考!"},
        {1, 1, kMaxDutyTeachers + 1,
         "教师名单有" + N(kMaxDutyTeachers + 1) + "位教师,一次考试最多" + N(kMaxDutyTeachers) +
             "位,无法安排监考!"},
        {sessions, kMaxDutyRoomSessions / sessions + 1, 1,
         N(kMaxDutyRoomSessions / sessions + 1) +
             "个考场×100场=" + N((kMaxDutyRoomSessions / sessions + 1) * sessions) +
             "个考场场次,一次考试最多" + N(kMaxDutyRoomSessions) + "个,无法安排监考!"},
        {sessions, 1, kMaxDutyTeacherSessions / sessions + 1,
         N(kMaxDutyTeacherSessions / sessions + 1) +
             "位教师×100场=" + N((kMaxDutyTeacherSessions / sessions + 1) * sessions) +
             "人次,自动安排最多" + N(kMaxDutyTeacherSessions) + "人次(约需内存"},
    };
    for (const auto& c : cases) {
        const std::string refusal = DutyProblemSizeRefusal(c.sessions, c.rooms, c.teachers);
        // Only the start is compared, because the last message goes on with a figure for memory
        // that is not repeated here.
        EXPECT_EQ(refusal.substr(0, c.refusal.size()), c.refusal);
        // An empty expected start would match any refusal, so the accepted case needs this check
        // of its own.
        EXPECT_EQ(refusal.empty(), c.refusal.empty()) << refusal;
    }
}

// An import knows one count only, so its check can't judge the products. Exactly the limit passes,
// and one more is refused with both figures.
TEST(DutyLimits, ImportsAreRefusedBeyondTheirOwnLimitOnly) {
    EXPECT_EQ(TimetableSizeRefusal(kMaxDutySessions), "");
    EXPECT_EQ(TimetableSizeRefusal(kMaxDutySessions + 1),
              "考试场次表有" + N(kMaxDutySessions + 1) + "场考试,一次考试最多" +
                  N(kMaxDutySessions) + "场,考试场次没有导入!");
    EXPECT_EQ(TeacherListSizeRefusal(kMaxDutyTeachers), "");
    EXPECT_EQ(TeacherListSizeRefusal(kMaxDutyTeachers + 1),
              "教师名单有" + N(kMaxDutyTeachers + 1) + "位教师,一次考试最多" + N(kMaxDutyTeachers) +
                  "位,教师名单没有导入!");
}

}  // namespace
}  // namespace quarnel
