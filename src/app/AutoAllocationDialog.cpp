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
    标签1 = PlaceControl<QLabel>(this, "标签1", "每考场人数:", {12, 12, 76, 24});
    编辑框1 = PlaceControl<QLineEdit>(this, "编辑框1", "30", {92, 14, 56, 20});
    编辑框1->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), this));

    框架1 = PlaceControl<QGroupBox>(this, "框架1", "", {12, 44, 152, 100});
    框架1->setTitle(QStringLiteral("编排方式"));
    单选框1 = PlaceControl<QRadioButton>(框架1, "单选框1", "两班交叉", {12, 22, 128, 20});
    单选框2 = PlaceControl<QRadioButton>(框架1, "单选框2", "单班", {12, 46, 128, 20});
    单选框1->setChecked(true);
    // Unticked, each class is cut into even parts; ticked, into full sides and a rest.
    选择框2 = PlaceControl<QCheckBox>(框架1, "选择框2", "尽量坐满", {12, 72, 128, 20});
    选择框1 = PlaceControl<QCheckBox>(this, "选择框1", "同年级同考场", {24, 150, 140, 24});
    选择框1->setChecked(true);

    框架2 = PlaceControl<QGroupBox>(this, "框架2", "", {12, 180, 152, 162});
    框架2->setTitle(QStringLiteral("编排班级"));
    单选框3 = PlaceControl<QRadioButton>(框架2, "单选框3", "全部待选班级", {12, 22, 128, 20});
    单选框4 = PlaceControl<QRadioButton>(框架2, "单选框4", "所选年级", {12, 46, 128, 20});
    单选框3->setChecked(true);
    列表框1 = PlaceControl<QListWidget>(框架2, "列表框1", "", {12, 72, 128, 78});
    列表框1->setEnabled(false);

    表格1 = PlaceControl<QTableWidget>(this, "表格1", "", {176, 12, 372, 300});
    表格1->setColumnCount(static_cast<int>(std::size(kColumns)));
    for (int c = 0; c < 表格1->columnCount(); ++c) {
        表格1->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromUtf8(kColumns[c])));
        表格1->setColumnWidth(c, kColumnWidths[c]);
    }
    表格1->verticalHeader()->setVisible(false);
    表格1->setSelectionMode(QAbstractItemView::NoSelection);
    表格1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    标签2 = PlaceControl<QLabel>(this, "标签2", "", {176, 318, 372, 24});

    按钮1 = PlaceControl<QPushButton>(this, "按钮1", "预览", {12, 356, 80, 28});
    按钮4 = PlaceControl<QPushButton>(this, "按钮4", "撤销自动编排", {104, 356, 104, 28});
    按钮2 = PlaceControl<QPushButton>(this, "按钮2", "确定", {376, 356, 80, 28});
    按钮3 = PlaceControl<QPushButton>(this, "按钮3", "取消", {468, 356, 80, 28});
    // Enter in the room size box must not apply a plan the operator has not chosen.
    for (QPushButton* button : {按钮1, 按钮4, 按钮2, 按钮3}) button->setAutoDefault(false);
}

void AutoAllocationDialog::WireEvents() {
    connect(按钮1, &QPushButton::clicked, this, [this] { Preview(); });
    connect(按钮2, &QPushButton::clicked, this, [this] { Apply(); });
    connect(按钮3, &QPushButton::clicked, this, [this] { reject(); });
    connect(按钮4, &QPushButton::clicked, this, [this] { Undo(); });
    connect(单选框4, &QRadioButton::toggled, 列表框1, &QWidget::setEnabled);
    connect(编辑框1, &QLineEdit::textChanged, this, [this] { ForgetPreview(); });
    for (QAbstractButton* option : std::initializer_list<QAbstractButton*>{
             单选框1, 单选框2, 选择框2, 选择框1, 单选框3, 单选框4}) {
        connect(option, &QAbstractButton::toggled, this, [this] { ForgetPreview(); });
    }
    connect(列表框1, &QListWidget::itemChanged, this, [this] { ForgetPreview(); });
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
        auto* item = new QListWidgetItem(Qs(GradeShown(label)), 列表框1);
        item->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(grade));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    按钮4->setEnabled(HasAutoAllocationUndo(window.CurrentExam()));
}

std::optional<AutoAllocationOptions> AutoAllocationDialog::Options() {
    if (编辑框1->text().isEmpty()) {
        Tell("请填入每考场人数!");
        return std::nullopt;
    }
    AutoAllocationOptions options;
    options.perRoom = static_cast<int>(TextToInteger(Utf8(编辑框1->text())));
    options.arrangement =
        单选框1->isChecked() ? Arrangement::TwoClassesSideBySide : Arrangement::OneClass;
    options.partSizes = 选择框2->isChecked() ? PartSizes::FillSides : PartSizes::Even;
    options.sameGradePerRoom = 选择框1->isChecked();
    if (单选框4->isChecked()) {
        for (int i = 0; i < 列表框1->count(); ++i) {
            const QListWidgetItem* item = 列表框1->item(i);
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
    if (const Refusal* refusal = std::get_if<Refusal>(&planned)) {
        ForgetPreview();
        Tell(refusal->message);
        return;
    }
    ShowPlan(std::get<AutoAllocationPlan>(planned));
}

void AutoAllocationDialog::ShowPlan(const AutoAllocationPlan& plan) {
    表格1->setRowCount(static_cast<int>(plan.rooms.size()));
    for (int row = 0; row < 表格1->rowCount(); ++row) {
        const PlannedRoom& room = plan.rooms[static_cast<std::size_t>(row)];
        int students = 0;
        表格1->setItem(row, 0, Cell(exam::RoomName(room.room)));
        for (std::size_t s = 0; s < room.sides.size(); ++s) {
            const PlannedSide& side = room.sides[s];
            const int column = 1 + 2 * static_cast<int>(s);
            表格1->setItem(row, column, Cell(side.label));
            表格1->setItem(row, column + 1, Cell(RangeText(side)));
            students += side.last - side.first + 1;
        }
        表格1->setItem(row, 5, Cell(std::to_string(students)));
    }
    标签2->setText(Qs(DescribePlan(plan).back()));
}

void AutoAllocationDialog::ForgetPreview() {
    表格1->setRowCount(0);
    标签2->clear();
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
    按钮4->setEnabled(HasAutoAllocationUndo(window.CurrentExam()));
    ForgetPreview();
    Tell(undone.message);
}

}  // namespace quarnel
