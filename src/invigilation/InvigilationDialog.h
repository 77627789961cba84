#pragma once
// The invigilation window "监考设置": a modal dialog over the main window with every control
// under its own name (objectName and member name). Creating it runs initialise; its events are
// wired to the operations in InvigilationOperations.
//
// No Q_OBJECT: the controls carry Chinese member names, which moc cannot read; events are wired
// with lambdas.
#include <QDialog>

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

    // The main window: exam name, room list, desktop and program folder.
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
};

}  // namespace quarnel
