// SPDX-License-Identifier: GPL-3.0-or-later
// The room pack as plain pages: what it reads of an exam, which pages each form makes for which
// rooms and sittings, and what it refuses.
#include "pack/RoomPack.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/ExamFixture.h"
#include "support/ExamSession.h"

namespace quarnel::test {
namespace {

// 第1考场: 一(1)班 1-3 beside 一(2)班 1-2; 第2考场: 一(1)班 4-40 alone; 第3考场 empty.
class RoomPack : public ::testing::Test {
  protected:
    // The exam goes through the disk: students are seeded and rooms planned in the session's
    // folder, then the pack is read from the reopened session. Each planned room lists its
    // classes, invigilators and location, the lists ending in a comma.
    void SetUp() override {
        std::vector<Student> first = MakeClass(1, 1, 40), second = MakeClass(1, 2, 2);
        // The split leaves 40 - 3 = 37 students in the second room. Later tests depend on that
        // number: it needs a second page of sign-in sheets and of desk labels, and it overfills a
        // plan of 5 by 7 = 35 desks.
        for (std::size_t i = 0; i < first.size(); ++i)
            first[i].room = i < 3 ? "第1考场" : "第2考场";
        for (Student& s : second) s.room = "第1考场";
        SeedExam(session.folder.path(), session.name, Interleaved({first, second}));
        PlanRooms(session.folder.path(), session.name,
                  {{"一(1)班,一(2)班,", "张老师,李老师,", "一号楼101"},
                   {"一(1)班,", "王老师,", ""},
                   {"", "", ""}},
                  "一(1)班,一(2)班,");
        pack = ReadPackExam(session.Reopen()).value();
    }

    // Builds a pack that is meant to succeed. The default is a single sitting with nothing filled
    // in, so forms that depend on sittings are still made once.
    static std::vector<Page> Pages(const PackExam& exam, std::vector<PackForm> forms,
                                   std::vector<Sitting> sittings = {Sitting{}},
                                   DeskGridChoice grid = {}) {
        RoomPackBuilt built = BuildRoomPack(exam, sittings, {std::move(forms), grid});
        // EXPECT, since ASSERT cannot be used in a function that returns a value; after a refusal
        // the caller still gets whatever pages there are.
        EXPECT_TRUE(built.outcome.ok) << built.outcome.message;
        // The pages are a member of a local, which return would copy without the explicit move.
        return std::move(built.document.pages);
    }

    // Looks for a part of a single text, so a label with more words around it still matches, but
    // words split between two texts do not.
    static bool HasText(const Page& page, std::string_view text) {
        return std::any_of(page.texts.begin(), page.texts.end(), [&](const PageText& t) {
            return t.text.find(text) != std::string::npos;
        });
    }

    // GoogleTest makes a new fixture for each test, so each one seeds its own session and may
    // change its pack freely.
    ExamSession session;
    PackExam pack;
};

TEST_F(RoomPack, ReadsEveryRoomWithItsClassesStudentsAndInvigilators) {
    ASSERT_EQ(pack.rooms.size(), 3u);
    EXPECT_EQ(pack.name, session.name);
    const PackRoom& first = pack.rooms[0];
    EXPECT_EQ(first.name, "第1考场");
    EXPECT_EQ(first.location, "一号楼101");
    EXPECT_EQ(first.invigilators, (std::vector<std::string>{"张老师", "李老师"}));
    ASSERT_EQ(first.classes.size(), 2u);
    EXPECT_EQ(first.classes[0].label, "一(1)班");
    EXPECT_EQ(first.classes[0].ranges, std::vector<std::string>{"1-3"});
    ASSERT_EQ(first.classes[0].students.size(), 3u);
    EXPECT_EQ(first.classes[0].students[2].name, "学生3");
    EXPECT_EQ(first.classes[0].ExamNumberRange(), "101001 - 101003");
    EXPECT_EQ(first.classes[1].ExamNumberRange(), "102001 - 102002");
    EXPECT_EQ(first.StudentCount(), 5);
    // Two classes share the desks, so the room needs as many as its larger class has students: 3
    // and 2 students make 5 heads at 3 desks.
    EXPECT_EQ(first.DeskCount(), 3);
    EXPECT_EQ(pack.rooms[1].classes.at(0).ranges, std::vector<std::string>{"4-40"});
    EXPECT_EQ(pack.rooms[1].DeskCount(), 37);
    EXPECT_TRUE(pack.rooms[2].classes.empty());

    // Desk by desk, the left class's student first.
    std::vector<std::string> order;
    for (const SeatedStudent& s : SeatOrder(first)) {
        // Desk and exam number are joined into one string, so "1101001" is desk 1 with number
        // 101001. Desk 3 appears once because the second class has no third student.
        order.push_back(std::to_string(s.desk) + s.student->examNumber);
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{"1101001", "1102001", "2101002", "2102002", "3101003"}));
}

// Per form: its pages for the two rooms with classes (the empty room has none) and their
// orientation.
TEST_F(RoomPack, EachFormMakesItsPagesInItsOrientation) {
    // The counts follow from rooms of 5 and 37 students. Forms with a page per room give 2, the
    // sign-in sheets 1 + 2 = 3, and the room list and the envelopes fit both rooms on one page.
    const struct {
        PackForm form;
        std::size_t pages;
        bool landscape;
    } cases[] = {
        {PackForm::RoomList, 1, false},    {PackForm::DoorLabels, 2, true},
        {PackForm::SeatPlans, 2, true},    {PackForm::SignInSheets, 3, false},  // 37 students: 2
        {PackForm::RoomRecords, 2, false}, {PackForm::Envelopes, 1, false},
        {PackForm::DeskLabels, 3, false},  // 5 labels, then 37 on two pages
    };
    // Sums the expected pages of the single forms, 14 in all, to compare with a pack that holds
    // all the forms at once.
    std::size_t all = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.form));
        const std::vector<Page> pages = Pages(pack, {c.form});
        EXPECT_EQ(pages.size(), c.pages);
        for (const Page& page : pages) {
            EXPECT_EQ(page.width > page.height, c.landscape);
            EXPECT_TRUE(HasText(page, session.name));  // every page carries the exam
            // Checks the boxes the texts are given, not the drawn glyphs: a box reaching over the
            // page edge fails here before any PDF is made.
            for (const PageText& text : page.texts) {
                EXPECT_GE(text.box.left, 0);
                EXPECT_GE(text.box.top, 0);
                EXPECT_LE(text.box.Right(), page.width);
                EXPECT_LE(text.box.Bottom(), page.height);
            }
        }
        all += c.pages;
    }
    std::vector<PackForm> every;
    for (const PackFormName& form : PackForms()) every.push_back(form.form);
    std::reverse(every.begin(), every.end());  // printed in the forms' own order all the same
    const std::vector<Page> pages = Pages(pack, every);
    ASSERT_EQ(pages.size(), all);
    EXPECT_TRUE(HasText(pages.front(), "考场分布表"));
    // 101040 is the number of the last student of the 40, so finding it on the last page shows
    // that the desk labels close the pack although they were asked for first.
    EXPECT_TRUE(HasText(pages.back(), "101040"));
}

// The forms made per sitting are made once for each, with its subject and time and its
// invigilators where they are not the room's.
TEST_F(RoomPack, PerSittingFormsAreMadeForEverySitting) {
    // The first sitting names no invigilators and falls back on the room's own; the second
    // replaces them for 第1考场 alone, keyed by the room's name.
    Sitting chinese{.subject = "语文", .date = "6月7日", .time = "9:00-11:30"};
    Sitting maths{.subject = "数学",
                  .date = "6月7日",
                  .time = "15:00-17:00",
                  .invigilators = {{"第1考场", {"赵老师"}}}};
    const std::vector<Page> records = Pages(pack, {PackForm::RoomRecords}, {chinese, maths});
    // Two rooms times two sittings. The pages go room by room, with the sittings inside each room:
    // 0 and 1 are the first room's, 3 is the second room's maths page.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_TRUE(HasText(records[0], "语文"));
    EXPECT_TRUE(HasText(records[0], "张老师、李老师"));
    EXPECT_TRUE(HasText(records[1], "数学"));
    EXPECT_TRUE(HasText(records[1], "15:00-17:00"));
    EXPECT_TRUE(HasText(records[1], "赵老师"));
    // The sitting's invigilators replace the room's, they are not added to them.
    EXPECT_FALSE(HasText(records[1], "张老师"));
    // The second room has no entry in the maths sitting, so its own teacher stays.
    EXPECT_TRUE(HasText(records[3], "王老师"));
    // The three sheets of one sitting, made twice.
    EXPECT_EQ(Pages(pack, {PackForm::SignInSheets}, {chinese, maths}).size(), 6u);
    const std::vector<Page> envelopes = Pages(pack, {PackForm::Envelopes}, {chinese, maths});
    // The two rooms' envelopes for both sittings still share one page.
    ASSERT_EQ(envelopes.size(), 1u);
    EXPECT_TRUE(HasText(envelopes[0], "科目: 数学"));
}

// A school's room list runs over pages, each with the heading and its page number.
TEST(RoomPackRoomList, RepeatsItsHeadingOnEveryPage) {
    // Built by hand without a session, since BuildRoomPack needs just the struct; 45 rooms are
    // enough to fill three pages.
    PackExam school{"期末", {}};
    for (int n = 1; n <= 45; ++n) {
        PackRoom& room = school.rooms.emplace_back();
        room.index = n;
        room.name = "第" + std::to_string(n) + "考场";
        room.classes.push_back({"一(1)班", {"1-30"}, {{"学生", std::to_string(n)}}});
    }
    const RoomPackBuilt built =
        BuildRoomPack(school, std::vector<Sitting>{Sitting{}}, {{PackForm::RoomList}, {}});
    // Asserted because the loop below indexes pages 0 to 2.
    ASSERT_EQ(built.document.pages.size(), 3u);
    std::vector<std::string> rooms;
    for (std::size_t p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        const Page& page = built.document.pages[p];
        std::vector<std::string> texts;
        // Whole texts are compared here, not parts as in HasText: the heading "考场" would otherwise
        // be found inside any room's name.
        for (const PageText& text : page.texts) texts.push_back(text.text);
        for (const char* heading :
             {"期末 考场分布表", "考场", "地点", "人数", "考试班级", "起止考号", "监考老师"}) {
            EXPECT_NE(std::find(texts.begin(), texts.end(), heading), texts.end()) << heading;
        }
        const std::string number = "第" + std::to_string(p + 1) + "页 共3页";
        EXPECT_NE(std::find(texts.begin(), texts.end(), number), texts.end());
        for (const std::string& text : texts) {
            // Picks out the room names: the column heading "考场" lacks the leading 第, and the page
            // number ends in 页.
            if (text.starts_with("第") && text.ends_with("考场")) rooms.push_back(text);
        }
    }
    ASSERT_EQ(rooms.size(), 45u);  // every room once, in order
    EXPECT_EQ(rooms.front(), "第1考场");
    EXPECT_EQ(rooms.back(), "第45考场");
}

TEST_F(RoomPack, RefusesWhatCannotBePrinted) {
    // Returns just the message, which is empty when the pack is built, so one helper serves both
    // the refusals and the accepted case.
    const auto refusal = [&](std::vector<PackForm> forms, DeskGridChoice grid) {
        return BuildRoomPack(pack, std::vector<Sitting>{Sitting{}}, {std::move(forms), grid})
            .outcome.message;
    };
    EXPECT_EQ(refusal({PackForm::SeatPlans}, {5, 7, DeskOrder::Snake}),
              "第2考场有37个座位,座位表只有5列7行共35个座位,请增加列数或行数!");
    // A chosen 0 is not the same as no choice: {} leaves the number to be worked out, while 0 is
    // out of range and refused.
    EXPECT_EQ(refusal({PackForm::SeatPlans}, {0, {}, DeskOrder::Snake}),
              "座位表的列数只能是1到20之间的整数!");
    EXPECT_EQ(refusal({PackForm::SeatPlans}, {{}, 21, DeskOrder::Snake}),
              "座位表的行数只能是1到20之间的整数!");
    EXPECT_EQ(refusal({}, {}), "请至少选择一种表格!");
    // The grid matters to the seat plans alone.
    EXPECT_EQ(refusal({PackForm::DeskLabels}, {1, 1, DeskOrder::Snake}), "");

    // Parsing keeps the order in which the forms were typed; the forms' own order comes in when
    // the pages are built.
    const ParsedForms parsed = ParsePackForms("桌贴,分布表");
    EXPECT_TRUE(parsed.outcome.ok);
    EXPECT_EQ(parsed.forms, (std::vector<PackForm>{PackForm::DeskLabels, PackForm::RoomList}));
    // One bad entry refuses the whole list: an unknown name, the empty entry after a trailing
    // comma, an unknown name after two good ones, or nothing at all.
    for (const char* list : {"座位", "分布表,", "分布表,门贴,考场表", ""}) {
        EXPECT_EQ(ParsePackForms(list).outcome.ok, false) << list;
    }
    EXPECT_EQ(ParsePackForms("分布表,考场表").outcome.message,
              "没有表格\"考场表\",可选的表格有: 分布表,门贴,座位表,签到表,记录表,袋贴,桌贴");
}

}  // namespace
}  // namespace quarnel::test
