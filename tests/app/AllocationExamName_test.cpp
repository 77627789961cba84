// SPDX-License-Identifier: GPL-3.0-or-later
// An exam name that cannot be a workspace is refused by every allocation operation before it
// reads or writes anything.
#include <functional>

#include "app/AllocationFixture.h"
#include "exam/ExamWorkspace.h"

namespace quarnel::test {
namespace {

TEST(AllocationExamName, UnusableNameIsRefusedAndNothingChanges) {
    struct Case {
        const char* operation;
        std::function<void(AllocationSession&)> act;
    };
    const Case cases[] = {
        {"SetRoomCount", [](AllocationSession& s) { s.t.ChooseRoomCount(5); }},
        {"ShowRoomClasses", [](AllocationSession& s) { s.t.SelectText(s.t->列表框1, "第1考场"); }},
        {"ShowPendingClass", [](AllocationSession& s) { s.t.SelectText(s.t->列表框2, "一(1)班"); }},
        {"ShowPlacedClass", [](AllocationSession& s) { s.t.SelectText(s.t->列表框3, "一(2)班"); }},
        {"AssignRange", [](AllocationSession& s) { s.Add("1", "5"); }},
        {"ClearRoom", [](AllocationSession& s) { s.t.Click(s.t->按钮4); }},
    };
    for (const char* exam : {"../x", ".."}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.operation) + " with " + exam);
            AllocationSession s;
            MainWindow& w = s.StartTwoClasses();
            s.Choose("第1考场", "一(2)班");
            s.Add("1", "30");
            s.t.SelectText(w.列表框2, "一(1)班");
            const std::string before = s.SetIniBytes();
            // Another program may have such a folder; what counts is that none is made.
            const std::filesystem::path outside = s.t.programFolder().parent_path() / "x";
            const bool outsideBefore = std::filesystem::exists(outside);
            const QString shown = w.编辑框2->text() + w.编辑框5->text() + w.标签14->text();

            s.t.TypeExamName(exam);
            c.act(s);
            EXPECT_EQ(s.t.desktop.messages,
                      QStringList({Q(ExamWorkspace::CheckUsableName(exam).message)}));
            EXPECT_EQ(s.SetIniBytes(), before);
            EXPECT_EQ(w.列表框1->count(), 3);
            EXPECT_EQ(ItemTexts(w.列表框3), QStringList({"一(2)班"}));
            EXPECT_EQ(w.编辑框2->text() + w.编辑框5->text() + w.标签14->text(), shown);
            EXPECT_EQ(s.Rooms(1, 2), RoomsOf(45, {{1, 30, "第1考场"}}));
            EXPECT_EQ(std::filesystem::exists(outside), outsideBefore);
        }
    }
}

}  // namespace
}  // namespace quarnel::test
