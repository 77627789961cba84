// SPDX-License-Identifier: GPL-3.0-or-later
#include "rota/RotaRules.h"

#include <algorithm>
#include <map>

#include "rota/RotaClock.h"
#include "rota/RotaLists.h"
#include "rota/RotaTexts.h"

namespace quarnel {
namespace {

// Works out once, for fixed lists of sessions, teachers and rooms, which teacher breaks which
// rule, and formats session texts. The RotaRules constructor turns subjects into small integer ids
// and fills flat tables, which Breaks then reads by list index without comparing strings. The
// tables describe the lists as they were at construction, so a changed list or option needs a new
// RotaRules. RoomSubjects feeds the table behind both Sits and Breaks.
template <typename T>
bool Holds(const std::vector<T>& list, const T& x) {
    return std::find(list.begin(), list.end(), x) != list.end();
}

}  // namespace

RotaRules::RotaRules(const std::vector<TimetableSession>& sessions,
                     const std::vector<Teacher>& teachers, const std::vector<RotaRoom>& rooms,
                     const RotaOptions& options)
    : sessionCount_(sessions.size()), roomCount_(rooms.size()) {
    std::map<std::string, int> subjectIds;
    // The map's size is read before the insertion, so a new subject gets the next free id (0, 1,
    // 2...) and a known one keeps its id.
    const auto idOf = [&](const std::string& subject) {
        return subjectIds.try_emplace(subject, static_cast<int>(subjectIds.size())).first->second;
    };
    // Row by row, one row per session: with 3 rooms, session 2 and room 1 are entry 2 * 3 + 1 = 7.
    roomSubjects_.resize(sessionCount_ * roomCount_);
    for (std::size_t s = 0; s < sessionCount_; ++s) {
        for (std::size_t r = 0; r < roomCount_; ++r) {
            for (const std::string& subject : RoomSubjects(rooms[r], sessions[s])) {
                roomSubjects_[s * roomCount_ + r].push_back(idOf(subject));
            }
        }
    }
    // The ids must all be given out by now, as this count is the row width of blockedSubject_.
    subjectCount_ = subjectIds.size();
    excludedSession_.resize(teachers.size() * sessionCount_);
    ownClass_.resize(teachers.size() * roomCount_);
    blockedSubject_.resize(teachers.size() * subjectCount_);
    for (std::size_t t = 0; t < teachers.size(); ++t) {
        const Teacher& teacher = teachers[t];
        for (std::size_t s = 0; s < sessionCount_; ++s) {
            excludedSession_[t * sessionCount_ + s] =
                Holds(teacher.excludedSessions, sessions[s].number);
        }
        // With the class rule off the loop does not run and the row stays false, so Breaks needs
        // no look at the options.
        for (std::size_t r = 0; r < roomCount_ && options.classRule; ++r) {
            ownClass_[t * roomCount_ + r] = std::any_of(
                rooms[r].classes.begin(), rooms[r].classes.end(),
                [&](const std::string& label) { return Holds(teacher.classes, label); });
        }
        // Looks up with find, not idOf: a subject no room sits can block nothing, and a new id
        // would lie beyond the row.
        const auto block = [&](const std::vector<std::string>& subjects) {
            for (const std::string& subject : subjects) {
                if (const auto id = subjectIds.find(subject); id != subjectIds.end()) {
                    blockedSubject_[t * subjectCount_ + id->second] = true;
                }
            }
        };
        if (options.subjectRule) block(teacher.subjects);
        block(teacher.excludedSubjects);
    }
}

unsigned RotaRules::Breaks(std::size_t teacher, std::size_t session, std::size_t room) const {
    unsigned breaks = 0;
    if (excludedSession_[teacher * sessionCount_ + session]) breaks |= kBreaksExcludedSession;
    if (ownClass_[teacher * roomCount_ + room]) breaks |= kBreaksOwnClass;
    // One blocked subject among those sat in the room is enough, since further ones would set the
    // same bit.
    for (const int subject : roomSubjects_[session * roomCount_ + room]) {
        if (blockedSubject_[teacher * subjectCount_ + static_cast<std::size_t>(subject)]) {
            breaks |= kBreaksOwnSubject;
            break;
        }
    }
    return breaks;
}

std::vector<std::string> RotaRules::ReasonTexts(unsigned breaks) {
    std::vector<std::string> reasons;
    if (breaks & kBreaksExcludedSession) reasons.push_back(rota::kExcludedSession);
    if (breaks & kBreaksOwnClass) reasons.push_back(rota::kOwnClass);
    if (breaks & kBreaksOwnSubject) reasons.push_back(rota::kOwnSubject);
    return reasons;
}

std::vector<std::string> RoomSubjects(const RotaRoom& room, const TimetableSession& session) {
    std::vector<std::string> subjects;
    for (const std::int64_t grade : room.grades) {
        const auto subject = session.subjects.find(grade);
        // A grade with no entry in the session sits nothing then; grades sharing a subject add it
        // once, at the first grade's position.
        if (subject != session.subjects.end() && !Holds(subjects, subject->second)) {
            subjects.push_back(subject->second);
        }
    }
    return subjects;
}

std::string SessionSubjects(const TimetableSession& session) {
    std::vector<std::string> subjects;
    for (const auto& [grade, subject] : session.subjects) {
        if (!Holds(subjects, subject)) subjects.push_back(subject);
    }
    return JoinRotaList(subjects, "、");
}

std::string SessionTimes(const TimetableSession& session) {
    return TimeText(session.startMinutes) + "-" + TimeText(session.endMinutes);
}

std::string SessionHeading(const TimetableSession& session) {
    return rota::SessionName(session.number) + " " + session.date + " " + SessionTimes(session);
}

}  // namespace quarnel
