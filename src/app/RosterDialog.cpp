// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RosterDialog.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "app/Controls.h"
#include "app/ExamView.h"
#include "app/FormBuilding.h"
#include "app/MainWindow.h"
#include "exam/ExamList.h"
#include "roster/ClassStudentList.h"
#include "roster/StudentEdit.h"

namespace quarnel {
namespace {

enum Column { kPosition, kName, kSeat, kExamNumber, kSitting, kRoom, kColumns };

constexpr const char* kChooseStudent = "请先在列表中选择学生!";

}  // namespace

RosterDialog::RosterDialog(MainWindow& window_) : QDialog(&window_), window(window_) {
    setObjectName(QStringLiteral("RosterWindow"));
    setWindowTitle(QStringLiteral("名册管理"));
    setFixedSize(520, 360);
    BuildControls();
    WireEvents();
    for (const std::string& label : window.CurrentExam().Classes()) classBox->addItem(Qs(label));
    ShowClass();
}

void RosterDialog::BuildControls() {
    classCaption = PlaceControl<QLabel>(this, "classCaption", "班级:", {8, 10, 40, 24});
    classBox = PlaceControl<QComboBox>(this, "classBox", "", {48, 10, 120, 24});
    students = PlaceControl<QTableWidget>(this, "students", "", {8, 42, 392, 276});
    students->setColumnCount(kColumns);
    students->setHorizontalHeaderLabels({QStringLiteral("序号"), QStringLiteral("姓名"),
                                         QStringLiteral("座号"), QStringLiteral("考号"),
                                         QStringLiteral("状态"), QStringLiteral("考场")});
    students->verticalHeader()->setVisible(false);
    students->horizontalHeader()->setStretchLastSection(true);
    students->setSelectionBehavior(QAbstractItemView::SelectRows);
    students->setSelectionMode(QAbstractItemView::SingleSelection);
    students->setEditTriggers(QAbstractItemView::NoEditTriggers);
    nameCaption = PlaceControl<QLabel>(this, "nameCaption", "姓名:", {408, 42, 104, 20});
    nameBox = PlaceControl<QLineEdit>(this, "nameBox", "", {408, 62, 104, 24});
    seatCaption = PlaceControl<QLabel>(this, "seatCaption", "座号:", {408, 88, 104, 20});
    seatBox = PlaceControl<QLineEdit>(this, "seatBox", "", {408, 108, 104, 24});
    examNumberCaption =
        PlaceControl<QLabel>(this, "examNumberCaption", "考号:", {408, 134, 104, 20});
    examNumberBox = PlaceControl<QLineEdit>(this, "examNumberBox", "", {408, 154, 104, 24});
    addButton = PlaceControl<QPushButton>(this, "addButton", "添加到班末", {408, 186, 104, 26});
    editButton = PlaceControl<QPushButton>(this, "editButton", "修改所选", {408, 216, 104, 26});
    withdrawButton =
        PlaceControl<QPushButton>(this, "withdrawButton", "退出考试", {408, 246, 104, 26});
    restoreButton =
        PlaceControl<QPushButton>(this, "restoreButton", "恢复参加", {408, 276, 104, 26});
    removeExamButton =
        PlaceControl<QPushButton>(this, "removeExamButton", "删除本次考试...", {8, 326, 120, 26});
    closeButton = PlaceControl<QPushButton>(this, "closeButton", "关闭", {432, 326, 80, 26});
    for (QPushButton* button :
         {addButton, editButton, withdrawButton, restoreButton, removeExamButton, closeButton}) {
        button->setAutoDefault(false);
    }
}

void RosterDialog::WireEvents() {
    connect(classBox, &QComboBox::currentIndexChanged, this, [this] { ShowClass(); });
    connect(students, &QTableWidget::itemSelectionChanged, this, [this] { ShowSelectedStudent(); });
    connect(addButton, &QPushButton::clicked, this, [this] { Add(); });
    connect(editButton, &QPushButton::clicked, this, [this] { Edit(); });
    connect(withdrawButton, &QPushButton::clicked, this, [this] { Withdraw(); });
    connect(restoreButton, &QPushButton::clicked, this, [this] { Restore(); });
    connect(removeExamButton, &QPushButton::clicked, this, [this] { RemoveExam(); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
}

std::string RosterDialog::ClassShown() const { return Utf8(classBox->currentText()); }

int RosterDialog::SelectedPosition() const {
    const QList<QTableWidgetItem*> selected = students->selectedItems();
    return selected.isEmpty() ? 0 : selected.front()->row() + 1;
}

void RosterDialog::ShowClass() {
    students->setRowCount(0);
    const std::string label = ClassShown();
    if (label.empty()) return;
    const ClassStudentList shown = ListClassStudents(window.CurrentExam(), label);
    students->setRowCount(static_cast<int>(shown.students.size()));
    for (const ListedStudent& s : shown.students) {
        const QString texts[kColumns] = {
            QString::number(s.position),
            Qs(s.fields.name),
            Qs(s.fields.seat),
            Qs(s.fields.examNumber),
            s.withdrawn ? QStringLiteral("已退出") : QStringLiteral("参加"),
            s.withdrawn ? QString() : Qs(s.room)};
        for (int column = 0; column < kColumns; ++column) {
            students->setItem(s.position - 1, column, new QTableWidgetItem(texts[column]));
        }
    }
    students->resizeColumnsToContents();
}

void RosterDialog::ShowSelectedStudent() {
    const int position = SelectedPosition();
    if (position == 0) return;
    nameBox->setText(students->item(position - 1, kName)->text());
    seatBox->setText(students->item(position - 1, kSeat)->text());
    examNumberBox->setText(students->item(position - 1, kExamNumber)->text());
}

void RosterDialog::Changed(const Outcome& result) {
    window.desktop.ShowMessage(this, Qs(result.message));
    if (!result.ok) return;
    ShowClass();
    ShowWholeExam(window);
}

void RosterDialog::Add() {
    Changed(
        AddStudent(window.CurrentExam(), ClassShown(),
                   {Utf8(nameBox->text()), Utf8(seatBox->text()), Utf8(examNumberBox->text())}));
}

void RosterDialog::Edit() {
    const int position = SelectedPosition();
    if (position == 0) {
        window.desktop.ShowMessage(this, QString::fromUtf8(kChooseStudent));
        return;
    }
    Changed(
        EditStudent(window.CurrentExam(), ClassShown(), position,
                    {Utf8(nameBox->text()), Utf8(seatBox->text()), Utf8(examNumberBox->text())}));
}

void RosterDialog::Withdraw() {
    const int position = SelectedPosition();
    if (position == 0) {
        window.desktop.ShowMessage(this, QString::fromUtf8(kChooseStudent));
        return;
    }
    Changed(WithdrawStudent(window.CurrentExam(), ClassShown(), position));
}

void RosterDialog::Restore() {
    const int position = SelectedPosition();
    if (position == 0) {
        window.desktop.ShowMessage(this, QString::fromUtf8(kChooseStudent));
        return;
    }
    Changed(RestoreStudent(window.CurrentExam(), ClassShown(), position));
}

void RosterDialog::RemoveExam() {
    const std::string name = window.ExamName();
    const ExamSummary summary = SummariseExam(window.programFolder, name);
    if (!window.desktop.AskYesNo(this, Qs(RemoveExamQuestion(summary)))) return;
    window.CloseExam();  // its database is closed before its folder moves
    const Outcome removed = quarnel::RemoveExam(window.programFolder, name);
    window.desktop.ShowMessage(this, Qs(removed.message));
    ShowWholeExam(window);
    RefreshExamNames(window);
    if (removed.ok) accept();
}

}  // namespace quarnel
