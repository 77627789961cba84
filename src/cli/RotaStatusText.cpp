// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/RotaStatusText.h"

#include <cstdio>

#include "rota/RotaClock.h"
#include "rota/RotaLists.h"
#include "rota/RotaRules.h"
#include "rota/RotaSchedule.h"

namespace quarnel::cli {
namespace {

std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                quoted += "\\\"";
                break;
            case '\\':
                quoted += "\\\\";
                break;
            case '\n':
                quoted += "\\n";
                break;
            case '\t':
                quoted += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[7];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    quoted += escaped;
                } else {
                    quoted += c;
                }
        }
    }
    return quoted + "\"";
}

template <typename T, typename Write>
std::string Array(const std::vector<T>& items, Write write) {
    std::string text = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += ",";
        text += write(items[i]);
    }
    return text + "]";
}

std::string Texts(const std::vector<std::string>& texts) {
    return Array(texts, [](const std::string& text) { return Quoted(text); });
}

std::string Bool(bool value) { return value ? "true" : "false"; }

}  // namespace

void PrintRotaStatus(std::ostream& out, const RotaState& state) {
    for (const std::string& note : state.notes) out << note << '\n';
    out << RotaSummaryLine(state) << '\n';
    const std::vector<MissingPlaces> missing = MissingOf(state);
    for (const TimetableSession& session : state.records.sessions) {
        out << SessionHeading(session);
        for (const auto& [grade, subject] : session.subjects) {
            out << ' ' << NameOfGrade(state.exam.grades, grade) << ':' << subject;
        }
        out << '\n';
        for (const RotaRoom& room : state.exam.rooms) {
            if (RoomSubjects(room, session).empty()) continue;
            out << "    " << room.name << "  ";
            const RotaPlace* place = FindPlace(state, session.number, room.name);
            out << (place ? JoinRotaList(place->names) : std::string("未安排"));
            for (const MissingPlaces& m : missing) {
                if (m.session == session.number && m.room == room.name) {
                    out << "  缺" << m.count << "人";
                }
            }
            if (place && place->locked) out << "  [锁定]";
            if (place && !place->forced.empty()) {
                out << "  [强制: " << JoinRotaList(place->forced) << "]";
            }
            out << '\n';
        }
    }
}

std::string RotaStatusJson(const RotaState& state) {
    const auto loads = RotaLoads(state);
    std::string json = "{\"sessions\":";
    json += Array(state.records.sessions, [&](const TimetableSession& s) {
        std::string subjects = "{";
        for (const auto& [grade, subject] : s.subjects) {
            if (subjects.size() > 1) subjects += ",";
            subjects += Quoted(NameOfGrade(state.exam.grades, grade)) + ":" + Quoted(subject);
        }
        return "{\"number\":" + std::to_string(s.number) + ",\"date\":" + Quoted(s.date) +
               ",\"start\":" + Quoted(TimeText(s.startMinutes)) +
               ",\"end\":" + Quoted(TimeText(s.endMinutes)) + ",\"subjects\":" + subjects + "}}";
    });
    json += ",\"teachers\":";
    json += Array(state.records.teachers, [&](const Teacher& t) {
        return "{\"name\":" + Quoted(t.name) + ",\"subjects\":" + Texts(t.subjects) +
               ",\"classes\":" + Texts(t.classes) +
               ",\"excluded_subjects\":" + Texts(t.excludedSubjects) + ",\"excluded_sessions\":" +
               Array(t.excludedSessions, [](int n) { return std::to_string(n); }) +
               ",\"cap\":" + (t.cap ? std::to_string(*t.cap) : std::string("null")) +
               ",\"load\":" + std::to_string(loads.at(t.name)) + "}";
    });
    json += ",\"places\":";
    json += Array(state.records.places, [](const RotaPlace& p) {
        return "{\"session\":" + std::to_string(p.session) + ",\"room\":" + Quoted(p.room) +
               ",\"names\":" + Texts(p.names) + ",\"locked\":" + Bool(p.locked) +
               ",\"forced\":" + Bool(!p.forced.empty()) + "}";
    });
    json += ",\"missing\":";
    json += Array(MissingOf(state), [](const MissingPlaces& m) {
        return "{\"session\":" + std::to_string(m.session) + ",\"room\":" + Quoted(m.room) +
               ",\"count\":" + std::to_string(m.count) + "}";
    });
    return json + "}";
}

}  // namespace quarnel::cli
