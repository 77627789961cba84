// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AutoAllocationDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <algorithm>

#include "app/Controls.h"
#include "app/ExamView.h"
#include "app/FormBuilding.h"
#include "app/MainWindow.h"
#include "base/TextNumber.h"
#include "exam/AutoAllocationApply.h"
#include "exam/ClassLabel.h"
#include "exam/ExamTexts.h"
#include "exam/GradeName.h"

namespace quarnel {
namespace {

const char* const kColumns[] = {"考场", "左侧班级", "起止", "右侧班级", "起止", "人数"};
constexpr int kColumnWidths[] = {64, 64, 56, 64, 56, 44};

QTableWidgetItem* Cell(const std::string& text) {
    auto* item = new QTableWidgetItem(Qs(text));
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

std::string RangeText(const PlannedSide& side) {
    return std::to_string(side.first) + "-" + std::to_string(side.last);
}

}  // namespace

AutoAllocationDialog::AutoAllocationDialog(MainWindow& window_)
    : QDialog(&window_), window(window_) {
    setObjectName(QStringLiteral("AutoAllocationDialog"));
    setWindowTitle(QStringLiteral("自动编排"));
    setFixedSize(560, 396);
    BuildControls();
    WireEvents();
    Initialise();
}

void AutoAllocationDialog::BuildControls() {
    studentsPerRoomCaption =
        PlaceControl<QLabel>(this, "studentsPerRoomCaption", "每考场人数:", {12, 12, 76, 24});
    studentsPerRoomBox =
        PlaceControl<QLineEdit>(this, "studentsPerRoomBox", "30", {92, 14, 56, 20});
    studentsPerRoomBox->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), this));

    arrangementGroup = PlaceControl<QGroupBox>(this, "arrangementGroup", "", {12, 44, 152, 100});
    arrangementGroup->setTitle(QStringLiteral("编排方式"));
    twoClassesOption = PlaceControl<QRadioButton>(arrangementGroup, "twoClassesOption", "两班交叉",
                                                  {12, 22, 128, 20});
    oneClassOption =
        PlaceControl<QRadioButton>(arrangementGroup, "oneClassOption", "单班", {12, 46, 128, 20});
    twoClassesOption->setChecked(true);
    // Unticked, each class is cut into even parts; ticked, into full sides and a rest.
    fillSidesBox =
        PlaceControl<QCheckBox>(arrangementGroup, "fillSidesBox", "尽量坐满", {12, 72, 128, 20});
    sameGradeBox =
        PlaceControl<QCheckBox>(this, "sameGradeBox", "同年级同考场", {24, 150, 140, 24});
    sameGradeBox->setChecked(true);

    classesGroup = PlaceControl<QGroupBox>(this, "classesGroup", "", {12, 180, 152, 162});
    classesGroup->setTitle(QStringLiteral("编排班级"));
    allClassesOption = PlaceControl<QRadioButton>(classesGroup, "allClassesOption", "全部待选班级",
                                                  {12, 22, 128, 20});
    chosenGradesOption = PlaceControl<QRadioButton>(classesGroup, "chosenGradesOption", "所选年级",
                                                    {12, 46, 128, 20});
    allClassesOption->setChecked(true);
    gradeList = PlaceControl<QListWidget>(classesGroup, "gradeList", "", {12, 72, 128, 78});
    gradeList->setEnabled(false);

    previewTable = PlaceControl<QTableWidget>(this, "previewTable", "", {176, 12, 372, 300});
    previewTable->setColumnCount(static_cast<int>(std::size(kColumns)));
    for (int c = 0; c < previewTable->columnCount(); ++c) {
        previewTable->setHorizontalHeaderItem(c,
                                              new QTableWidgetItem(QString::fromUtf8(kColumns[c])));
        previewTable->setColumnWidth(c, kColumnWidths[c]);
    }
    previewTable->verticalHeader()->setVisible(false);
    previewTable->setSelectionMode(QAbstractItemView::NoSelection);
    previewTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    previewSummary = PlaceControl<QLabel>(this, "previewSummary", "", {176, 318, 372, 24});

    previewButton = PlaceControl<QPushButton>(this, "previewButton", "预览", {12, 356, 80, 28});
    undoButton = PlaceControl<QPushButton>(this, "undoButton", "撤销自动编排", {104, 356, 104, 28});
    applyButton = PlaceControl<QPushButton>(this, "applyButton", "确定", {376, 356, 80, 28});
    cancelButton = PlaceControl<QPushButton>(this, "cancelButton", "取消", {468, 356, 80, 28});
    // Enter in the room size box must not apply a plan the operator has not chosen.
    for (QPushButton* button : {previewButton, undoButton, applyButton, cancelButton})
        button->setAutoDefault(false);
}

void AutoAllocationDialog::WireEvents() {
    connect(previewButton, &QPushButton::clicked, this, [this] { Preview(); });
    connect(applyButton, &QPushButton::clicked, this, [this] { Apply(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { reject(); });
    connect(undoButton, &QPushButton::clicked, this, [this] { Undo(); });
    connect(chosenGradesOption, &QRadioButton::toggled, gradeList, &QWidget::setEnabled);
    connect(studentsPerRoomBox, &QLineEdit::textChanged, this, [this] { ForgetPreview(); });
    for (QAbstractButton* option : std::initializer_list<QAbstractButton*>{
             twoClassesOption, oneClassOption, fillSidesBox, sameGradeBox, allClassesOption,
             chosenGradesOption}) {
        connect(option, &QAbstractButton::toggled, this, [this] { ForgetPreview(); });
    }
    connect(gradeList, &QListWidget::itemChanged, this, [this] { ForgetPreview(); });
}

void AutoAllocationDialog::Tell(std::string_view text) {
    if (!text.empty()) window.desktop.ShowMessage(this, Qs(text));
}

void AutoAllocationDialog::Initialise() {
    std::vector<std::int64_t> grades;
    for (const std::string& label : window.CurrentExam().Classes()) {
        const std::int64_t grade = ClassCondition(label).grade;
        if (std::find(grades.begin(), grades.end(), grade) != grades.end()) continue;
        grades.push_back(grade);
        auto* item = new QListWidgetItem(Qs(GradeShown(label)), gradeList);
        item->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(grade));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    undoButton->setEnabled(HasAutoAllocationUndo(window.CurrentExam()));
}

std::optional<AutoAllocationOptions> AutoAllocationDialog::Options() {
    if (studentsPerRoomBox->text().isEmpty()) {
        Tell("请填入每考场人数!");
        return std::nullopt;
    }
    AutoAllocationOptions options;
    options.perRoom = static_cast<int>(TextToInteger(Utf8(studentsPerRoomBox->text())));
    options.arrangement =
        twoClassesOption->isChecked() ? Arrangement::TwoClassesSideBySide : Arrangement::OneClass;
    options.partSizes = fillSidesBox->isChecked() ? PartSizes::FillSides : PartSizes::Even;
    options.sameGradePerRoom = sameGradeBox->isChecked();
    if (chosenGradesOption->isChecked()) {
        for (int i = 0; i < gradeList->count(); ++i) {
            const QListWidgetItem* item = gradeList->item(i);
            if (item->checkState() == Qt::Checked) {
                options.grades.push_back(item->data(Qt::UserRole).toLongLong());
            }
        }
        // No grade checked is no selection, not every grade.
        if (options.grades.empty()) {
            Tell("未选择年级!");
            return std::nullopt;
        }
    }
    return options;
}

void AutoAllocationDialog::Preview() {
    const std::optional<AutoAllocationOptions> options = Options();
    if (!options) return;
    const auto planned = PreviewAutoAllocation(window.CurrentExam(), *options);
    if (!planned) {
        ForgetPreview();
        Tell(planned.message());
        return;
    }
    ShowPlan(*planned);
}

void AutoAllocationDialog::ShowPlan(const AutoAllocationPlan& plan) {
    previewTable->setRowCount(static_cast<int>(plan.rooms.size()));
    for (int row = 0; row < previewTable->rowCount(); ++row) {
        const PlannedRoom& room = plan.rooms[static_cast<std::size_t>(row)];
        int students = 0;
        previewTable->setItem(row, 0, Cell(exam::RoomName(room.room)));
        for (std::size_t s = 0; s < room.sides.size(); ++s) {
            const PlannedSide& side = room.sides[s];
            const int column = 1 + 2 * static_cast<int>(s);
            previewTable->setItem(row, column, Cell(side.label));
            previewTable->setItem(row, column + 1, Cell(RangeText(side)));
            students += side.last - side.first + 1;
        }
        previewTable->setItem(row, 5, Cell(std::to_string(students)));
    }
    previewSummary->setText(Qs(DescribePlan(plan).back()));
}

void AutoAllocationDialog::ForgetPreview() {
    previewTable->setRowCount(0);
    previewSummary->clear();
}

void AutoAllocationDialog::Apply() {
    const std::optional<AutoAllocationOptions> options = Options();
    if (!options) return;
    const AutoAllocationApplied applied = ApplyAutoAllocation(window.CurrentExam(), *options);
    if (!applied.outcome.ok) {
        Tell(applied.outcome.message);
        return;
    }
    ShowWholeExam(window);
    accept();
}

void AutoAllocationDialog::Undo() {
    const std::string question = AutoAllocationUndoQuestion(window.CurrentExam());
    if (!question.empty() && !window.desktop.AskYesNo(this, Qs(question))) return;
    const Outcome undone = UndoAutoAllocation(window.CurrentExam());
    ShowWholeExam(window);
    undoButton->setEnabled(HasAutoAllocationUndo(window.CurrentExam()));
    ForgetPreview();
    Tell(undone.message);
}

}  // namespace quarnel
