// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings sections and keys of an exam and the messages its operations share. One place for
// each, so that every operation reads and writes the same key and says the same thing.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel::exam {

// jilu.ini (program folder)
inline constexpr const char* kOperationRecord = "操作记录";
inline constexpr const char* kLastExam = "最后操作考试";
inline constexpr const char* kClassComposition = "班级组成";  // in the exam's own section

// set.ini (exam workspace)
inline constexpr const char* kRoomCountSection = "班级设置";
inline constexpr const char* kRoomCountKey = "班级数";
inline constexpr const char* kRoomClasses = "考场设置";  // key: room name
inline constexpr const char* kAllocations = "考场分配";  // key: class label
inline constexpr const char* kPlacedSection = "已编排班级";
inline constexpr const char* kPlacedKey = "所有已编排班级";
inline constexpr const char* kInvigilators = "监考设置";   // key: InvigilatorKey(room)
inline constexpr const char* kLocations = "考场地点";      // key: room name
inline constexpr const char* kUsedLocations = "已经设置";  // in kLocations

// mingce.mdb: the 考试状态 of a student who has withdrawn from the exam (empty: he sits it). He
// keeps his position and his room's range, so nobody else moves, and is printed nowhere.
inline constexpr const char* kWithdrawnStatus = "退出";

// The most rooms an exam can have: a room list cannot show more, and a stored count beyond it
// can only be damaged.
inline constexpr int kMostRooms = 9999;
// The seat sheet and the door label have places for two classes.
inline constexpr std::size_t kClassesPerRoom = 2;

inline std::string InvigilatorKey(std::string_view room) { return std::string(room) + "老师"; }

// Names for a message: all of them when five or fewer, else the first five and how many there
// are: 一(1)班,一(2)班 or 一(1)班,一(2)班,一(3)班,一(4)班,一(5)班等12个班级 (unit 班级).
inline std::string NamesForMessage(const std::vector<std::string>& names, std::string_view unit) {
    constexpr std::size_t kNamed = 5;
    std::string text;
    for (std::size_t i = 0; i < names.size() && i < kNamed; ++i) {
        text += (i > 0 ? "," : "") + names[i];
    }
    if (names.size() > kNamed)
        text += "等" + std::to_string(names.size()) + "个" + std::string(unit);
    return text;
}

// The room name of room n: 第n考场.
inline std::string RoomName(long long n) { return "第" + std::to_string(n) + "考场"; }

// The roster status line for a table of records students, withdrawn of whom have withdrawn from
// the exam: it counts those who sit it, and names the withdrawn apart.
inline std::string RosterCountText(long long records, long long withdrawn) {
    if (records == 0) return "没有学生名册";
    std::string line = "全校共有学生 " + std::to_string(records - withdrawn) + " 人";
    if (withdrawn > 0) line += "(另有退出考试 " + std::to_string(withdrawn) + " 人)";
    return line;
}

// Messages
inline constexpr const char* kNoExamName = "请填入本次考试的名称!";
inline constexpr const char* kNoRoster = "未导入学生名册,不能设置考场,请先导入名册!";
inline constexpr const char* kChooseRoomCount = "请先选择考场数!";
inline constexpr const char* kSetRoomCountFirst = "请先设置考场数!";
inline constexpr const char* kNoRoomSelected = "未选择考场!";
inline constexpr const char* kNoClassSelected = "未选择班级!";
inline constexpr const char* kExported = "导出完毕";
// A second copy on the same program folder.
inline constexpr const char* kProgramAlreadyOpen =
    "本程序已经打开,同一个程序文件夹中只能打开一个,请使用已经打开的窗口!";
// A settings file that could not be written: the operation changed nothing.
inline constexpr const char* kSettingsNotSaved =
    "无法保存考试设置文件,请检查程序文件夹是否存在、是否有写入权限!本次操作没有保存.";
// The roster database refused a write: the operation's settings were put back.
inline constexpr const char* kRosterNotSaved =
    "无法写入名册数据库mingce.mdb,请检查文件是否可写!本次操作没有保存.";
// A later write of an operation failed and the files written before it could not be put back:
// the exam is as the next opening by a writing command brings it in line.
inline constexpr const char* kNotPutBack =
    "操作中途写入失败,且无法恢复操作前的考试设置文件,请检查磁盘空间和写入权限!";

// Damage found while reading an exam; the path follows or comes before these texts.
inline constexpr const char* kUnreadableFile = "无法读取文件";
inline constexpr const char* kUnreadableFileEnd = ",文件已损坏或过大,本次操作没有进行!";
inline constexpr const char* kDamagedDatabase = "名册数据库";
inline constexpr const char* kDamagedDatabaseEnd = "已损坏,无法读取,本次操作没有进行!";
// A reading command found the journal of a write not done beside the roster database: it read
// the state before that write, and the next writing command completes it.
inline std::string CutOffWriteNote(std::string_view examName) {
    return "注意: 考试" + std::string(examName) +
           "的名册数据库正在写入,或上次写入被中断;以上按最后一次完成的写入显示,下一个写入的命令"
           "会将其完成.";
}

}  // namespace quarnel::exam
