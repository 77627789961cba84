// SPDX-License-Identifier: GPL-3.0-or-later
#include "exam/PrintChecks.h"

#include <gtest/gtest.h>

namespace quarnel {
namespace {

using Texts = std::vector<std::string>;

TEST(PrintChecks, DuplicateExamNumbersNameEveryHolderAndWhereHeIs) {
    const std::vector<CheckedStudent> students = {
        {"第2行", "一(1)班", "张三", "1001"}, {"第3行", "一(1)班", "李四", "1002"},
        {"第4行", "一(2)班", "王五", "1001"}, {"第5行", "一(2)班", "赵六", "1002"},
        {"第6行", "二(1)班", "钱七", "1001"}, {"第7行", "二(1)班", "孙八", "1003"},
    };
    EXPECT_EQ(StudentWarnings(students),
              (Texts{"考号1001重复: 一(1)班 张三(第2行), 一(2)班 王五(第4行), 二(1)班 钱七(第6行)",
                     "考号1002重复: 一(1)班 李四(第3行), 一(2)班 赵六(第5行)"}));
}

TEST(PrintChecks, StudentsWithoutExamNumberAreCountedAndTheFirstTenNamed) {
    std::vector<CheckedStudent> students;
    for (int i = 1; i <= 12; ++i) {
        students.push_back({"第" + std::to_string(i) + "人", "一(1)班", "学生" + std::to_string(i),
                            i == 5 ? "1005" : ""});
    }
    const Texts warnings = StudentWarnings(students);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(
        warnings[0].starts_with("11名学生没有考号: 一(1)班 学生1(第1人), 一(1)班 学生2(第2人)"))
        << warnings[0];
    EXPECT_NE(warnings[0].find("学生11(第11人) 等"), std::string::npos) << warnings[0];
    EXPECT_EQ(warnings[0].find("学生12"), std::string::npos);
    EXPECT_EQ(warnings[0].find("学生5("), std::string::npos);
    EXPECT_EQ(StudentWarnings({{"第2行", "一(1)班", "张三", "1"}}), Texts{});
}

struct RoomCase {
    const char* what;
    std::vector<CheckedRoom> rooms;
    Texts warnings;
};

void PrintTo(const RoomCase& c, std::ostream* out) { *out << c.what; }

class PrintChecksRooms : public testing::TestWithParam<RoomCase> {};

TEST_P(PrintChecksRooms, WarnsOfSharedTeachersSharedLocationsAndMissingLocations) {
    EXPECT_EQ(RoomWarnings(GetParam().rooms), GetParam().warnings) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrintChecksRooms,
    testing::Values(
        RoomCase{"a clean plan",
                 {{"第1考场", "一(1)班", {"张老师", "李老师"}}, {"第2考场", "一(2)班", {"王老师"}}},
                 {}},
        RoomCase{"one teacher in three rooms, once twice in one room",
                 {{"第1考场", "一(1)班", {"张老师", "张老师"}},
                  {"第2考场", "一(2)班", {"李老师", "张老师"}},
                  {"第3考场", "一(3)班", {"张老师"}}},
                 {"监考老师张老师同时监考第1考场,第2考场和第3考场"}},
        RoomCase{"one location for two rooms and rooms without one",
                 {{"第1考场", "一(1)班", {"张老师"}},
                  {"第2考场", "", {"李老师"}},
                  {"第3考场", "一(1)班", {"王老师"}},
                  {"第4考场", "", {}}},
                 {"考场地点一(1)班同时用于第1考场和第3考场", "第2考场,第4考场未设置考场地点"}}));

struct ScheduleCase {
    const char* what;
    std::vector<CheckedPlace> places;
    Texts warnings;
};

void PrintTo(const ScheduleCase& c, std::ostream* out) { *out << c.what; }

class PrintChecksSchedule : public testing::TestWithParam<ScheduleCase> {};

// The exam has sessions 1 and 2, rooms 第1考场 and 第2考场 and three teachers.
TEST_P(PrintChecksSchedule, WarnsOfTeachersInTwoRoomsOfASessionAndPlacesPointingAtNothing) {
    const CheckedSchedule schedule{
        GetParam().places, {1, 2}, {"第1考场", "第2考场"}, {"张老师", "李老师", "王老师"}};
    EXPECT_EQ(ScheduleWarnings(schedule), GetParam().warnings) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrintChecksSchedule,
    testing::Values(ScheduleCase{"one teacher in the same room of two sessions",
                                 {{1, "第1考场", {"张老师", "李老师"}},
                                  {1, "第2考场", {"王老师"}},
                                  {2, "第1考场", {"张老师"}}},
                                 {}},
                    ScheduleCase{
                        "one teacher in two rooms of one session, another in two of the next",
                        {{1, "第1考场", {"张老师"}},
                         {1, "第2考场", {"李老师", "张老师"}},
                         {2, "第1考场", {"王老师"}},
                         {2, "第2考场", {"王老师"}}},
                        {"第1场监考老师张老师同时监考第1考场和第2考场",
                         "第2场监考老师王老师同时监考第1考场和第2考场"}},
                    ScheduleCase{"places whose session, room or teacher the exam no longer has",
                                 {{1, "第3考场", {"张老师"}},
                                  {2, "第1考场", {"赵老师", "李老师", "钱老师"}},
                                  {5, "第2考场", {"王老师"}}},
                                 {"第1场第3考场的监考安排: 该考场已没有学生",
                                  "第2场第1考场的监考安排: 教师名单中已没有赵老师",
                                  "第2场第1考场的监考安排: 教师名单中已没有钱老师",
                                  "第5场第2考场的监考安排: 考试场次表中已没有第5场"}}));

TEST(PrintChecks, TheWarningsTextListsThemAndClosesWithTheQuestion) {
    EXPECT_EQ(WarningsText({}, "仍要导出吗?"), "");
    EXPECT_EQ(WarningsText({"甲", "乙"}, "仍要导出吗?"), "请注意:\n甲\n乙\n仍要导出吗?");
}

}  // namespace
}  // namespace quarnel
