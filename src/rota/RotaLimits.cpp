// SPDX-License-Identifier: GPL-3.0-or-later
#include "rota/RotaLimits.h"

namespace quarnel {
namespace {

// What planning takes for each teacher in each session (measured: 2.3 KB with 400 rooms; the
// network's arcs into the rooms grow with their logarithm), in bytes.
constexpr std::size_t kBytesPerTeacherSession = 3000;

std::string Count(std::size_t n) { return std::to_string(n); }

}  // namespace

// The limit itself is allowed: 200 sessions pass and 201 are refused.
Outcome CheckTimetableSize(std::size_t sessions) {
    if (sessions <= kMaxRotaSessions) return Outcome::Done();
    return Outcome::Refused("考试场次表有" + Count(sessions) + "场考试,一次考试最多" +
                            Count(kMaxRotaSessions) + "场,考试场次没有导入!");
}

Outcome CheckTeacherListSize(std::size_t teachers) {
    if (teachers <= kMaxRotaTeachers) return Outcome::Done();
    return Outcome::Refused("教师名单有" + Count(teachers) + "位教师,一次考试最多" +
                            Count(kMaxRotaTeachers) + "位,教师名单没有导入!");
}

// The limits on single counts come before those on products, so the operator hears of the plainest
// excess first, and teachers * sessions is at most 20000 × 200 when it is reached.
Outcome CheckRotaProblemSize(std::size_t sessions, std::size_t rooms, std::size_t teachers) {
    if (sessions > kMaxRotaSessions) {
        return Outcome::Refused("考试场次有" + Count(sessions) + "场,一次考试最多" +
                                Count(kMaxRotaSessions) + "场,无法安排监考!");
    }
    if (teachers > kMaxRotaTeachers) {
        return Outcome::Refused("教师名单有" + Count(teachers) + "位教师,一次考试最多" +
                                Count(kMaxRotaTeachers) + "位,无法安排监考!");
    }
    // Rooms have no limit of their own, only this product: with 200 sessions, 1000 rooms pass and
    // 1001 make 200200 and are refused.
    if (rooms * sessions > kMaxRotaRoomSessions) {
        return Outcome::Refused(Count(rooms) + "个考场×" + Count(sessions) +
                                "场=" + Count(rooms * sessions) + "个考场场次,一次考试最多" +
                                Count(kMaxRotaRoomSessions) + "个,无法安排监考!");
    }
    // Tighter than the two single limits together: 20000 teachers pass with 25 sessions, exactly
    // 500000, but not with 26.
    if (teachers * sessions > kMaxRotaTeacherSessions) {
        // The memory shown comes from the limit, not from this exam: 500000 × 3000 bytes, shifted
        // right by 20 bits, gives 1430 MB.
        return Outcome::Refused(Count(teachers) + "位教师×" + Count(sessions) +
                                "场=" + Count(teachers * sessions) + "人次,自动安排最多" +
                                Count(kMaxRotaTeacherSessions) + "人次(约需内存" +
                                Count(kMaxRotaTeacherSessions * kBytesPerTeacherSession >> 20) +
                                " MB),无法安排监考!请减少教师名单中的教师或考试场次.");
    }
    return Outcome::Done();
}

}  // namespace quarnel
