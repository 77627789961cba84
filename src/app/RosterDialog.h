// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window "名册管理": the students of one class of the exam the main window shows, with their
// position, 姓名, 座号, 考号, whether they sit the exam and their room; one student added to the
// end of the class, edited, withdrawn or taken back; and the exam removed. Every change runs the
// exam's operation and shows the main window's exam anew.
//
// No Q_OBJECT: events are wired with lambdas, as in the other windows.
#include <QDialog>
#include <string>
#include <string_view>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace quarnel {

class MainWindow;
struct Outcome;

class RosterDialog : public QDialog {
  public:
    explicit RosterDialog(MainWindow& window);

    MainWindow& window;

    QLabel* classCaption;
    QComboBox* classBox;
    QTableWidget* students;
    QLabel* nameCaption;
    QLineEdit* nameBox;
    QLabel* seatCaption;
    QLineEdit* seatBox;
    QLabel* examNumberCaption;
    QLineEdit* examNumberBox;
    QPushButton* addButton;
    QPushButton* editButton;
    QPushButton* withdrawButton;
    QPushButton* restoreButton;
    QPushButton* removeExamButton;
    QPushButton* closeButton;

  private:
    void BuildControls();
    void WireEvents();
    std::string ClassShown() const;
    // The selected row's position in the class, from 1; 0 for none.
    int SelectedPosition() const;
    void ShowClass();
    void ShowSelectedStudent();
    void Add();
    void Edit();
    void Withdraw();
    void Restore();
    void RemoveExam();
    // After a change: the message, the class again, the main window's exam anew.
    void Changed(const Outcome& result);
};

}  // namespace quarnel
