// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The automatic allocation window "自动编排": a modal dialog over the main window where the
// operator chooses the students per room, the arrangement, whether rooms are filled, whether
// grades share rooms and which classes are placed, previews the plan, applies it or undoes the last
// applied one. Its events run the exam's automatic allocation on the exam the main window shows;
// after a change the main window shows the exam anew.
//
// No Q_OBJECT: events are wired with lambdas, as in the other windows.
#include <QDialog>
#include <optional>
#include <string_view>

#include "exam/AutoAllocation.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace quarnel {

class MainWindow;

class AutoAllocationDialog : public QDialog {
  public:
    explicit AutoAllocationDialog(MainWindow& window);

    MainWindow& window;

    QLabel* studentsPerRoomCaption;
    QLineEdit* studentsPerRoomBox;  // 每考场人数
    QGroupBox* arrangementGroup;    // 编排方式
    QRadioButton* twoClassesOption;
    QRadioButton* oneClassOption;
    QCheckBox* fillSidesBox;  // 尽量坐满
    QCheckBox* sameGradeBox;  // 同年级同考场
    QGroupBox* classesGroup;  // 编排班级
    QRadioButton* allClassesOption;
    QRadioButton* chosenGradesOption;
    QListWidget* gradeList;      // the exam's grades, each with a check box
    QTableWidget* previewTable;  // the preview: one row per room
    QLabel* previewSummary;      // the preview's summary line
    QPushButton* previewButton;  // 预览
    QPushButton* undoButton;     // 撤销自动编排
    QPushButton* applyButton;    // 确定
    QPushButton* cancelButton;   // 取消

  private:
    void BuildControls();
    void WireEvents();
    // The grades of the exam's classes into gradeList, the undo button's state.
    void Initialise();
    // The options as the controls give them; nullopt, after the message, when they give none.
    std::optional<AutoAllocationOptions> Options();
    void Preview();
    void Apply();
    void Undo();
    // An option changed: the preview shown no longer is the plan 确定 would apply.
    void ForgetPreview();
    void ShowPlan(const AutoAllocationPlan& plan);
    void Tell(std::string_view text);
};

}  // namespace quarnel
