// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window over an imported exam 期中 with stored rooms, and the operator's steps of an
// allocation: choose a room and a class, type a range, add, clear.
#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <string>
#include <vector>

#include "app/Controls.h"
#include "exam/ExamWorkspace.h"
#include "support/ExamFixture.h"
#include "support/TestWindow.h"

namespace quarnel::test {

inline constexpr const char* kExam = "期中";

// One program folder and its window, for a test or for one row of a table of cases.
struct AllocationSession {
    // Seeds the exam with the students and a stored room count, then starts the window.
    MainWindow& StartExam(const std::vector<Student>& students, int rooms) {
        SeedExam(t.programFolder(), kExam, students);
        if (rooms > 0) StoreSetting("班级设置", "班级数", std::to_string(rooms));
        return t.Start();
    }
    // 一(1)班 of 20 and 一(2)班 of 45 students.
    MainWindow& StartTwoClasses(int rooms = 3) {
        return StartExam(Interleaved({MakeClass(1, 1, 20), MakeClass(1, 2, 45)}), rooms);
    }
    void StoreSetting(std::string_view section, std::string_view key, std::string_view value) {
        EXPECT_TRUE(ExamWorkspace::WriteSetting(t.programFolder(), kExam, section, key, value));
    }
    std::string Setting(std::string_view section, std::string_view key) const {
        return ExamWorkspace::ReadSetting(t.programFolder(), kExam, section, key);
    }
    std::string PlacedClasses() const { return Setting("已编排班级", "所有已编排班级"); }
    std::vector<std::string> Rooms(std::int64_t grade, std::int64_t classNumber) const {
        return RoomsOfClass(t.programFolder(), kExam, grade, classNumber);
    }

    void Choose(std::string_view room, std::string_view label) {
        t.SelectText(t->列表框1, room);
        t.SelectText(t->列表框2, label);
    }
    void Add(std::string_view start, std::string_view end) {
        t->编辑框3->setText(Q(start));
        t->编辑框4->setText(Q(end));
        t.Click(t->按钮3);
    }
    // Answers Yes to the question a room with classes asks.
    void Clear(std::string_view room) {
        t.SelectText(t->列表框1, room);
        t.desktop.yesNoAnswers.push_back(true);
        t.Click(t->按钮4);
    }

    std::string SetIniBytes() const {
        return ReadFileBytes(ExamWorkspace::SetIni(t.programFolder(), kExam));
    }

    TestWindow t;
};

class AllocationTest : public ::testing::Test, public AllocationSession {};

}  // namespace quarnel::test
