// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The headings of the timetable and teacher workbooks and the messages the schedule's operations
// share.
#include <string>

namespace quarnel::rota {

// The timetable's headings; the grade columns are headed by the grade's numeral (一, 二, …).
inline constexpr const char* kSessionHeading = "场次";
inline constexpr const char* kDateHeading = "日期";
inline constexpr const char* kStartHeading = "开始";
inline constexpr const char* kEndHeading = "结束";

// The teacher list's headings.
inline constexpr const char* kNameHeading = "姓名";
inline constexpr const char* kSubjectsHeading = "学科";
inline constexpr const char* kClassesHeading = "任教班级";
inline constexpr const char* kExcludedSubjectsHeading = "不监考科目";
inline constexpr const char* kExcludedSessionsHeading = "不监考场次";
inline constexpr const char* kCapHeading = "监考上限";

// Why a teacher may not take a place.
inline constexpr const char* kOwnClass = "本班";
inline constexpr const char* kOwnSubject = "本学科";
inline constexpr const char* kExcludedSession = "不监考场次";
inline constexpr const char* kCapReached = "已达上限";
// 已在第k考场
inline std::string AlreadyPlaced(const std::string& room) { return "已在" + room; }

// 第3场
inline std::string SessionName(int number) { return "第" + std::to_string(number) + "场"; }

inline constexpr const char* kNoSessions = "尚未导入考试场次,请先导入考试场次表!";
inline constexpr const char* kNoTeachers = "尚未导入教师名单,请先导入教师名单!";
inline constexpr const char* kNoRooms = "还没有安排了学生的考场,请先编排考场!";
inline constexpr const char* kScheduleNotSaved =
    "无法写入名册数据库mingce.mdb,请检查文件是否可写!本次操作没有保存.";
inline constexpr const char* kNoRotaUndo = "没有可以撤销的自动安排!";

}  // namespace quarnel::rota
