// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStringListModel>

#include "app/AllocationActions.h"
#include "app/ExamView.h"
#include "app/FormBuilding.h"
#include "app/InvigilationDialog.h"
#include "app/OutputActions.h"
#include "app/RosterActions.h"
#include "app/RotaActions.h"

namespace quarnel {

namespace {

const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

}  // namespace

MainWindow::MainWindow(Desktop& desktop_, std::filesystem::path programFolder_)
    : desktop(desktop_), programFolder(std::move(programFolder_)) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Quarnel2.0"));
    // A 472 x 423 outer window has a client area of about 456 x 384; not resizable.
    setFixedSize(456, 384);
    BuildControls();
    WireEvents();
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildControls() {
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    client_->setGeometry(0, 0, 456, 384);
    QWidget* c = client_;

    标签5 = PlaceControl<QLabel>(c, "标签5", "考试名称:", {24, 10, 72, 24});
    编辑框1 = PlaceControl<QLineEdit>(c, "编辑框1", "", {96, 8, 352, 32});
    标签16 = PlaceControl<QLabel>(c, "标签16", "", {24, 49, 152, 24});
    SetTextColour(标签16, kBlue);
    按钮6 = PlaceControl<QPushButton>(c, "按钮6", "创建学生名册表", {200, 48, 120, 28});
    按钮1 = PlaceControl<QPushButton>(c, "按钮1", "导入名册...", {352, 48, 96, 28});

    标签1 = PlaceControl<QLabel>(c, "标签1", "考场设置", {16, 90, 56, 24});
    选择框1 = PlaceControl<QCheckBox>(c, "选择框1", "锁定考场数", {88, 92, 96, 24});
    选择框1->setChecked(true);
    标签6 = PlaceControl<QLabel>(c, "标签6", "所选班级:", {200, 90, 56, 24});
    SetTextColour(标签6, kBlue);
    标签15 = PlaceControl<QLabel>(c, "标签15", "人数", {264, 90, 24, 24});
    SetTextColour(标签15, kBlue);
    编辑框2 = PlaceControl<QLineEdit>(c, "编辑框2", "", {296, 92, 40, 20});
    编辑框2->setReadOnly(true);
    SetTextColour(编辑框2, kRed);
    标签10 = PlaceControl<QLabel>(c, "标签10", "已排", {344, 90, 24, 24});
    SetTextColour(标签10, kBlue);
    编辑框5 = PlaceControl<QLineEdit>(c, "编辑框5", "", {376, 92, 40, 20});
    编辑框5->setReadOnly(true);
    SetTextColour(编辑框5, kRed);
    标签11 = PlaceControl<QLabel>(c, "标签11", "人", {424, 90, 24, 24});

    标签2 = PlaceControl<QLabel>(c, "标签2", "考场数", {24, 116, 48, 24});
    组合框1 = PlaceControl<QComboBox>(c, "组合框1", "", {72, 118, 64, 20});
    // Editable so that start-up can show a stored count ("0") that is not an item; only a
    // chosen item changes the count, so the operator cannot type into it.
    组合框1->setEditable(true);
    组合框1->lineEdit()->setReadOnly(true);
    组合框1->setInsertPolicy(QComboBox::NoInsert);
    组合框1->setEnabled(false);
    标签3 = PlaceControl<QLabel>(c, "标签3", "待选班级", {168, 116, 80, 24});
    标签13 = PlaceControl<QLabel>(c, "标签13", "已设起止人数:", {264, 115, 104, 24});
    SetTextColour(标签13, kBlue);
    标签14 = PlaceControl<QLabel>(c, "标签14", "", {368, 115, 80, 24});
    SetTextColour(标签14, kRed);
    标签12 = PlaceControl<QLabel>(c, "标签12", "请设置起止人数:", {288, 141, 120, 24});

    列表框1 = PlaceControl<QListWidget>(c, "列表框1", "", {24, 146, 112, 200});
    列表框2 = PlaceControl<QListWidget>(c, "列表框2", "", {160, 146, 112, 200});
    标签7 = PlaceControl<QLabel>(c, "标签7", "第", {288, 173, 24, 24});
    auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), c);
    编辑框3 = PlaceControl<QLineEdit>(c, "编辑框3", "", {312, 173, 32, 20});
    编辑框3->setValidator(digits);
    标签8 = PlaceControl<QLabel>(c, "标签8", "至第", {352, 173, 24, 24});
    编辑框4 = PlaceControl<QLineEdit>(c, "编辑框4", "", {384, 173, 32, 20});
    编辑框4->setValidator(digits);
    标签9 = PlaceControl<QLabel>(c, "标签9", "人", {424, 173, 24, 24});

    按钮3 = PlaceControl<QPushButton>(c, "按钮3", "添加", {296, 211, 72, 28});
    按钮4 = PlaceControl<QPushButton>(c, "按钮4", "清除", {384, 211, 64, 28});
    // The room pack, in the free row between the range buttons and the room's classes.
    按钮9 = PlaceControl<QPushButton>(c, "按钮9", "打印考务材料", {296, 240, 152, 22});
    标签4 = PlaceControl<QLabel>(c, "标签4", "考场考试班级", {296, 262, 80, 24});
    列表框3 = PlaceControl<QListWidget>(c, "列表框3", "", {296, 294, 152, 48});
    按钮10 = PlaceControl<QPushButton>(c, "按钮10", "生成考号", {380, 264, 68, 26});
    按钮5 = PlaceControl<QPushButton>(c, "按钮5", "监考设置", {24, 355, 80, 28});
    按钮7 = PlaceControl<QPushButton>(c, "按钮7", "导出名册", {127, 355, 80, 28});
    按钮2 = PlaceControl<QPushButton>(c, "按钮2", "生成标签", {230, 355, 80, 28});
    按钮8 = PlaceControl<QPushButton>(c, "按钮8", "自动编排", {333, 355, 80, 28});
    // The invigilation schedule, right of 请设置起止人数: (over the end of its label, where the
    // caption leaves it empty), above 至第 and in line with 清除.
    按钮11 = PlaceControl<QPushButton>(c, "按钮11", "监考安排", {384, 141, 64, 24});
    // 名册管理: the students of a class one by one, and removing the exam.
    按钮12 = PlaceControl<QPushButton>(c, "按钮12", "名册", {416, 355, 36, 28});
    按钮12->setToolTip(
        QStringLiteral("名册管理: 添加、修改学生,学生退出考试或恢复参加,删除本次考试"));
    // The exam name box offers the program folder's exams as the name is typed.
    auto* examNames = new QCompleter(new QStringListModel(编辑框1), 编辑框1);
    examNames->setCaseSensitivity(Qt::CaseInsensitive);
    examNames->setFilterMode(Qt::MatchContains);
    编辑框1->setCompleter(examNames);

    for (QListWidget* list : {列表框1, 列表框2, 列表框3}) {
        list->setSelectionMode(QAbstractItemView::SingleSelection);
    }

    // The progress label lies over the range row and stays enabled while the rest is disabled.
    标签17 = PlaceControl<QLabel>(this, "标签17", "", {104, 173, 257, 48});
    QFont big = 标签17->font();
    big.setPixelSize(24);
    标签17->setFont(big);
    SetProgressColour(255);
    标签17->setVisible(false);
    标签17->raise();
}

void MainWindow::WireEvents() {
    auto on = [this](void (*operation)(MainWindow&)) {
        return [this, operation] { RunOperation(operation); };
    };
    connect(按钮6, &QPushButton::clicked, this, on(&actions::CreateRosterSheet));
    connect(按钮1, &QPushButton::clicked, this, on(&actions::ImportRoster));
    connect(选择框1, &QCheckBox::clicked, this, on(&actions::ApplyRoomCountLock));
    connect(组合框1, &QComboBox::activated, this, on(&actions::SetRoomCount));
    connect(列表框1, &QListWidget::itemSelectionChanged, this, on(&actions::ShowRoomClasses));
    connect(列表框2, &QListWidget::itemSelectionChanged, this, on(&actions::ShowPendingClass));
    connect(列表框3, &QListWidget::itemSelectionChanged, this, on(&actions::ShowPlacedClass));
    connect(按钮3, &QPushButton::clicked, this, on(&actions::AssignRange));
    // Enter after the range's end adds it, as 添加 does.
    connect(编辑框4, &QLineEdit::returnPressed, this, on(&actions::AssignRange));
    connect(按钮4, &QPushButton::clicked, this, on(&actions::ClearRoom));
    connect(按钮8, &QPushButton::clicked, this, on(&actions::OpenAutoAllocationWindow));
    connect(按钮10, &QPushButton::clicked, this, on(&actions::OpenExamNumbersWindow));
    connect(按钮5, &QPushButton::clicked, this, on(&actions::OpenInvigilationWindow));
    connect(按钮11, &QPushButton::clicked, this, on(&actions::OpenRotaWindow));
    connect(按钮7, &QPushButton::clicked, this, on(&actions::ExportRoster));
    connect(按钮2, &QPushButton::clicked, this, on(&actions::GenerateLabels));
    connect(按钮9, &QPushButton::clicked, this, on(&actions::PrintRoomPack));
    connect(按钮12, &QPushButton::clicked, this, on(&actions::OpenRosterWindow));
    // Another name is another exam: the window shows that exam from then on.
    connect(编辑框1, &QLineEdit::textChanged, this, on(&SwitchExam));
}

void MainWindow::RunOperation(const std::function<void(MainWindow&)>& operation) {
    if (operationDepth_ > 0) return;
    struct Running {
        int& depth;
        explicit Running(int& d) : depth(d) { ++depth; }
        ~Running() { --depth; }
    } running(operationDepth_);
    // Each action reads the exam as its files are now.
    if (exam_) exam_->Forget();
    operation(*this);
}

MainWindow::BusyGuard::BusyGuard(MainWindow& window) : window_(window) {
    if (window_.busyDepth_++ == 0) window_.client_->setEnabled(false);
}

MainWindow::BusyGuard::~BusyGuard() {
    if (--window_.busyDepth_ == 0) window_.client_->setEnabled(true);
}

std::string MainWindow::ExamName() const { return 编辑框1->text().toStdString(); }

Exam& MainWindow::CurrentExam() {
    const std::string name = ExamName();
    if (!exam_ || exam_->Name() != name) {
        exam_.reset();  // one connection at a time: the earlier exam's is closed first
        exam_ = std::make_unique<Exam>(programFolder, name);
    }
    return *exam_;
}

void MainWindow::CloseExam() { exam_.reset(); }

void MainWindow::SetProgressColour(int bgr) {
    NoteProgressColour(bgr);
    ShowProgressColour();
}

// A palette change costs microseconds: hundreds of rooms would pay it for colours never painted.
void MainWindow::ShowProgressColour() {
    if (shownProgressColour_ == progressColour_) return;
    const int bgr = progressColour_;
    SetTextColour(标签17, QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF));
    shownProgressColour_ = bgr;
}

}  // namespace quarnel
