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

// Students of several classes, interleaved in roster order so that positions must be counted
// within the class: every class's n-th student comes before any class's (n+1)-th.
inline std::vector<Student> Interleaved(const std::vector<std::vector<Student>>& classes) {
    std::vector<Student> all;
    for (std::size_t n = 0;; ++n) {
        bool any = false;
        for (const auto& students : classes) {
            if (n < students.size()) {
                all.push_back(students[n]);
                any = true;
            }
        }
        if (!any) return all;
    }
}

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
        ExamWorkspace::WriteSetting(t.programFolder(), kExam, section, key, value);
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
    void Clear(std::string_view room) {
        t.SelectText(t->列表框1, room);
        t.Click(t->按钮4);
    }

    std::string SetIniBytes() const {
        return ReadFileBytes(ExamWorkspace::SetIni(t.programFolder(), kExam));
    }

    TestWindow t;
};

class AllocationTest : public ::testing::Test, public AllocationSession {};

// The rooms of a class of size students in roster order: each span's positions hold its room,
// the others none.
struct Span {
    int first;
    int last;
    const char* room;
};
inline std::vector<std::string> RoomsOf(int size, std::initializer_list<Span> spans) {
    std::vector<std::string> rooms(size);
    for (const Span& span : spans) {
        for (int position = span.first; position <= span.last; ++position) {
            rooms[position - 1] = span.room;
        }
    }
    return rooms;
}

}  // namespace quarnel::test
