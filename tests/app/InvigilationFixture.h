// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An imported exam with rooms, the real main window started on it, and the invigilation window
// opened through 按钮5 with a script of what the operator does inside it.
#include <gtest/gtest.h>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <functional>
#include <string>
#include <string_view>

#include "app/InvigilationDialog.h"
#include "exam/ClassLabel.h"
#include "exam/ExamWorkspace.h"
#include "store/CommaList.h"
#include "store/SettingsFile.h"
#include "support/ExamFixture.h"
#include "support/TestWindow.h"

namespace quarnel::test {

class InvigilationTest : public ::testing::Test {
  protected:
    static constexpr std::string_view kExam = "期中";

    // The exam with two students in each of the classes (so its class list in jilu.ini) and the
    // room count (set.ini); the window started.
    void StartExam(std::string_view classes = "一(1)班,一(2)班,二(1)班,", int rooms = 3) {
        std::vector<Student> students;
        for (const std::string& label : CommaList::Entries(classes)) {
            const RosterFilter filter = ClassCondition(label);
            for (const Student& s : MakeClass(filter.grade, filter.classNumber, 2)) {
                students.push_back(s);
            }
        }
        SeedExam(t.programFolder(), kExam, students);
        Seed("班级设置", "班级数", std::to_string(rooms));
        t.Start();
    }

    void Seed(std::string_view section, std::string_view key, std::string_view value) {
        EXPECT_TRUE(ExamWorkspace::WriteSetting(t.programFolder(), kExam, section, key, value));
    }
    std::string Setting(std::string_view section, std::string_view key) {
        return ExamWorkspace::ReadSetting(t.programFolder(), kExam, section, key);
    }
    std::string SetIniBytes() {
        return ReadFileBytes(ExamWorkspace::SetIni(t.programFolder(), kExam));
    }

    // Clicks 按钮5 and runs script inside the window it opens; fails when none opens.
    void InWindow(const std::function<void(InvigilationDialog&)>& script) {
        t.InInvigilationWindow(t->按钮5, script);
    }

    void SelectRoom(InvigilationDialog& d, std::string_view room) { t.SelectText(d.列表框1, room); }

    TestWindow t;
};

inline QStringList Items(const QComboBox* combo) {
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
    return texts;
}

}  // namespace quarnel::test
