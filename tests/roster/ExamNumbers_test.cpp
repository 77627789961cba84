// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/ExamNumbers.h"

#include <gtest/gtest.h>

#include "exam/Exam.h"
#include "support/ExamFixture.h"
#include "support/FixedToday.h"
#include "support/TempFolder.h"

namespace quarnel::test {
namespace {

// Plans and stores exam numbers for a small school of 13 students in three classes. Each test
// seeds the school in its own temporary folder and opens the exam there; PlanExamNumbers then
// works out the numbers without storing them, while ApplyExamNumbers also writes them to the
// roster. The plan lists students class by class, whereas the roster read back interleaves the
// classes.
constexpr const char* kExam = "2026期末";

// 一(1)班 (6) and 一(2)班 (3) share 第1考场, 二(1)班 (4) is alone in the room given.
void SeedSchool(const std::filesystem::path& folder, int secondRoom = 2) {
    std::vector<Student> left = MakeClass(1, 1, 6), right = MakeClass(1, 2, 3);
    std::vector<Student> alone = MakeClass(2, 1, 4);
    for (Student& s : left) s.room = "第1考场";
    for (Student& s : right) s.room = "第1考场";
    for (Student& s : alone) s.room = "第" + std::to_string(secondRoom) + "考场";
    SeedExam(folder, kExam, Interleaved({left, right, alone}));
    // Rooms between the first and the last stay empty. secondRoom must be at least 2, since with 1
    // the second assignment would overwrite the shared room.
    std::vector<PlannedRoom> rooms(static_cast<std::size_t>(secondRoom), PlannedRoom{});
    rooms[0] = {"一(1)班,一(2)班,", "张老师,", ""};
    rooms[static_cast<std::size_t>(secondRoom - 1)] = {"二(1)班,", "王老师,", ""};
    PlanRooms(folder, kExam, rooms, "一(1)班,一(2)班,二(1)班,");
}

std::vector<std::string> Numbers(const ExamNumbersPlan& plan) {
    std::vector<std::string> numbers;
    for (const NumberedStudent& student : plan.students) numbers.push_back(student.number);
    return numbers;
}

TEST(ExamNumbers, SeatsOfTheSeatLabels) {
    const TempFolder folder;
    SeedSchool(folder.path());
    Exam exam(folder.path(), kExam);
    // The seeded students already have numbers, so replaceAll is needed for new ones. The fixed
    // date keeps the result independent of the day the test runs.
    const ExamNumbersPlan plan = PlanExamNumbers(exam, {.replaceAll = true}, kFixedToday);
    ASSERT_TRUE(plan.outcome.ok) << plan.outcome.message;
    // Desk k of 第1考场: 一(1)班's k-th at seat 2k-1, 一(2)班's at 2k; 二(1)班 alone: seat k.
    EXPECT_EQ(Numbers(plan),
              (std::vector<std::string>{"260101", "260103", "260105", "260107", "260109", "260111",
                                        "260102", "260104", "260106", "260201", "260202", "260203",
                                        "260204"}));
    EXPECT_EQ(plan.made, 13);
    EXPECT_EQ(plan.outcome.message, "生成考号13个");
    // The first class fills indexes 0 to 5, so 6 is the first student of 一(2)班.
    EXPECT_EQ(plan.students[6].classLabel, "一(2)班");
    EXPECT_EQ(plan.students[6].room, "第1考场");
    // Planning writes nothing.
    EXPECT_EQ(ReadRoster(folder.path(), kExam)[0].examNumber, MakeClass(1, 1, 1)[0].examNumber);
}

TEST(ExamNumbers, ExistingNumbersAreKeptUnlessReplaced) {
    const TempFolder folder;
    SeedSchool(folder.path());
    Exam exam(folder.path(), kExam);
    // An empty request uses the default pattern and replaces nothing, so all 13 students keep
    // their numbers.
    const ExamNumbersPlan kept = ApplyExamNumbers(exam, {}, kFixedToday);
    EXPECT_EQ(kept.outcome.message, "生成考号0个,保留原有考号13个");
    EXPECT_EQ(kept.kept, 13);

    const ExamNumbersPlan replaced = ApplyExamNumbers(
        exam, {.pattern = "9{年级2}{班级2}{班级座号}", .replaceAll = true}, kFixedToday);
    ASSERT_TRUE(replaced.outcome.ok) << replaced.outcome.message;
    std::vector<std::string> stored;
    for (const Student& s : ReadRoster(folder.path(), kExam)) stored.push_back(s.examNumber);
    // In roster order, which interleaves the classes.
    EXPECT_EQ(stored,
              (std::vector<std::string>{"9010101", "9010201", "9020101", "9010102", "9010202",
                                        "9020102", "9010103", "9010203", "9020103", "9010104",
                                        "9020104", "9010105", "9010106"}));
}

TEST(ExamNumbers, RefusalsChangeNothing) {
    const TempFolder folder;
    // Room number 100 is chosen to be too wide for the {考场2} of the default pattern.
    SeedSchool(folder.path(), 100);
    Exam exam(folder.path(), kExam);
    // The second pattern leaves out the room, so seat 1 of both rooms becomes 2601. The third is
    // refused although without replaceAll there would be no number to make: the pattern is checked
    // in any case.
    const struct {
        ExamNumbersRequest request;
        const char* message;
    } cases[] = {
        {{.replaceAll = true},
         "考号格式{年2}{考场2}{座号2}中{考场2}只有2位,写不下考场号100(二(1)班学生1),"
         "请换一种考号格式!"},
        {{.pattern = "{年2}{座号2}", .replaceAll = true},
         "考号2601重复:一(1)班学生1和二(1)班学生1的考号相同,请换一种考号格式!"},
        {{.pattern = "26{考场}"},
         "考号格式中的\"{考场}\"无法识别!考号格式只能由数字和{年2}、{年级1}、{年级2}、{班级2}、"
         "{考场2}、{考场3}、{座号2}、{座号3}、{班级座号}组成."},
    };
    const std::vector<Student> before = ReadRoster(folder.path(), kExam);
    for (const auto& c : cases) {
        const ExamNumbersPlan plan = ApplyExamNumbers(exam, c.request, kFixedToday);
        EXPECT_FALSE(plan.outcome.ok);
        EXPECT_EQ(plan.outcome.message, c.message);
        EXPECT_TRUE(plan.students.empty());
    }
    // Three digits for the room are enough: year 26, room 100 and seat 04 give 2610004 for the
    // last student.
    const ExamNumbersPlan wide =
        ApplyExamNumbers(exam, {.pattern = "{年2}{考场3}{座号2}", .replaceAll = true}, kFixedToday);
    EXPECT_TRUE(wide.outcome.ok) << wide.outcome.message;
    EXPECT_EQ(wide.students.back().number, "2610004");
    EXPECT_NE(ReadRoster(folder.path(), kExam)[0].examNumber, before[0].examNumber);
}

}  // namespace
}  // namespace quarnel::test
