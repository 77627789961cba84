// SPDX-License-Identifier: GPL-3.0-or-later
// The invigilation schedule on an exam: imports, the automatic assignment, hand edits, undo, the
// places that no longer fit, and the store that writes every change whole or not at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "exam/ClearRoom.h"
#include "exam/ExamTexts.h"
#include "rota/RotaAuto.h"
#include "rota/RotaEdits.h"
#include "rota/RotaImports.h"
#include "rota/RotaSchedule.h"
#include "store/RosterStore.h"
#include "store/RotaStore.h"
#include "support/ExamSession.h"
#include "support/TempFolder.h"

namespace quarnel::test {
namespace {

namespace fs = std::filesystem;

// The tests run the rota functions on an exam built in a folder of its own and judge them by what
// a later read finds. Each step goes through s.Reopen(), and State() and NamesAt() read the
// schedule afresh, so results pass through the stored file rather than through objects kept in
// memory. The fixture seeds students, plans rooms, then saves the timetable and the teachers.
// Where a refusal must leave no trace, the whole database file is compared byte for byte. The last
// test skips the fixture and uses RotaStore directly over several connections to one file.
const CellGrid kTimetable{{{"场次", "日期", "开始", "结束", "一", "二"},
                           {"1", "2027-01-12", "8:00", "9:30", "语文", "数学"},
                           {"2", "2027-01-12", "10:00", "11:30", "数学", "语文"},
                           {"3", "2027-01-13", "8:00", "9:30", "英语", ""}}};
// The rows differ in the rule they exercise: 张伟 and 王芳 have both a subject and a class, 李娜 only a
// subject, 陈杰 only a class, 赵敏 is capped at one duty and 刘强 may not take session 1. Changing a row
// shifts the expected messages and loads in several tests.
const CellGrid kTeachers{{{"姓名", "学科", "任教班级", "不监考场次", "监考上限"},
                          {"张伟", "语文", "一(1)班", "", ""},
                          {"王芳", "数学", "二(1)班", "", ""},
                          {"李娜", "英语", "", "", ""},
                          {"赵敏", "", "", "", "1"},
                          {"刘强", "", "", "1", ""},
                          {"陈杰", "", "一(2)班", "", ""}}};

// Three rooms of one class each: 一(1)班, 一(2)班, 二(1)班; timetable and teachers imported.
class RotaSchedule : public ::testing::Test {
  protected:
    // Runs before each test. Students and rooms come first, because saving a timetable is refused
    // while an exam has no roster.
    void SetUp() override {
        std::vector<Student> students;
        // Each pair is grade and class number, and its position gives the room: {2, 1} is 二(1)班 in
        // 第3考场.
        const std::pair<int, int> classes[] = {{1, 1}, {1, 2}, {2, 1}};
        for (int r = 0; r < 3; ++r) {
            for (Student& student : MakeClass(classes[r].first, classes[r].second, 5)) {
                student.room = "第" + std::to_string(r + 1) + "考场";
                students.push_back(student);
            }
        }
        s.Seed(students, 3);
        PlanRooms(s.folder.path(), s.name,
                  {{"一(1)班,", "", ""}, {"一(2)班,", "", ""}, {"二(1)班,", "", ""}},
                  "一(1)班,一(2)班,二(1)班,");
        ASSERT_EQ(SaveTimetable(s.Reopen(), kTimetable).message, "已保存考试场次3场");
        ASSERT_EQ(SaveTeacherList(s.Reopen(), kTeachers).outcome.message, "已保存教师6人");
    }
    RotaState State() {
        // A failed read is recorded with its message and an empty state is returned, so the test
        // goes on without dereferencing a missing value.
        auto read = ReadRotaState(s.Reopen());
        EXPECT_TRUE(read.ok()) << read.message();
        return read ? *read : RotaState{};
    }
    // A place that does not exist and a place without names both come back as an empty list. The
    // state is held in a local so that it outlives the pointer until the names are copied.
    std::vector<std::string> NamesAt(int session, const std::string& room) {
        const RotaState state = State();
        const RotaPlace* place = FindPlace(state, session, room);
        return place ? place->names : std::vector<std::string>();
    }
    std::string DatabaseBytes() { return ReadFileBytes(s.folder / s.name / "mingce.mdb"); }

    ExamSession s;
};

TEST_F(RotaSchedule, AutomaticAssignmentFillsEveryPlaceByTheRulesAndSaysWhatItDid) {
    // Two teachers without any restriction bring the list to eight, enough to fill every place
    // with shortages not allowed.
    CellGrid more = kTeachers;
    more.rows.push_back({"孙丽", "", "", "", ""});
    more.rows.push_back({"周军", "", "", "", ""});
    ASSERT_TRUE(SaveTeacherList(s.Reopen(), more).outcome.ok);
    const RotaAutoResult done = ApplyRotaAuto(s.Reopen(), {2, true, true}, false);
    ASSERT_TRUE(done.outcome.ok) << done.outcome.message;
    // 8 places of 2: 16 duties over 8 teachers, 赵敏 capped at 1: the others 2 or 3.
    EXPECT_EQ(done.summary, "共需16人次,已安排16,缺0; 每人1-3场");
    const RotaState state = State();
    // The line computed from the stored state must equal the one the plan reported, so the message
    // and the saved schedule cannot drift apart.
    EXPECT_EQ(RotaSummaryLine(state), done.summary);
    EXPECT_EQ(state.records.places, done.plan.places);
    // With one duty for 赵敏, the other seven share 15: six take 2 and one takes 3, hence the range
    // 1 to 3 in the summary.
    EXPECT_EQ(RotaLoads(state).at("赵敏"), 1);
    for (const RotaPlace& place : state.records.places) {
        // Checks the planner against the list offered for hand edits: whoever was placed must have
        // no reason against them there. 赵敏 has reached her limit through this very duty, and her
        // own place must not count that against her.
        for (const TeacherChoice& choice : ChoicesFor(state, place.session, place.room)) {
            if (std::count(place.names.begin(), place.names.end(), choice.name)) {
                EXPECT_EQ(choice.reasons, std::vector<std::string>()) << choice.name;
            }
        }
    }
    // Session 3: only 第1考场 and 第2考场 sit (grade 二 has nothing).
    EXPECT_EQ(NamesAt(3, "第3考场"), std::vector<std::string>());
}

TEST_F(RotaSchedule, MissingPlacesRefuseUnlessAllowedAndChangeNothing) {
    ASSERT_TRUE(SaveTeacherList(s.Reopen(), CellGrid{{{"姓名"}, {"甲"}, {"乙"}}}).outcome.ok);
    const std::string before = DatabaseBytes();
    const RotaAutoResult refused = ApplyRotaAuto(s.Reopen(), {2, true, true}, false);
    EXPECT_FALSE(refused.outcome.ok);
    // Sessions 1 and 2 use three rooms of 2, so 6 are needed and 4 are missing with two teachers.
    // Session 3 uses two rooms, so 4 are needed and 2 are missing.
    EXPECT_EQ(refused.outcome.message,
              "监考老师不够,以下场次有空缺:\n"
              "第1场 2027-01-12 08:00-09:30 语文、数学: 缺4人(需6人,可监考2人)\n"
              "第2场 2027-01-12 10:00-11:30 数学、语文: 缺4人(需6人,可监考2人)\n"
              "第3场 2027-01-13 08:00-09:30 英语: 缺2人(需4人,可监考2人)");
    EXPECT_EQ(DatabaseBytes(), before);
    const RotaAutoResult allowed = ApplyRotaAuto(s.Reopen(), {2, true, true}, true);
    ASSERT_TRUE(allowed.outcome.ok);
    EXPECT_EQ(allowed.summary, "共需16人次,已安排6,缺10; 每人3场");
    // Two teachers can fill one room a session when they sit together, so 3 of the 8 places are
    // full and 5 are short. Spreading them over two rooms would leave all 8 short.
    EXPECT_EQ(MissingOf(State()).size(), 5u);
}

TEST_F(RotaSchedule, ChoicesListTheEligibleByLoadAndSayWhyTheOthersAreNot) {
    ASSERT_TRUE(SetRotaPlace(s.Reopen(), 1, "第2考场", {"赵敏"}, false).outcome.ok);
    ASSERT_TRUE(SetRotaPlace(s.Reopen(), 2, "第2考场", {"李娜"}, false).outcome.ok);
    const std::vector<TeacherChoice> choices = ChoicesFor(State(), 1, "第1考场");
    // These are the expected entries, not their expected order; the checks below pick them by
    // index. 张伟 has two reasons because 一(1)班 sits in this room and takes 语文 in session 1.
    const std::vector<TeacherChoice> expected = {
        {"李娜", 1, {}},
        {"张伟", 0, {"本班", "本学科"}},
        {"王芳", 0, {}},
        {"赵敏", 1, {"已在第2考场", "已达上限"}},
        {"刘强", 0, {"不监考场次"}},
        {"陈杰", 0, {}},
    };
    // Eligible teachers come first with the lowest load in front, so 李娜 with one duty follows 王芳
    // and 陈杰 with none.
    EXPECT_EQ(choices[0], (TeacherChoice{"王芳", 0, {}}));
    EXPECT_EQ(choices[1], (TeacherChoice{"陈杰", 0, {}}));
    EXPECT_EQ(choices[2], expected[0]);
    // Those with a reason follow in the order of the teacher list, not by load: 赵敏 with 1 stands
    // between two teachers with 0.
    EXPECT_EQ(std::vector<TeacherChoice>(choices.begin() + 3, choices.end()),
              std::vector<TeacherChoice>({expected[1], expected[3], expected[4]}));
}

TEST_F(RotaSchedule, HandSettingRefusesEachFaultAndForcesOnlyWhatAConfirmationMay) {
    const std::string before = DatabaseBytes();
    // Each row breaks one thing. 第3考场 holds only grade 二, whose cell for session 3 is blank in the
    // timetable, so the room exists but has no exam then.
    const std::tuple<int, std::string, std::vector<std::string>, std::string> refusals[] = {
        {9, "第1考场", {"李娜"}, "考试场次表中没有第9场!"},
        {1, "第7考场", {"李娜"}, "没有第7考场,或该考场没有学生!"},
        {3, "第3考场", {"李娜"}, "第3考场在第3场没有考试!"},
        {1, "第1考场", {"钱多"}, "教师名单中没有钱多!"},
        {1, "第1考场", {"李娜", "李娜"}, "李娜填了两次!"},
        {1, "第1考场", {"张伟"}, "第1考场第1场的监考老师不合安排规则:\n张伟: 本班、本学科"},
    };
    for (const auto& [session, room, names, message] : refusals) {
        EXPECT_EQ(SetRotaPlace(s.Reopen(), session, room, names, false).outcome.message, message);
    }
    // One comparison after the loop covers all the refusals, since a write by any of them would
    // show here.
    EXPECT_EQ(DatabaseBytes(), before);
    // The same 张伟 who was refused above is accepted once the last argument confirms him.
    ASSERT_EQ(SetRotaPlace(s.Reopen(), 1, "第1考场", {"张伟", "李娜"}, true).outcome.message,
              "设置成功");
    // Confirmation does not help here: a teacher cannot be in two rooms in one session.
    EXPECT_EQ(SetRotaPlace(s.Reopen(), 1, "第2考场", {"李娜"}, true).outcome.message,
              "李娜已在第1考场监考第1场,同一场次不能监考两个考场!");
    // The place is copied within this expression because State() returns a temporary. Its last
    // list names only 张伟, who needed the confirmation, and not 李娜, who fits the rules.
    const RotaPlace placed = *FindPlace(State(), 1, "第1考场");
    EXPECT_EQ(placed, (RotaPlace{1, "第1考场", {"张伟", "李娜"}, true, true, {"张伟"}}));
}

TEST_F(RotaSchedule, AutomaticAssignmentKeepsLockedPlacesAndUndoPutsBackWhatWasThere) {
    // Confirmation is needed because 刘强 is not available for session 1.
    ASSERT_TRUE(SetRotaPlace(s.Reopen(), 1, "第1考场", {"李娜", "刘强"}, true).outcome.ok);
    ASSERT_TRUE(SetRotaPlace(s.Reopen(), 2, "第1考场", {"陈杰"}, false).outcome.ok);
    // A place set by hand is locked from the start, so it has to be unlocked before the planner
    // may replace 陈杰.
    ASSERT_TRUE(LockRotaPlace(s.Reopen(), 2, "第1考场", false).ok);
    // Taken after the unlocking, so undo has to restore the lock state as well as the names.
    const std::vector<RotaPlace> before = State().records.places;
    ASSERT_TRUE(ApplyRotaAuto(s.Reopen(), {2, true, true}, true).outcome.ok);
    EXPECT_EQ(NamesAt(1, "第1考场"), (std::vector<std::string>{"李娜", "刘强"}));
    EXPECT_EQ(NamesAt(2, "第1考场").size(), 2u);  // unlocked: planned anew
    // A hand edit after the automatic run does not stop the undo, which goes back to the schedule
    // before the run and not just before this edit.
    ASSERT_TRUE(ClearRotaPlace(s.Reopen(), 1, "第2考场").ok);
    EXPECT_EQ(UndoRotaAuto(s.Reopen()).message, "已撤销自动安排");
    EXPECT_EQ(State().records.places, before);
    // Undo reaches back one step only; using it consumes what was kept.
    EXPECT_EQ(UndoRotaAuto(s.Reopen()).message, "没有可以撤销的自动安排!");
    EXPECT_EQ(LockRotaPlace(s.Reopen(), 3, "第2考场", true).message,
              "第2考场第3场还没有安排监考老师!");
}

TEST_F(RotaSchedule, SwappingMovesTheTeachersOnlyWhereTheRulesLetThem) {
    ASSERT_TRUE(SetRotaPlace(s.Reopen(), 1, "第1考场", {"王芳"}, false).outcome.ok);
    ASSERT_TRUE(SetRotaPlace(s.Reopen(), 1, "第2考场", {"李娜"}, false).outcome.ok);
    ASSERT_TRUE(SetRotaPlace(s.Reopen(), 1, "第3考场", {"陈杰"}, false).outcome.ok);
    // 第3考场 seats 二(1)班, which sits 数学 in session 1: that is both the class and the subject of 王芳.
    EXPECT_EQ(SwapRotaPlaces(s.Reopen(), 1, "第1考场", "第3考场").message,
              "王芳不能监考第3考场第1场: 本班、本学科");
    // This swap also shows that the refused one left 王芳 where she was, since she must now arrive
    // in 第2考场.
    ASSERT_TRUE(SwapRotaPlaces(s.Reopen(), 1, "第1考场", "第2考场").ok);
    EXPECT_EQ(NamesAt(1, "第1考场"), std::vector<std::string>{"李娜"});
    EXPECT_EQ(NamesAt(1, "第2考场"), std::vector<std::string>{"王芳"});
}

TEST_F(RotaSchedule, PlacesThatNoLongerFitAreDroppedAndSaidSoAtTheNextView) {
    ASSERT_TRUE(SetRotaPlace(s.Reopen(), 1, "第3考场", {"李娜"}, false).outcome.ok);
    ASSERT_TRUE(ClearRoom(s.Reopen(), "第3考场").ok);
    RotaState state = State();
    // The place was valid when it was saved. Reading finds the room empty, leaves the place out of
    // the state and reports it in the notes.
    EXPECT_EQ(state.notes,
              std::vector<std::string>({"第1场第3考场的监考安排已删除: 该考场已没有学生"}));
    EXPECT_TRUE(state.records.places.empty());
    // The next write keeps the schedule without them.
    ASSERT_TRUE(SetRotaPlace(s.Reopen(), 1, "第1考场", {"李娜"}, false).outcome.ok);
    EXPECT_EQ(State().notes, std::vector<std::string>());
}

// A new teacher list takes the places of the teachers it no longer has at once and says so in
// its own message, so no later view repeats it; other places that no longer fit go with them.
TEST_F(RotaSchedule, ATeacherListWithoutPlannedTeachersEmptiesTheirPlacesOnceAndSaysSo) {
    // The three places cover three outcomes: one loses its room, one loses one of two teachers,
    // and one loses its only teacher.
    ASSERT_TRUE(SetRotaPlace(s.Reopen(), 1, "第3考场", {"李娜"}, false).outcome.ok);
    ASSERT_TRUE(SetRotaPlace(s.Reopen(), 2, "第2考场", {"赵敏", "李娜"}, false).outcome.ok);
    ASSERT_TRUE(SetRotaPlace(s.Reopen(), 1, "第2考场", {"王芳"}, false).outcome.ok);
    ASSERT_TRUE(ClearRoom(s.Reopen(), "第3考场").ok);
    const CellGrid onlyLiNa{{{"姓名"}, {"李娜"}}};
    const std::string before = DatabaseBytes();
    // With emptyPlaces off, the call refuses and sets plannedPlaces, so a caller can ask before
    // saving. The place in 第3考场 is not mentioned, as 李娜 stays on the list.
    const TeacherListSaving asked = SaveTeacherList(s.Reopen(), onlyLiNa, {.emptyPlaces = false});
    EXPECT_FALSE(asked.outcome.ok);
    EXPECT_TRUE(asked.plannedPlaces);
    EXPECT_EQ(asked.outcome.message,
              "新的教师名单中没有已安排监考的王芳、赵敏,以下2处监考将缺人:\n"
              "第1场第2考场: 王芳\n第2场第2考场: 赵敏");
    EXPECT_EQ(DatabaseBytes(), before);

    const TeacherListSaving saved = SaveTeacherList(s.Reopen(), onlyLiNa);
    EXPECT_EQ(saved.outcome.message,
              "已保存教师1人\n第1场第3考场的监考安排已删除: 该考场已没有学生\n"
              "新的教师名单中没有已安排监考的王芳、赵敏,以下2处监考现在缺人:\n"
              "第1场第2考场: 王芳\n第2场第2考场: 赵敏");
    const RotaState state = State();
    EXPECT_EQ(state.notes, std::vector<std::string>());
    // A place left without names is removed entirely, while session 2 keeps its place with 李娜
    // alone.
    EXPECT_EQ(state.records.places,
              std::vector<RotaPlace>({{2, "第2考场", {"李娜"}, true, true, {}}}));
    // 第3考场 has no students now: two rooms sit each of the three sessions.
    EXPECT_EQ(RotaSummaryLine(state), "共需12人次,已安排1,缺11; 每人1场");
}

TEST_F(RotaSchedule, ImportsAndTemplatesNeedARosterAndSayWhatIsWrong) {
    const TempFolder empty;
    Exam none(empty.path(), "空考试");
    EXPECT_EQ(SaveTimetable(none, kTimetable).message, exam::kNoRoster);
    EXPECT_EQ(ApplyRotaAuto(none, {}, false).outcome.message, exam::kNoRoster);
    // Session, room and teacher are all unknown here too, so the answer shows that the roster is
    // checked first.
    EXPECT_EQ(SetRotaPlace(none, 1, "第1考场", {"甲"}, false).outcome.message, exam::kNoRoster);
    EXPECT_EQ(WriteTimetableTemplate(none, empty / "x.xls").message, exam::kNoRoster);
    EXPECT_EQ(ApplyRotaAuto(s.Reopen(), {3, true, true}, false).outcome.message,
              "每考场监考人数只能是1或2!");
    EXPECT_EQ(ImportTimetable(s.Reopen(), s.folder / "没有.xls").message,
              "找不到所选文件,请重新选择!");
}

TEST(RotaStore, KeepsEveryValueAsGivenAndAFailedSaveChangesNothing) {
    const TempFolder folder;
    const fs::path database = folder / "mingce.mdb";
    // An empty file is enough to open as a database, but the file must exist, as the last checks
    // show.
    WriteFileBytes(database, "");
    ExamDatabase connection;
    ASSERT_TRUE(connection.Open(database));
    RotaStore store(connection);
    // Quotes, a bracket, a semicolon and a comment mark would break any statement that pasted the
    // name in as text; it must come back unchanged.
    const std::string hostile = "O'Brien\"); DROP TABLE 教师名单;--";
    // One teacher has every field filled, the other has empty lists and no limit, so absent values
    // must survive the round trip too.
    const std::vector<Teacher> teachers = {{hostile, {"语文"}, {"一(1)班"}, {"体育"}, {1, 3}, 2},
                                           {"王芳", {}, {}, {}, {}, std::nullopt}};
    ASSERT_TRUE(store.SaveTeachers(teachers));
    ASSERT_TRUE(store.SaveSessions({{1, "2027-01-12", 480, 570, {{1, "语文'"}, {2, "数学"}}}}));
    ASSERT_TRUE(store.SavePlaces({{1, "第1考场", {hostile, "王芳"}, true, true, {hostile}}}));
    // A second connection reads the data, so it has to come from the file and not from the first
    // store's memory.
    ExamDatabase another;
    ASSERT_TRUE(another.Open(database));
    RotaStore again(another);
    const std::optional<RotaRecords> read = again.Load();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->teachers, teachers);
    EXPECT_EQ(read->sessions[0].subjects.at(1), "语文'");
    EXPECT_EQ(read->places[0].names, (std::vector<std::string>{hostile, "王芳"}));
    EXPECT_FALSE(read->hasUndo);

    // A save that fails halfway (its last table cannot be written) changes nothing.
    ASSERT_TRUE(again.SavePlaces({}));
    ExamDatabase third;
    ASSERT_TRUE(third.Open(database));
    RotaStore damaged(third);
    {
        // The block closes this raw connection before the file is read for comparison.
        RosterStore raw;
        ASSERT_TRUE(raw.Connect(database));
        ASSERT_TRUE(raw.Execute("DROP TABLE 监考选项"));
        // A view takes the table's name. It can be read but not written, so the save fails there
        // and its earlier writes have to be rolled back.
        ASSERT_TRUE(raw.Execute("CREATE VIEW 监考选项 AS SELECT 1,1,1,1"));
    }
    const std::string broken = ReadFileBytes(database);
    EXPECT_FALSE(damaged.SaveAutomaticPlaces({{1, "第1考场", {"王芳"}, false, false, {}}}, {}));
    EXPECT_EQ(ReadFileBytes(database), broken);
    EXPECT_TRUE(damaged.Load()->places.empty());
    ExamDatabase none;
    EXPECT_FALSE(none.Open(folder / "none.mdb"));
    // A store over a connection that never opened reports failure through its return values.
    EXPECT_FALSE(RotaStore(none).Load());
    EXPECT_FALSE(RotaStore(none).SavePlaces({}));
}

}  // namespace
}  // namespace quarnel::test
