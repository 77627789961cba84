// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window 打印考务材料: a check box per form of the room pack, the desk grid of the seat plans
// (columns, rows, 蛇形 or 按列顺序) and 生成PDF, which closes it with the chosen request once the
// exam's rooms fit the grid, or says why not and stays open. 取消 closes it without one.
//
// No Q_OBJECT: events are wired with lambdas, as in the other windows.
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

    QGroupBox* formsGroup;                             // 打印内容
    std::array<QCheckBox*, kPackFormCount> formBoxes;  // one per form, in print order
    QGroupBox* seatPlanGroup;                          // 座位表
    QLabel* columnsCaption;
    QSpinBox* columnsBox;  // 列数
    QLabel* rowsCaption;
    QSpinBox* rowsBox;                // 行数; its lowest value shows 自动
    QRadioButton* snakeOrderOption;   // 蛇形
    QRadioButton* columnOrderOption;  // 按列顺序
    QPushButton* generateButton;      // 生成PDF
    QPushButton* cancelButton;        // 取消

  private:
    void BuildControls();
    RoomPackRequest ChosenRequest() const;
    void Generate();

    PackExam exam_;
    std::optional<RoomPackRequest> request_;
};

}  // namespace quarnel
