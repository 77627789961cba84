// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the roster ahead on a thread of its own gives each group what reading it in place
// gives, however the groups are taken, and leaves the store as it was.
#include "sheets/RosterReadAhead.h"

#include <gtest/gtest.h>

#include "base/WholeFile.h"
#include "exam/ClassLabel.h"
#include "support/ExamSession.h"
#include "support/TempFolder.h"

namespace quarnel::test {
namespace {

// Compares RosterReadAhead with RosterStore::ReadWhere on the same groups of filters and the same
// fields. Placed splits a class over two rooms, the first inFirst students in 第1考场 and the others
// in 第2考场, so that the filters have different answers. The expected answers are read through the
// store first; then a reader is opened on the same database and its groups are taken in several
// orders. Failed is asked after the takes, since an empty answer alone does not tell a failure
// from a filter that matches nobody.
std::vector<Student> Placed(std::vector<Student> students, std::size_t inFirst) {
    for (std::size_t i = 0; i < students.size(); ++i) {
        students[i].room = i < inFirst ? "第1考场" : "第2考场";
    }
    return students;
}

TEST(RosterReadAhead, GivesEachGroupWhatReadingItInPlaceGives) {
    // 一(1)班 has five students in each room, while all six of 一(2)班 are in 第2考场, because inFirst is
    // 0 for them.
    std::vector<Student> roster = Placed(MakeClass(1, 1, 10), 5);
    for (const Student& s : Placed(MakeClass(1, 2, 6), 0)) roster.push_back(s);
    ExamSession session;
    Exam& exam = session.Seed(roster, 2);
    RosterStore& store = exam.Store();

    // The groups cover a filter that matches nobody (一(2)班 in 第1考场), a group with no filters at
    // all, a class without a room condition, and a class that does not exist.
    const std::vector<std::vector<RosterFilter>> groups = {
        {ClassCondition("一(1)班", "第1考场"), ClassCondition("一(2)班", "第1考场")},
        {ClassCondition("一(1)班", "第2考场"), ClassCondition("一(2)班", "第2考场")},
        {},
        {ClassCondition("一(1)班"), ClassCondition("一(9)班")},
    };
    const std::vector<RecordField> fields = {RecordField::Name, RecordField::ExamNumber,
                                             RecordField::Room};
    std::vector<RosterReadAhead::Answer> inPlace;
    for (const auto& group : groups) inPlace.push_back(store.ReadWhere(group, fields));
    // Makes sure the expected answers hold students, so that the comparison below cannot pass on
    // empty lists alone.
    ASSERT_EQ(inPlace[0][0].size(), 5u);
    ASSERT_EQ(inPlace[1][1].size(), 6u);

    {
        RosterReadAhead ahead(exam.Database(), groups, fields);
        // Starts with the last group and then jumps back and forth, so no take can count on the
        // groups before it having been taken.
        for (const std::size_t group : {3, 0, 2, 1}) {
            EXPECT_EQ(ahead.Take(group), inPlace[group]) << group;
        }
        EXPECT_FALSE(ahead.Failed());
    }
    // Given up before anything is taken: the reader stops, and the store reads on here.
    { RosterReadAhead abandoned(exam.Database(), groups, fields); }
    EXPECT_EQ(store.ReadWhere(groups[1], fields), inPlace[1]);
}

TEST(RosterReadAhead, GroupsFarBeyondWhatIsReadAheadComeWhenTaken) {
    ExamSession session;
    Exam& exam = session.Seed(Placed(MakeClass(1, 1, 8), 3), 2);
    const std::vector<std::vector<RosterFilter>> kinds = {
        {ClassCondition("一(1)班", "第1考场")}, {ClassCondition("一(1)班", "第2考场")}, {}};
    // Several times as many groups as the reader keeps ahead.
    std::vector<std::vector<RosterFilter>> groups;
    // The length follows kGroupsAhead, so the list stays longer than the reader's lead when that
    // constant changes.
    for (std::size_t g = 0; g < 3 * RosterReadAhead::kGroupsAhead + 5; ++g) {
        groups.push_back(kinds[g % kinds.size()]);
    }
    const std::vector<RecordField> fields = {RecordField::Name, RecordField::ExamNumber};
    std::vector<RosterReadAhead::Answer> inPlace;
    for (const auto& kind : kinds) inPlace.push_back(exam.Store().ReadWhere(kind, fields));

    std::vector<std::size_t> inOrder(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g) inOrder[g] = g;
    // Taken backwards, the very first take asks for the last group, more than twice the lead past
    // the start.
    const std::vector<std::size_t> backwards(inOrder.rbegin(), inOrder.rend());
    std::vector<std::size_t> everyThird;
    // Takes 2, 5, 8 and so on, passing over two groups each time.
    for (std::size_t g = 2; g < groups.size(); g += 3) everyThird.push_back(g);
    for (const std::vector<std::size_t>& order : {inOrder, backwards, everyThird}) {
        RosterReadAhead ahead(exam.Database(), groups, fields);
        for (const std::size_t group : order) {
            // Groups repeat the three kinds in turn, so group 7 must give the answer of kind 1.
            EXPECT_EQ(ahead.Take(group), inPlace[group % kinds.size()]) << group;
        }
        EXPECT_FALSE(ahead.Failed());
    }
}

TEST(RosterReadAhead, ANonDatabaseFailsInsteadOfReadingEmpty) {
    TempFolder folder;
    const std::filesystem::path notADatabase = folder.path() / "mingce.mdb";
    ASSERT_TRUE(ReplaceWholeFile(notADatabase, "Standard Jet DB"));
    RosterReadAhead ahead(notADatabase, {{ClassCondition("一(1)班")}}, {RecordField::Name});
    // One filter still gets one answer, an empty one, so front() has an element to return.
    EXPECT_TRUE(ahead.Take(0).front().empty());
    EXPECT_TRUE(ahead.Failed());
}

}  // namespace
}  // namespace quarnel::test
