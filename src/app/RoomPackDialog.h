#pragma once
// The window 打印考务材料: a check box per form of the room pack, the desk grid of the seat plans
// (columns, rows, 蛇形 or 按列顺序) and 生成PDF, which closes it with the chosen request once the
// exam's rooms fit the grid, or says why not and stays open. 取消 closes it without one.
//
// No Q_OBJECT: the controls carry Chinese member names, which moc cannot read; events are wired
// with lambdas.
#include <QDialog>
#include <array>
#include <optional>

#include "pack/RoomPack.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace quarnel {

class MainWindow;

class RoomPackDialog : public QDialog {
  public:
    RoomPackDialog(MainWindow& window, PackExam exam);

    // The request 生成PDF closed the window with; nullopt after 取消.
    const std::optional<RoomPackRequest>& Request() const { return request_; }

    MainWindow& window;

    QGroupBox* 框架1;  // 打印内容
    std::array<QCheckBox*, kPackFormCount>
        选择框;        // one per form, in print order: 选择框1 ... 选择框7
    QGroupBox* 框架2;  // 座位表
    QLabel* 标签1;
    QSpinBox* 数字框1;  // 列数
    QLabel* 标签2;
    QSpinBox* 数字框2;      // 行数; its lowest value shows 自动
    QRadioButton* 单选框1;  // 蛇形
    QRadioButton* 单选框2;  // 按列顺序
    QPushButton* 按钮1;     // 生成PDF
    QPushButton* 按钮2;     // 取消

  private:
    void BuildControls();
    RoomPackRequest ChosenRequest() const;
    void Generate();

    PackExam exam_;
    std::optional<RoomPackRequest> request_;
};

}  // namespace quarnel
