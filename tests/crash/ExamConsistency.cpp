// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExamConsistency.h"

#include <map>
#include <set>

#include "exam/AutoAllocationApply.h"
#include "exam/ClassLabel.h"
#include "exam/ExamWorkspace.h"
#include "store/CommaList.h"
#include "store/SettingsFile.h"
#include "support/ExamFixture.h"
#include "support/TempFolder.h"

namespace quarnel::crash {

namespace fs = std::filesystem;
namespace {

using Entries = std::multiset<std::string>;

struct Range {
    std::string room;
    int first = 0;
    int last = 0;
};

// "第2考场|16-30" read independently of the program's own reading.
bool ParseRange(const std::string& entry, Range& range) {
    const std::size_t bar = entry.find('|');
    const std::size_t dash = entry.find('-', bar);
    if (bar == std::string::npos || dash == std::string::npos) return false;
    range.room = entry.substr(0, bar);
    try {
        range.first = std::stoi(entry.substr(bar + 1, dash - bar - 1));
        range.last = std::stoi(entry.substr(dash + 1));
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

std::string Shown(const Entries& entries) {
    std::string text = "{";
    for (const std::string& e : entries) text += e + ";";
    return text + "}";
}

Entries AsEntries(std::string_view list) {
    const std::vector<std::string> entries = CommaList::Entries(list);
    return {entries.begin(), entries.end()};
}

void Compare(std::vector<std::string>& found, const std::string& what, const Entries& stored,
             const Entries& wanted) {
    if (stored != wanted)
        found.push_back(what + " holds " + Shown(stored) + ", not " + Shown(wanted));
}

}  // namespace

std::vector<std::string> Inconsistencies(const std::filesystem::path& programFolder,
                                         std::string_view exam) {
    std::vector<std::string> found;
    const std::vector<test::Student> roster = test::ReadRoster(programFolder, exam);
    const SettingsFile::Snapshot settings(ExamWorkspace::SetIni(programFolder, exam));

    std::vector<std::string> labels;  // in roster order
    std::map<std::string, std::vector<const test::Student*>> studentsOf;
    for (const test::Student& s : roster) {
        const std::string label = ClassLabel(s.grade, std::to_string(s.classNumber));
        if (studentsOf[label].empty()) labels.push_back(label);
        studentsOf[label].push_back(&s);
    }

    Entries complete;
    std::map<std::string, Entries> classesOfRoom;
    std::set<std::string> classesWithRanges;
    for (const std::string& label : settings.Keys("考场分配")) {
        if (!CommaList::Entries(settings.Read("考场分配", label)).empty()) {
            classesWithRanges.insert(label);
        }
    }
    for (const std::string& label : labels) classesWithRanges.insert(label);

    for (const std::string& label : classesWithRanges) {
        const std::vector<const test::Student*>& students = studentsOf[label];
        const int headCount = static_cast<int>(students.size());
        std::vector<std::vector<std::string>> covering(headCount);
        std::set<std::string> rooms;
        for (const std::string& entry : CommaList::Entries(settings.Read("考场分配", label))) {
            Range range;
            if (!ParseRange(entry, range) || range.first < 1 || range.first > range.last ||
                range.last > headCount) {
                found.push_back(label + "'s range " + entry + " is not within its " +
                                std::to_string(headCount) + " students");
                continue;
            }
            rooms.insert(range.room);
            for (int p = range.first; p <= range.last; ++p) covering[p - 1].push_back(range.room);
        }
        for (const std::string& room : rooms) classesOfRoom[room].insert(label);
        bool covered = headCount > 0;
        for (int p = 0; p < headCount; ++p) {
            const std::string& room = students[p]->room;
            if (covering[p].size() > 1) {
                found.push_back(label + " student " + std::to_string(p + 1) + " is in two ranges");
            } else if (room != (covering[p].empty() ? "" : covering[p].front())) {
                found.push_back(label + " student " + std::to_string(p + 1) + " is in '" + room +
                                "', its range says '" +
                                (covering[p].empty() ? "" : covering[p].front()) + "'");
            }
            covered = covered && !covering[p].empty();
        }
        if (covered) complete.insert(label);
    }

    Compare(found, "已编排班级", AsEntries(settings.Read("已编排班级", "所有已编排班级")),
            complete);
    for (const std::string& room : settings.Keys("考场设置")) classesOfRoom[room];
    for (const auto& [room, classes] : classesOfRoom) {
        Compare(found, "考场设置 of " + room, AsEntries(settings.Read("考场设置", room)), classes);
    }
    Compare(
        found, "班级组成",
        AsEntries(SettingsFile::ReadItem(ExamWorkspace::JiluIni(programFolder), exam, "班级组成")),
        Entries(labels.begin(), labels.end()));
    Entries locations;
    for (const std::string& room : settings.Keys("考场地点")) {
        const std::string location = settings.Read("考场地点", room);
        if (room != "已经设置" && !location.empty()) locations.insert(location);
    }
    Compare(found, "已经设置", AsEntries(settings.Read("考场地点", "已经设置")), locations);
    // An undo record equal to the settings is one whose plan was never applied: undoing it
    // later would take away whatever was placed since.
    const fs::path record = ExamWorkspace::Folder(programFolder, exam) / kAutoAllocationUndoFile;
    if (fs::exists(record) && test::ReadFileBytes(record) ==
                                  test::ReadFileBytes(ExamWorkspace::SetIni(programFolder, exam))) {
        found.push_back("自动编排前.ini is set.ini as it is: a plan never applied");
    }
    return found;
}

}  // namespace quarnel::crash
