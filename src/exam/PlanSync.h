#pragma once
// The plan of an exam is what its settings say: set.ini's ranges (考场分配) decide the room of
// every student, and the lists (考场设置, 已编排班级, jilu.ini's 班级组成) follow from the ranges
// and the roster. Operations write the settings first and then bring the roster in line; opening an
// exam brings everything in line again, so that a crash between the two never leaves a student
// without the room the plan gives, or with one no range backs.
#include <string>
#include <vector>

#include "store/SettingsSnapshot.h"

namespace quarnel {

class Exam;

// Writes into the roster's 考场 of every student of the classes the room their class's ranges
// give (empty where none does), in one transaction; false when the roster refused.
bool SyncStudentRooms(Exam& exam, const SettingsFile::Snapshot& settings,
                      const std::vector<std::string>& labels);

// Brings 已编排班级 to the classes of 班级组成 whose ranges cover all of their students, as the
// roster now holds them; false when set.ini could not be written.
bool BringPlacedClassesInLine(Exam& exam);

// Brings the whole exam in line with its ranges and its roster (done when an exam is opened):
// 班级组成 lists the classes the roster holds, 已编排班级 the completely covered ones, each room's
// 考场设置 the classes with a range in it, 已经设置 the locations the rooms have, and every
// student's 考场 the room of its range. Changes nothing that already agrees.
void BringExamInLine(Exam& exam);

}  // namespace quarnel
