/*
 * Checks the size of a timetable, a teacher list or a whole planning problem against fixed limits.
 * Each check returns the message for the operator, or an empty string when the size fits; a size
 * equal to its limit is accepted.
 */
#include "rota/DutyLimits.h"

namespace quarnel {
namespace {

// What planning takes for each teacher in each session (measured: 2.3 KB with 400 rooms; the
// network's arcs into the rooms grow with their logarithm), in bytes.
constexpr std::size_t kBytesPerTeacherSession = 3000;

std::string Count(std::size_t n) { return std::to_string(n); }

}  // namespace

std::string TimetableSizeRefusal(std::size_t sessions) {
    if (sessions <= kMaxDutySessions) return {};
    return "考试场次表有" + Count(sessions) + "场考试,一次考试最多" + Count(kMaxDutySessions) +
           "场,考试场次没有导入!";
}

std::string TeacherListSizeRefusal(std::size_t teachers) {
    if (teachers <= kMaxDutyTeachers) return {};
    return "教师名单有" + Count(teachers) + "位教师,一次考试最多" + Count(kMaxDutyTeachers) +
           "位,教师名单没有导入!";
}

// Sessions and teachers are checked singly before the products, so the message names the one list
// that is too long, and the last product has two bounded factors.
std::string DutyProblemSizeRefusal(std::size_t sessions, std::size_t rooms, std::size_t teachers) {
    if (sessions > kMaxDutySessions) {
        return "考试场次有" + Count(sessions) + "场,一次考试最多" + Count(kMaxDutySessions) +
               "场,无法安排监考!";
    }
    if (teachers > kMaxDutyTeachers) {
        return "教师名单有" + Count(teachers) + "位教师,一次考试最多" + Count(kMaxDutyTeachers) +
               "位,无法安排监考!";
    }
    if (rooms * sessions > kMaxDutyRoomSessions) {
        return Count(rooms) + "个考场×" + Count(sessions) + "场=" + Count(rooms * sessions) +
               "个考场场次,一次考试最多" + Count(kMaxDutyRoomSessions) + "个,无法安排监考!";
    }
    if (teachers * sessions > kMaxDutyTeacherSessions) {
        return Count(teachers) + "位教师×" + Count(sessions) + "场=" + Count(teachers * sessions) +
               "人次,自动安排最多" + Count(kMaxDutyTeacherSessions) + "人次(约需内存" +
               Count(kMaxDutyTeacherSessions * kBytesPerTeacherSession >> 20) +
               " MB),无法安排监考!请减少教师名单中的教师或考试场次.";
    }
    return {};
}

}  // namespace quarnel
