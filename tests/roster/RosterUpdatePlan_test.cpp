// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/RosterUpdatePlan.h"

#include <gtest/gtest.h>

namespace quarnel {
namespace {

// A student as the cases write him: "姓名/座号/考号", a leading "-" for a withdrawn one.
StoredStudent Stored(std::string text) {
    // The fields split at the first two slashes, counted in bytes. "乙/2/1002" has them at 3 and 5,
    // as 乙 takes three bytes, which gives "乙", "2" and "1002". Both slashes must be there, even
    // when the last field is blank: "丙/4/" ends at its second slash, so its 考号 is the empty
    // string.
    StoredStudent student;
    // The mark has to go before the text is split, or it would become part of the name and no row
    // could match that student by name.
    if (text.starts_with('-')) {
        student.withdrawn = true;
        text.erase(0, 1);
    }
    const std::size_t first = text.find('/');
    const std::size_t second = text.find('/', first + 1);
    student.fields = {text.substr(0, first), text.substr(first + 1, second - first - 1),
                      text.substr(second + 1)};
    return student;
}

// The order of the texts matters: the plan speaks of a student by his place in the class, counted
// from 1, so the second text here is the one expected as "一(1)班 2".
StoredClass Class(std::string label, std::int64_t grade, std::int64_t number,
                  std::vector<std::string> students) {
    StoredClass stored{std::move(label), grade, number, {}};
    for (std::string& text : students) stored.students.push_back(Stored(std::move(text)));
    return stored;
}

// Rows of the new roster; their row numbers count from 2 as a workbook's do.
std::vector<IncomingStudent> Rows(
    std::vector<std::tuple<std::string, std::int64_t, std::int64_t, std::string>> rows) {
    std::vector<IncomingStudent> incoming;
    // The count starts one below the first row number, because it is raised before each use. The
    // first row becomes 2, the second 3, and refusals quote these numbers.
    int row = 1;
    for (auto& [label, grade, number, text] : rows) {
        // Only the fields are taken over, since an incoming row has no withdrawn state. A leading
        // "-" in a row's text would be dropped without a trace, so withdrawal is written in the
        // stored classes only.
        incoming.push_back({++row, label, grade, number, Stored(text).fields});
    }
    return incoming;
}

// A plan's students as "班级 位置 姓名" (and "+" for a restored one, "<班级 位置" for one who
// left that place for another class).
std::vector<std::string> Shown(const std::vector<PlannedStudent>& students) {
    // Turning each planned student into one line lets a case compare place, new name, restoring
    // and moving in one go, and makes a failure readable. 乙 going from place 2 of 一(1)班 to place 3
    // of 一(2)班 reads "一(2)班 3 乙<一(1)班 2". The name is the one after the update, so a renamed
    // student shows under his new name.
    std::vector<std::string> shown;
    for (const PlannedStudent& s : students) {
        shown.push_back(s.classLabel + " " + std::to_string(s.position) + " " + s.after.name +
                        (s.restored ? "+" : "") +
                        (s.movedFrom ? "<" + s.movedFrom->classLabel + " " +
                                           std::to_string(s.movedFrom->position)
                                     : ""));
    }
    return shown;
}

using Texts = std::vector<std::string>;

// The exam that the tests here update. It holds what makes matching hard: two students named 丙 in
// one class, one of them without a 考号, and a withdrawn student, 戊, who still keeps place 2 of his
// class. Five students are active, which is why a roster that changes nothing counts 5 unchanged
// and not 6. Changing a student here shifts the expected places and counts of many cases.
const std::vector<StoredClass> kExam = {
    Class("一(1)班", 1, 1, {"甲/1/1001", "乙/2/1002", "丙/3/1003", "丙/4/"}),
    Class("一(2)班", 1, 2, {"丁/1/2001", "-戊/2/2002"}),
};

// One new roster set against kExam, with what the plan should hold. The lists are in the order
// added, withdrawn, changed, new classes. They are filled by position and share one type, so
// swapping two of them still compiles.
struct UpdateCase {
    const char* what;
    std::vector<IncomingStudent> rows;
    Texts added;
    Texts withdrawn;
    Texts changed;
    Texts newClasses;
    int unchanged;
};

// GoogleTest finds this function by the argument's namespace and uses it to print the parameter. A
// failing case then shows its title, where the default would be a dump of the struct's bytes.
void PrintTo(const UpdateCase& c, std::ostream* out) { *out << c.what; }

class RosterUpdatePlanCases : public testing::TestWithParam<UpdateCase> {};

// Each case is planned from the same constant exam, so cases cannot affect one another. The checks
// don't stop at the first failure: one wrong match usually shows in several lists at once, and
// seeing them together tells where the student went.
TEST_P(RosterUpdatePlanCases, MatchesEveryRowToItsStudentOrANewPlace) {
    const UpdateCase& c = GetParam();
    const RosterUpdatePlan plan = PlanRosterUpdate(kExam, c.rows);
    EXPECT_EQ(plan.refusal, "");
    EXPECT_EQ(Shown(plan.added), c.added);
    EXPECT_EQ(Shown(plan.withdrawn), c.withdrawn);
    EXPECT_EQ(Shown(plan.changed), c.changed);
    EXPECT_EQ(plan.newClasses, c.newClasses);
    // A student who is neither added, withdrawn nor changed has to be counted here. This catches
    // one who drops out of the plan altogether, which the lists alone would not show.
    EXPECT_EQ(plan.unchanged, c.unchanged);
}

// In the case with 丙 twice and blank 考号, the row 丙/3/ takes the first 丙, whose stored 1003 stays,
// so he is unchanged. The row 丙/9/ takes the second, whose seat goes from 4 to 9, so place 4 is
// changed. With 甲 and 丁 that leaves 3 unchanged, and 乙, who has no row, withdraws. 戊 is absent
// there too but is not listed, as he had already withdrawn. A joining student takes the place
// after the last stored one, withdrawn ones included: 乙 gets place 3 in 一(2)班, behind 戊.
INSTANTIATE_TEST_SUITE_P(
    Cases, RosterUpdatePlanCases,
    testing::Values(
        UpdateCase{"the same roster changes nothing",
                   Rows({{"一(1)班", 1, 1, "甲/1/1001"},
                         {"一(1)班", 1, 1, "乙/2/1002"},
                         {"一(1)班", 1, 1, "丙/3/1003"},
                         {"一(1)班", 1, 1, "丙/4/"},
                         {"一(2)班", 1, 2, "丁/1/2001"}}),
                   {},
                   {},
                   {},
                   {},
                   5},
        UpdateCase{"rows in another order still match, a late student goes last",
                   Rows({{"一(2)班", 1, 2, "丁/1/2001"},
                         {"一(1)班", 1, 1, "己/5/1005"},
                         {"一(1)班", 1, 1, "丙/4/"},
                         {"一(1)班", 1, 1, "丙/3/1003"},
                         {"一(1)班", 1, 1, "乙/2/1002"},
                         {"一(1)班", 1, 1, "甲/1/1001"}}),
                   {"一(1)班 5 己"},
                   {},
                   {},
                   {},
                   5},
        UpdateCase{"a renamed student is matched by his 考号, a renumbered one by his name",
                   Rows({{"一(1)班", 1, 1, "甲甲/1/1001"},
                         {"一(1)班", 1, 1, "乙/2/1099"},
                         {"一(1)班", 1, 1, "丙/3/1003"},
                         {"一(1)班", 1, 1, "丙/4/"},
                         {"一(2)班", 1, 2, "丁/1/2001"}}),
                   {},
                   {},
                   {"一(1)班 1 甲甲", "一(1)班 2 乙"},
                   {},
                   3},
        UpdateCase{"a name twice in a class is matched in order, a blank 考号 keeps the stored "
                   "one, a missing student withdraws",
                   Rows({{"一(1)班", 1, 1, "甲/1/1001"},
                         {"一(1)班", 1, 1, "丙/3/"},
                         {"一(1)班", 1, 1, "丙/9/"},
                         {"一(2)班", 1, 2, "丁/1/2001"}}),
                   {},
                   {"一(1)班 2 乙"},
                   {"一(1)班 4 丙"},
                   {},
                   3},
        UpdateCase{"a 考号 matches before any name, so two students swapping names stay put",
                   Rows({{"一(1)班", 1, 1, "乙/1/1001"},
                         {"一(1)班", 1, 1, "甲/2/1002"},
                         {"一(1)班", 1, 1, "丙/3/1003"},
                         {"一(1)班", 1, 1, "丙/4/"},
                         {"一(2)班", 1, 2, "丁/1/2001"}}),
                   {},
                   {},
                   {"一(1)班 1 乙", "一(1)班 2 甲"},
                   {},
                   3},
        UpdateCase{"a withdrawn student on the roster again is restored, a new class comes last",
                   Rows({{"二(1)班", 2, 1, "庚/1/3001"},
                         {"一(2)班", 1, 2, "戊/2/2002"},
                         {"二(1)班", 2, 1, "辛/2/3002"}}),
                   {"二(1)班 1 庚", "二(1)班 2 辛"},
                   {"一(1)班 1 甲", "一(1)班 2 乙", "一(1)班 3 丙", "一(1)班 4 丙", "一(2)班 1 丁"},
                   {"一(2)班 2 戊+"},
                   {"二(1)班"},
                   0},
        UpdateCase{"a student moved to another class is one change: he leaves his place and "
                   "joins the other class at its end",
                   Rows({{"一(1)班", 1, 1, "甲/1/1001"},
                         {"一(1)班", 1, 1, "丙/3/1003"},
                         {"一(1)班", 1, 1, "丙/4/"},
                         {"一(2)班", 1, 2, "丁/1/2001"},
                         {"一(2)班", 1, 2, "乙/2/1002"}}),
                   {},
                   {},
                   {"一(2)班 3 乙<一(1)班 2"},
                   {},
                   4}),
    [](const testing::TestParamInfo<UpdateCase>& test) {
        // GoogleTest allows only letters, digits and underscores in a test's name, so the titles
        // can't serve. The index gives Case0, Case1 and so on, and these numbers shift when a case
        // is put in between.
        return "Case" + std::to_string(test.index);
    });

// Grade 1 and number 2 are the same in both, so 一(02)班 is the stored 一(2)班 and not a new class.
// Planned as a new one, it would split the class in two and withdraw 丁 from the old half. The
// offending row is the second, hence row 3 in the message.
TEST(RosterUpdatePlan, AClassUnderAnotherLabelIsRefusedNamingRowAndBothLabels) {
    const RosterUpdatePlan plan = PlanRosterUpdate(
        kExam, Rows({{"一(1)班", 1, 1, "甲/1/1001"}, {"一(02)班", 1, 2, "丁/1/2001"}}));
    EXPECT_EQ(plan.refusal,
              "第3行的班级一(02)班与本次考试已有的一(2)班是同一个班级,但写法不同,请改为一(2)班后"
              "重新导入!");
    // A refused plan must not pass for one with nothing to do, or a caller asking only this would
    // miss the refusal.
    EXPECT_FALSE(plan.ChangesNothing());
}

// The four rows are numbered 2 to 5, so the two with 1002 are rows 3 and 5. They stand in
// different classes, which shows that the check spans the whole roster.
TEST(RosterUpdatePlan, ARepeatedExamNumberIsRefusedNamingBothRows) {
    // Rows without 考号 may be many; one 考号 on two rows is refused whichever classes they are in.
    const RosterUpdatePlan plan = PlanRosterUpdate(kExam, Rows({{"一(1)班", 1, 1, "甲/1/"},
                                                                {"一(1)班", 1, 1, "乙/2/1002"},
                                                                {"一(1)班", 1, 1, "丙/3/"},
                                                                {"一(2)班", 1, 2, "丁/1/1002"}}));
    EXPECT_EQ(plan.refusal,
              "第3行和第5行的考号都是1002,更新名册时每个考号只能属于一名学生,请改正后重新导入!");
    // A refusal comes without a partial plan, so nothing could be applied by mistake.
    EXPECT_TRUE(plan.added.empty() && plan.withdrawn.empty() && plan.changed.empty());
    // Two blank 考号 are not a repeat of each other, even within one class.
    EXPECT_TRUE(PlanRosterUpdate(kExam, Rows({{"一(1)班", 1, 1, "甲/1/"},
                                              {"一(1)班", 1, 1, "乙/2/"},
                                              {"一(2)班", 1, 2, "丁/1/2001"}}))
                    .refusal.empty());
}

// The roster brings out each kind at once. 甲甲 is found by 1001 and so is a rename. 戊 has a 考号 the
// exam doesn't know, so he is found by name, and his one entry reports both the new 考号 and his
// return. 壬 and 癸 match nobody and are added, while 丁 has no row and withdraws.
TEST(RosterUpdatePlan, ThePreviewCountsAndNamesEachKind) {
    const RosterUpdatePlan plan = PlanRosterUpdate(kExam, Rows({{"一(1)班", 1, 1, "甲甲/1/1001"},
                                                                {"一(1)班", 1, 1, "乙/2/1002"},
                                                                {"一(1)班", 1, 1, "丙/3/1003"},
                                                                {"一(1)班", 1, 1, "丙/4/"},
                                                                {"一(2)班", 1, 2, "戊/2/2009"},
                                                                {"一(2)班", 1, 2, "壬/3/"},
                                                                {"一(2)班", 1, 2, "癸/4/"}}));
    EXPECT_EQ(
        UpdatePreviewText(plan),
        "新增 2 人:\n  一(2)班 壬\n  一(2)班 癸\n"
        "退出 1 人:\n  一(2)班 丁\n"
        "修改 2 人:\n  一(1)班 甲甲(姓名 甲→甲甲)\n  一(2)班 戊(考号 2002→2009; 恢复参加考试)");
    // The limit applies to each kind by itself. The closing 等2人 gives the total of that kind, not
    // how many names were left out, and it is missing where the names fit, as with the one
    // withdrawal.
    EXPECT_EQ(UpdatePreviewText(plan, 1),
              "新增 2 人:\n  一(2)班 壬\n  等2人\n"
              "退出 1 人:\n  一(2)班 丁\n"
              "修改 2 人:\n  一(1)班 甲甲(姓名 甲→甲甲)\n  等2人");
    // An empty plan still states its three zeros, without the colon that would announce names.
    EXPECT_EQ(UpdatePreviewText(PlanRosterUpdate({}, {})), "新增 0 人\n退出 0 人\n修改 0 人");
}

}  // namespace
}  // namespace quarnel
