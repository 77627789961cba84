// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The invigilation window "监考设置": a modal dialog over the main window with every control
// under its own name (objectName and member name). Creating it runs initialise; its events run
// the exam's invigilation operations on the exam the main window shows, and keep nothing of
// their own.
//
// No Q_OBJECT: the controls carry Chinese member names, which moc cannot read; events are wired
// with lambdas.
#include <QDialog>
#include <string_view>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace quarnel {

class MainWindow;

class InvigilationDialog : public QDialog {
  public:
    explicit InvigilationDialog(MainWindow& window);

    // The main window: its exam, room list and desktop.
    MainWindow& window;

    QLabel* 标签1;
    QListWidget* 列表框1;
    QLabel* 标签3;
    QListWidget* 列表框3;
    QPushButton* 按钮2;
    QLabel* 标签5;
    QPushButton* 按钮1;
    QComboBox* 组合框1;
    QLabel* 标签2;
    QLineEdit* 编辑框1;
    QLabel* 标签4;
    QLineEdit* 编辑框2;
    QPushButton* 按钮3;

  private:
    void BuildControls();
    void WireEvents();
    // Window created: offers the exam's classes not yet used as locations, copies the room list.
    void Initialise();
    // 列表框1 item selected: shows the room's invigilators, classes and location.
    void SelectRoom();
    // 按钮2: stores the invigilators and, when given, the location of the selected room.
    void Set();
    // 按钮1: empties the selected room's invigilators and, when shown, its location.
    void Clear();
    // 按钮3: after a Yes, removes every room's invigilators and locations.
    void ClearAll();
    void Tell(std::string_view text);
    void ShowLocation(const QString& location);
};

}  // namespace quarnel
