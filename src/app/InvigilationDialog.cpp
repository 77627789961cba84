// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/InvigilationDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "app/Controls.h"
#include "app/FormBuilding.h"
#include "app/MainWindow.h"
#include "exam/Invigilation.h"

namespace quarnel {

InvigilationDialog::InvigilationDialog(MainWindow& window_) : QDialog(&window_), window(window_) {
    setObjectName(QStringLiteral("InvigilationWindow"));
    setWindowTitle(QStringLiteral("监考设置"));
    // A 330 x 295 outer window has a client area of about 314 x 256; not resizable.
    setFixedSize(314, 256);
    BuildControls();
    WireEvents();
    Initialise();
}

void InvigilationDialog::BuildControls() {
    标签1 = PlaceControl<QLabel>(this, "标签1", "考场:", {8, 14, 80, 24});
    列表框1 = PlaceControl<QListWidget>(this, "列表框1", "", {8, 43, 112, 200});
    列表框1->setSelectionMode(QAbstractItemView::SingleSelection);
    标签3 = PlaceControl<QLabel>(this, "标签3", "考试班级:", {128, 17, 64, 24});
    列表框3 = PlaceControl<QListWidget>(this, "列表框3", "", {126, 43, 96, 40});
    按钮2 = PlaceControl<QPushButton>(this, "按钮2", "设置", {237, 41, 72, 28});
    标签5 = PlaceControl<QLabel>(this, "标签5", "考场地点:", {128, 83, 64, 23});
    按钮1 = PlaceControl<QPushButton>(this, "按钮1", "清除", {240, 81, 72, 28});
    组合框1 = PlaceControl<QComboBox>(this, "组合框1", "", {126, 112, 100, 20});
    组合框1->setEditable(true);
    // Typed text is a location for the selected room, not a new item.
    组合框1->setInsertPolicy(QComboBox::NoInsert);
    标签2 = PlaceControl<QLabel>(this, "标签2", "监考老师一:", {128, 145, 80, 24});
    编辑框1 = PlaceControl<QLineEdit>(this, "编辑框1", "", {128, 169, 96, 24});
    SetTextColour(编辑框1, QColor(0, 0, 255));
    标签4 = PlaceControl<QLabel>(this, "标签4", "监考老师二:", {128, 193, 80, 24});
    编辑框2 = PlaceControl<QLineEdit>(this, "编辑框2", "", {128, 218, 96, 24});
    SetTextColour(编辑框2, QColor(0, 0, 255));
    按钮3 = PlaceControl<QPushButton>(this, "按钮3", "清除全部", {240, 215, 72, 28});
    // Enter in a box must not press a button the operator did not choose.
    for (QPushButton* button : {按钮2, 按钮1, 按钮3}) button->setAutoDefault(false);
}

void InvigilationDialog::WireEvents() {
    connect(列表框1, &QListWidget::itemSelectionChanged, this, [this] {
        if (SelectedIndex(列表框1) >= 0) SelectRoom();
    });
    connect(按钮2, &QPushButton::clicked, this, [this] { Set(); });
    connect(按钮1, &QPushButton::clicked, this, [this] { Clear(); });
    connect(按钮3, &QPushButton::clicked, this, [this] { ClearAll(); });
}

void InvigilationDialog::Tell(std::string_view text) {
    if (!text.empty()) window.desktop.ShowMessage(this, Qs(text));
}

// The combo box's edit text is the location; no item stays current, so removing items never
// replaces the text.
void InvigilationDialog::ShowLocation(const QString& location) {
    组合框1->setCurrentIndex(-1);
    组合框1->setEditText(location);
}

void InvigilationDialog::Initialise() {
    for (const std::string& label : OfferedLocations(window.CurrentExam())) {
        组合框1->addItem(Qs(label));
    }
    ShowLocation(QString());
    列表框1->addItems(ItemTexts(window.列表框1));
}

void InvigilationDialog::SelectRoom() {
    列表框3->clear();
    编辑框1->clear();
    编辑框2->clear();
    const RoomInvigilation shown =
        ReadRoomInvigilation(window.CurrentExam(), Utf8(SelectedText(列表框1)));
    if (!shown.invigilators.empty()) 编辑框1->setText(Qs(shown.invigilators[0]));
    if (shown.invigilators.size() >= 2) 编辑框2->setText(Qs(shown.invigilators[1]));
    ShowItems(列表框3, shown.classes);
    ShowLocation(Qs(shown.location));
}

void InvigilationDialog::Set() {
    const QString location = 组合框1->currentText();
    const Outcome set =
        SetInvigilation(window.CurrentExam(), Utf8(SelectedText(列表框1)), Utf8(编辑框1->text()),
                        Utf8(编辑框2->text()), Utf8(location));
    if (set.ok && !location.isEmpty()) {
        const int offered = 组合框1->findText(location, Qt::MatchExactly);
        if (offered >= 0) 组合框1->removeItem(offered);
        ShowLocation(location);
    }
    Tell(set.message);
}

void InvigilationDialog::Clear() {
    const Outcome cleared = ClearInvigilation(window.CurrentExam(), Utf8(SelectedText(列表框1)),
                                              Utf8(组合框1->currentText()));
    if (cleared.ok) {
        ShowLocation(QString());
        编辑框1->clear();
        编辑框2->clear();
    }
    Tell(cleared.message);
}

void InvigilationDialog::ClearAll() {
    if (!window.desktop.AskYesNo(this, QStringLiteral("确定要清除全部监考设置吗?"))) return;
    Tell(ClearAllInvigilation(window.CurrentExam()).message);
}

}  // namespace quarnel
