// SPDX-License-Identifier: GPL-3.0-or-later
// The exam numbers window through 按钮10 of the main window: the checks before it opens, its
// form, the preview, 取消 changing nothing and 确定 writing the numbers the labels then print.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "app/AllocationFixture.h"
#include "app/DialogForm.h"
#include "app/ExamNumbersDialog.h"
#include "exam/ExamTexts.h"

namespace quarnel::test {
namespace {

// Drives the exam numbers window from the click that opens it to the numbers stored in the roster.
// The fixture writes an exam to the program folder and starts the main window; each script passed
// to InWindow then runs inside the modal window. Results are checked twice, in the window's
// controls and in the roster read back from the folder, so a preview that wrote something would
// show. The table here gives the name, class, text and rectangle of the controls as the window
// opens, before a script changes them.
const ControlRow kForm[] = {
    {"patternCaption", "QLabel", "考号格式:", {12, 12, 64, 24}},
    {"patternBox", "QLineEdit", "{年2}{考场2}{座号2}", {80, 14, 200, 20}},
    {"yearCaption", "QLabel", "年份:", {292, 12, 40, 24}},
    {"yearBox", "QLineEdit", "", {332, 14, 56, 20}},
    {"tokensNote",
     "QLabel",
     "可用: {年2} {年级1} {年级2} {班级2} {考场2} {考场3} {座号2} {座号3} {班级座号}",
     {12, 40, 376, 36}},
    {"replaceExistingBox", "QCheckBox", "替换已有考号", {12, 78, 160, 24}},
    {"previewTable", "QTableWidget", "", {12, 106, 376, 208}},
    {"previewSummary", "QLabel", "", {12, 318, 376, 24}},
    {"previewButton", "QPushButton", "预览", {12, 356, 80, 28}},
    {"applyButton", "QPushButton", "确定", {216, 356, 80, 28}},
    {"cancelButton", "QPushButton", "取消", {308, 356, 80, 28}},
};

// The session supplies t, the main window and its recorded desktop, so that a test can also build
// a second session of its own.
class ExamNumbersWindow : public ::testing::Test, public AllocationSession {
  protected:
    // 一(1)班 (4) and 一(2)班 (2) in 第1考场, every one placed.
    void StartPlacedExam() {
        std::vector<Student> left = MakeClass(1, 1, 4), right = MakeClass(1, 2, 2);
        // The room goes into the student records before they are seeded, because the roster is
        // what the numbers are made from. Interleaved puts the two classes in turn, so roster
        // order differs from class order.
        for (Student& s : left) s.room = "第1考场";
        for (Student& s : right) s.room = "第1考场";
        SeedExam(t.programFolder(), kExam, Interleaved({left, right}));
        PlanRooms(t.programFolder(), kExam, {{"一(1)班,一(2)班,", "张老师,", ""}},
                  "一(1)班,一(2)班,");
        t.Start();
    }
    void InWindow(const std::function<void(ExamNumbersDialog&)>& script) {
        t.InDialog(t->按钮10, script);
    }
    // Reads from the program folder, not from the window, and in roster order, so that two results
    // can be compared as whole lists.
    std::vector<std::string> StoredNumbers() const {
        std::vector<std::string> numbers;
        for (const Student& s : ReadRoster(t.programFolder(), kExam))
            numbers.push_back(s.examNumber);
        return numbers;
    }
};

TEST_F(ExamNumbersWindow, OpensOnlyForAnExamWithARoster) {
    for (const auto& [examName, message] :
         {std::pair{"", exam::kNoExamName}, std::pair{"期末", kNoRosterForNumbers}}) {
        SCOPED_TRACE(examName);
        // A new session for each name starts with no messages and no windows counted, and its
        // folder holds no 期末.
        AllocationSession session;
        session.t.Start();
        session.t.TypeExamName(examName);
        // Queued before the click, since a modal window would run its script inside that click.
        session.t.desktop.modalScripts.push_back([](QDialog&) { FAIL() << "window opened"; });
        session.t.Click(session.t->按钮10);
        EXPECT_EQ(session.t.desktop.modalCount, 0);
        EXPECT_EQ(session.t.desktop.messages, QStringList{Q(message)});
    }
}

TEST_F(ExamNumbersWindow, PreviewThenCancelChangesNothingAndConfirmWrites) {
    StartPlacedExam();
    const std::vector<std::string> before = StoredNumbers();
    InWindow([&](ExamNumbersDialog& d) {
        EXPECT_EQ(d.windowTitle(), Q("生成考号"));
        EXPECT_EQ(d.minimumSize(), d.maximumSize());
        ExpectControls(d, kForm);
        ExpectNoControlOutside(d, {kForm});
        // Sent as key strokes because Qt applies a line edit's input limits to typing, while
        // setText gets past a validator. The x does not arrive.
        QTest::keyClicks(d.yearBox, "2026x");
        EXPECT_EQ(d.yearBox->text(), "2026");
        t.Click(d.previewButton);  // the numbers there are kept
        EXPECT_EQ(d.previewSummary->text(), Q("生成考号0个,保留原有考号6个"));
        d.replaceExistingBox->click();
        EXPECT_EQ(d.previewTable->rowCount(), 0) << "a changed choice clears the preview";
        t.Click(d.previewButton);
        // item() returns null for a row that does not exist, so a wrong count has to stop the
        // script here.
        ASSERT_EQ(d.previewTable->rowCount(), 6);
        EXPECT_EQ(d.previewTable->item(0, 0)->text(), Q("一(1)班"));
        EXPECT_EQ(d.previewTable->item(0, 2)->text(), Q("第1考场"));
        // 26 from the year 2026, 01 for the room and 01 for the seat.
        EXPECT_EQ(d.previewTable->item(0, 3)->text(), Q("260101"));
        EXPECT_EQ(d.previewTable->item(4, 3)->text(), Q("260102"));  // 一(2)班's first, beside it
        EXPECT_EQ(d.previewSummary->text(), Q("生成考号6个"));
        t.Click(d.cancelButton);
    });
    EXPECT_EQ(StoredNumbers(), before);

    InWindow([&](ExamNumbersDialog& d) {
        d.patternBox->setText(Q("{年2}{考场}"));
        // A refused pattern leaves the window open, so the same script can correct it and go on.
        t.Click(d.applyButton);
        // The first 12 characters are the six of 考号格式中的, two quotation marks and the four of {考场}.
        EXPECT_EQ(t.desktop.messages.back().left(12), Q("考号格式中的\"{考场}\""));
        EXPECT_EQ(StoredNumbers(), before);
        // The 8 is copied as it stands: room 01 and seat 07 give 80107, the last number expected
        // below.
        d.patternBox->setText(Q("8{考场2}{座号2}"));
        // Without this click the six existing numbers would be kept and none generated.
        d.replaceExistingBox->click();
        t.Click(d.applyButton);
    });
    EXPECT_EQ(t.desktop.messages.back(), Q("生成考号6个"));
    // In roster order: 一(1)班 1, 一(2)班 1, 一(1)班 2, 一(2)班 2, 一(1)班 3, 4.
    EXPECT_EQ(StoredNumbers(),
              (std::vector<std::string>{"80101", "80102", "80103", "80104", "80105", "80107"}));
    // The pattern and year written last fill the window the next time.
    InWindow([&](ExamNumbersDialog& d) {
        EXPECT_EQ(d.patternBox->text(), Q("8{考场2}{座号2}"));
        EXPECT_EQ(d.yearBox->text(), Q("26"));
        t.Click(d.cancelButton);
    });
}

}  // namespace
}  // namespace quarnel::test
