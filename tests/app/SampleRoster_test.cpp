// SPDX-License-Identifier: GPL-3.0-or-later
// The sample roster a new user tries first imports completely.
#include <gtest/gtest.h>
#include <QLabel>
#include <QListWidget>

#include "support/ExamFixture.h"
#include "support/TestWindow.h"

namespace quarnel::test {
namespace {

TEST(SampleRoster, ImportsSixHundredStudentsInTwelveClasses) {
    TestWindow t;
    t.Start();
    t.TypeExamName("示例考试");
    t.desktop.fileAnswers.push_back(Q(QUARNEL_SOURCE_DIR "/samples/示例名册.xls"));
    t.Click(t->按钮1);
    EXPECT_EQ(t.desktop.messages, QStringList{Q("导入完毕!")});
    EXPECT_EQ(t->标签16->text(), Q("全校共有学生 600 人"));
    ASSERT_EQ(t->列表框2->count(), 12);
    EXPECT_EQ(t->列表框2->item(0)->text(), Q("一(1)班"));
    EXPECT_EQ(t->列表框2->item(11)->text(), Q("三(4)班"));
    const std::vector<Student> roster = ReadRoster(t.programFolder(), "示例考试");
    ASSERT_EQ(roster.size(), 600u);
    EXPECT_EQ(roster.front().examNumber, "2026101001");
    EXPECT_EQ(roster.back().examNumber, "2026304050");
    EXPECT_EQ(roster.back().seat, "50");
}

}  // namespace
}  // namespace quarnel::test
