#pragma once
// What the invigilation schedule reads of the exam: its grades and classes and the rooms that
// hold students, each with its location, classes and the grades of its students. The one place
// where the schedule reads the exam's plan.
#include <cstdint>
#include <string>
#include <vector>

namespace quarnel {

class Exam;

struct DutyRoom {
    std::string name;  // 第n考场
    std::string location;
    std::vector<std::string> classes;
    std::vector<std::int64_t> grades;  // of its classes, in class order, each once
};

struct DutyExamView {
    bool hasRoster = false;
    std::vector<std::string> classes;  // 班级组成
    std::vector<std::int64_t> grades;  // of the classes, in class order, each once
    std::vector<DutyRoom> rooms;       // rooms holding students, by number
};

DutyExamView ReadDutyExamView(const Exam& exam);

}  // namespace quarnel
