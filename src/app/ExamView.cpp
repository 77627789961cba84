// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ExamView.h"

#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStringListModel>

#include "app/Controls.h"
#include "app/MainWindow.h"
#include "exam/ExamList.h"
#include "exam/ExamTexts.h"
#include "exam/LastExam.h"
#include "exam/PlanSync.h"
#include "exam/ProgramFolder.h"
#include "exam/RoomCount.h"
#include "exam/RowsBehindPlan.h"
#include "roster/RosterStatusLine.h"

namespace quarnel {
namespace {

// The room count, the rooms, the pending classes, the roster status line and the lock of the
// exam; the count stays locked only when there are rooms.
void ShowExam(MainWindow& window) {
    Exam& exam = window.CurrentExam();
    const std::int64_t rooms = exam.RoomCount();
    window.组合框1->setEditText(QString::number(rooms));
    ShowItems(window.列表框1, Exam::RoomNames(rooms));
    RefreshPendingClasses(window);
    if (exam.HasDatabase()) {
        ShowRosterCount(window);
    } else {
        window.标签16->clear();
    }
    if (rooms > 0) {
        LockRoomCount(window);
    } else {
        UnlockRoomCount(window);
    }
}

// The window holds the program folder's lock: the exam it shows is brought in line with its
// plan before anything else is done to it. Students of a roster changed behind the plan are moved
// into other rooms only on Yes. A refusal (a damaged file) is told; the window then shows the exam
// as its plan reads.
void BringShownExamInLine(MainWindow& window) {
    Exam& exam = window.CurrentExam();
    const Outcome inLine = BringExamInLine(exam);
    if (!IsReseatRefusal(inLine.message)) {
        Message(window, inLine.message);
    } else if (window.desktop.AskYesNo(&window,
                                       Qs(inLine.message + "\n确定按现有名册重新安排考场吗?"))) {
        Message(window, BringExamInLine(exam, true).message);
    }
}

}  // namespace

void RunStartup(MainWindow& window) {
    // Before the exam is opened and anything written: what a killed run left is put right.
    RecoverKilledRuns(window.programFolder);
    window.编辑框1->setText(Qs(Exam::LastExamName(window.programFolder)));
    for (int i = 1; i <= kRoomCountChoices; ++i) window.组合框1->addItem(QString::number(i));
    BringShownExamInLine(window);
    ShowExam(window);
    RefreshExamNames(window);
}

void SwitchExam(MainWindow& window) {
    if (!window.CurrentExam().CheckName(false).ok) return;
    BringShownExamInLine(window);
    ShowWholeExam(window);
    // The exam shown is the one worked on: the next start shows it again.
    Message(window, RememberShownExam(window.CurrentExam()).message);
}

void ShowWholeExam(MainWindow& window) {
    window.列表框3->clear();
    for (QLineEdit* field : {window.编辑框2, window.编辑框3, window.编辑框4, window.编辑框5}) {
        field->clear();
    }
    window.标签14->clear();
    window.countedClass.clear();
    ShowExam(window);
}

void RefreshPendingClasses(MainWindow& window) {
    ShowItems(window.列表框2, window.CurrentExam().PendingClasses());
}

void RefreshExamNames(MainWindow& window) {
    QStringList names;
    for (const ExamSummary& exam : ListExams(window.programFolder)) names << Qs(exam.name);
    auto* model = static_cast<QStringListModel*>(window.编辑框1->completer()->model());
    model->setStringList(names);
}

void ShowRosterCount(MainWindow& window) {
    window.标签16->setText(Qs(RosterStatusLine(window.CurrentExam())));
}

}  // namespace quarnel
