// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules of who may invigilate a room in a session that do not depend on the rest of the
// schedule: 不监考场次, 本班回避 and 本学科回避 (with 不监考科目, which holds whatever the choice),
// worked out once for a timetable, teacher list and rooms so that the automatic assignment can ask
// millions of times. Sessions, teachers and rooms are named by their index in the lists given.
#include <cstddef>
#include <string>
#include <vector>

#include "rota/RotaExamView.h"
#include "store/RotaRecords.h"

namespace quarnel {

// The rules a teacher would break, as bits.
enum RotaRuleBreak : unsigned {
    kBreaksExcludedSession = 1,  // 不监考场次
    kBreaksOwnClass = 2,         // 本班
    kBreaksOwnSubject = 4,       // 本学科 (or 不监考科目)
};

class RotaRules {
  public:
    RotaRules(const std::vector<TimetableSession>& sessions, const std::vector<Teacher>& teachers,
              const std::vector<RotaRoom>& rooms, const RotaOptions& options);

    // Whether the room's students sit anything in the session.
    bool Sits(std::size_t session, std::size_t room) const {
        return !roomSubjects_[session * roomCount_ + room].empty();
    }
    // The RotaRuleBreak bits of the teacher in the room in the session; 0 when it may be taken.
    unsigned Breaks(std::size_t teacher, std::size_t session, std::size_t room) const;

    // The reasons the bits stand for, in the order 不监考场次, 本班, 本学科.
    static std::vector<std::string> ReasonTexts(unsigned breaks);

  private:
    std::size_t sessionCount_, roomCount_, subjectCount_ = 0;
    std::vector<std::vector<int>> roomSubjects_;  // [session][room]: subject ids sat
    std::vector<bool> excludedSession_;           // [teacher][session]
    std::vector<bool> ownClass_;                  // [teacher][room], when the class rule holds
    std::vector<bool> blockedSubject_;            // [teacher][subject id]
};

// The subjects the room's students sit in the session, in the room's grade order, each once;
// empty when the room sits nothing then.
std::vector<std::string> RoomSubjects(const RotaRoom& room, const TimetableSession& session);

// The subjects sat in the session, in grade order, each once (历史, or 语文、数学).
std::string SessionSubjects(const TimetableSession& session);

// 08:00-09:30
std::string SessionTimes(const TimetableSession& session);

// 第8场 2024-11-27 08:00-09:30
std::string SessionHeading(const TimetableSession& session);

}  // namespace quarnel
