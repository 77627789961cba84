// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RoomPackDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "app/Controls.h"
#include "app/FormBuilding.h"
#include "app/MainWindow.h"

namespace quarnel {
namespace {

const char* FormBoxName(PackForm form) {
    switch (form) {
        case PackForm::RoomList:
            return "roomListBox";
        case PackForm::DoorLabels:
            return "doorLabelsBox";
        case PackForm::SeatPlans:
            return "seatPlansBox";
        case PackForm::SignInSheets:
            return "signInSheetsBox";
        case PackForm::RoomRecords:
            return "roomRecordsBox";
        case PackForm::Envelopes:
            return "envelopesBox";
        case PackForm::DeskLabels:
            return "deskLabelsBox";
    }
    return "";
}

}  // namespace

RoomPackDialog::RoomPackDialog(MainWindow& window_, PackExam exam)
    : QDialog(&window_), window(window_), exam_(std::move(exam)) {
    setObjectName(QStringLiteral("RoomPackDialog"));
    setWindowTitle(QStringLiteral("打印考务材料"));
    setFixedSize(360, 262);
    BuildControls();
    connect(generateButton, &QPushButton::clicked, this, [this] { Generate(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { reject(); });
}

void RoomPackDialog::BuildControls() {
    formsGroup = PlaceControl<QGroupBox>(this, "formsGroup", "", {12, 12, 168, 206});
    formsGroup->setTitle(QStringLiteral("打印内容"));
    const std::span<const PackFormName> forms = PackForms();
    for (std::size_t i = 0; i < formBoxes.size(); ++i) {
        formBoxes[i] = PlaceControl<QCheckBox>(formsGroup, FormBoxName(forms[i].form), "",
                                               {12, 22 + 25 * static_cast<int>(i), 148, 22});
        formBoxes[i]->setText(Qs(forms[i].title));
        formBoxes[i]->setChecked(true);
    }

    seatPlanGroup = PlaceControl<QGroupBox>(this, "seatPlanGroup", "", {192, 12, 156, 206});
    seatPlanGroup->setTitle(QStringLiteral("座位表"));
    columnsCaption =
        PlaceControl<QLabel>(seatPlanGroup, "columnsCaption", "列数:", {12, 26, 44, 22});
    columnsBox = PlaceControl<QSpinBox>(seatPlanGroup, "columnsBox", "", {60, 26, 80, 22});
    columnsBox->setRange(kFewestDeskLines, kMostDeskLines);
    columnsBox->setValue(kDefaultDeskColumns);
    rowsCaption = PlaceControl<QLabel>(seatPlanGroup, "rowsCaption", "行数:", {12, 58, 44, 22});
    rowsBox = PlaceControl<QSpinBox>(seatPlanGroup, "rowsBox", "", {60, 58, 80, 22});
    rowsBox->setRange(kFewestDeskLines - 1, kMostDeskLines);
    rowsBox->setSpecialValueText(QStringLiteral("自动"));  // rows enough for the room, 6 at least
    rowsBox->setValue(rowsBox->minimum());
    snakeOrderOption =
        PlaceControl<QRadioButton>(seatPlanGroup, "snakeOrderOption", "蛇形", {12, 98, 132, 22});
    columnOrderOption = PlaceControl<QRadioButton>(seatPlanGroup, "columnOrderOption", "按列顺序",
                                                   {12, 126, 132, 22});
    snakeOrderOption->setChecked(true);

    generateButton =
        PlaceControl<QPushButton>(this, "generateButton", "生成PDF", {184, 226, 80, 28});
    cancelButton = PlaceControl<QPushButton>(this, "cancelButton", "取消", {268, 226, 80, 28});
    generateButton->setDefault(true);
}

RoomPackRequest RoomPackDialog::ChosenRequest() const {
    RoomPackRequest request;
    const std::span<const PackFormName> forms = PackForms();
    for (std::size_t i = 0; i < formBoxes.size(); ++i) {
        if (formBoxes[i]->isChecked()) request.forms.push_back(forms[i].form);
    }
    request.grid.columns = columnsBox->value();
    if (rowsBox->value() != rowsBox->minimum()) request.grid.rows = rowsBox->value();
    request.grid.order = columnOrderOption->isChecked() ? DeskOrder::ByColumn : DeskOrder::Snake;
    return request;
}

void RoomPackDialog::Generate() {
    RoomPackRequest request = ChosenRequest();
    if (const Outcome checked = CheckRoomPackRequest(exam_, request); !checked.ok) {
        window.desktop.ShowMessage(this, Qs(checked.message));
        return;
    }
    request_ = std::move(request);
    accept();
}

}  // namespace quarnel
