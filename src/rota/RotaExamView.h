// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the invigilation schedule reads of the exam: its grades and classes and the rooms that
// hold students, each with its location, classes and the grades of its students. The one place
// where the schedule reads the exam's plan.
#include <cstdint>
#include <string>
#include <vector>

#include "rota/RotaGrades.h"

namespace quarnel {

class Exam;

struct RotaRoom {
    std::string name;  // 第n考场
    std::string location;
    std::vector<std::string> classes;
    std::vector<std::int64_t> grades;  // of its classes, in class order, each once
};

struct RotaExamView {
    bool hasRoster = false;
    std::vector<std::string> classes;  // 班级组成
    // The grades of the classes, in class order, each once, named as the first label of each
    // names it (一 for 一(3)班, 高一, 初二, 七年级).
    std::vector<GradeName> grades;
    std::vector<RotaRoom> rooms;  // rooms holding students, by number
};

RotaExamView ReadRotaExamView(const Exam& exam);

}  // namespace quarnel
