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

RoomPackDialog::RoomPackDialog(MainWindow& window_, PackExam exam)
    : QDialog(&window_), window(window_), exam_(std::move(exam)) {
    setObjectName(QStringLiteral("RoomPackDialog"));
    setWindowTitle(QStringLiteral("打印考务材料"));
    setFixedSize(360, 262);
    BuildControls();
    connect(按钮1, &QPushButton::clicked, this, [this] { Generate(); });
    connect(按钮2, &QPushButton::clicked, this, [this] { reject(); });
}

void RoomPackDialog::BuildControls() {
    框架1 = PlaceControl<QGroupBox>(this, "框架1", "", {12, 12, 168, 206});
    框架1->setTitle(QStringLiteral("打印内容"));
    const std::span<const PackFormName> forms = PackForms();
    for (std::size_t i = 0; i < 选择框.size(); ++i) {
        const std::string name = "选择框" + std::to_string(i + 1);
        选择框[i] = PlaceControl<QCheckBox>(框架1, name.c_str(), "",
                                            {12, 22 + 25 * static_cast<int>(i), 148, 22});
        选择框[i]->setText(Qs(forms[i].title));
        选择框[i]->setChecked(true);
    }

    框架2 = PlaceControl<QGroupBox>(this, "框架2", "", {192, 12, 156, 206});
    框架2->setTitle(QStringLiteral("座位表"));
    标签1 = PlaceControl<QLabel>(框架2, "标签1", "列数:", {12, 26, 44, 22});
    数字框1 = PlaceControl<QSpinBox>(框架2, "数字框1", "", {60, 26, 80, 22});
    数字框1->setRange(kFewestDeskLines, kMostDeskLines);
    数字框1->setValue(kDefaultDeskColumns);
    标签2 = PlaceControl<QLabel>(框架2, "标签2", "行数:", {12, 58, 44, 22});
    数字框2 = PlaceControl<QSpinBox>(框架2, "数字框2", "", {60, 58, 80, 22});
    数字框2->setRange(kFewestDeskLines - 1, kMostDeskLines);
    数字框2->setSpecialValueText(QStringLiteral("自动"));  // rows enough for the room, 6 at least
    数字框2->setValue(数字框2->minimum());
    单选框1 = PlaceControl<QRadioButton>(框架2, "单选框1", "蛇形", {12, 98, 132, 22});
    单选框2 = PlaceControl<QRadioButton>(框架2, "单选框2", "按列顺序", {12, 126, 132, 22});
    单选框1->setChecked(true);

    按钮1 = PlaceControl<QPushButton>(this, "按钮1", "生成PDF", {184, 226, 80, 28});
    按钮2 = PlaceControl<QPushButton>(this, "按钮2", "取消", {268, 226, 80, 28});
    按钮1->setDefault(true);
}

RoomPackRequest RoomPackDialog::ChosenRequest() const {
    RoomPackRequest request;
    const std::span<const PackFormName> forms = PackForms();
    for (std::size_t i = 0; i < 选择框.size(); ++i) {
        if (选择框[i]->isChecked()) request.forms.push_back(forms[i].form);
    }
    request.grid.columns = 数字框1->value();
    if (数字框2->value() != 数字框2->minimum()) request.grid.rows = 数字框2->value();
    request.grid.order = 单选框2->isChecked() ? DeskOrder::ByColumn : DeskOrder::Snake;
    return request;
}

void RoomPackDialog::Generate() {
    RoomPackRequest request = ChosenRequest();
    if (const std::string refusal = RoomPackRefusal(exam_, request); !refusal.empty()) {
        window.desktop.ShowMessage(this, Qs(refusal));
        return;
    }
    request_ = std::move(request);
    accept();
}

}  // namespace quarnel
