#pragma once
// The automatic allocation window "自动编排": a modal dialog over the main window where the
// operator chooses the students per room, the arrangement, whether rooms are filled, whether
// grades share rooms and which classes are placed, previews the plan, applies it or undoes the last
// applied one. Its events run the exam's automatic allocation on the exam the main window shows;
// after a change the main window shows the exam anew.
//
// No Q_OBJECT: the controls carry Chinese member names, which moc cannot read; events are wired
// with lambdas.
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

    QLabel* 标签1;
    QLineEdit* 编辑框1;  // 每考场人数
    QGroupBox* 框架1;    // 编排方式
    QRadioButton* 单选框1;
    QRadioButton* 单选框2;
    QCheckBox* 选择框2;  // 尽量坐满
    QCheckBox* 选择框1;  // 同年级同考场
    QGroupBox* 框架2;    // 编排班级
    QRadioButton* 单选框3;
    QRadioButton* 单选框4;
    QListWidget* 列表框1;  // the exam's grades, each with a check box
    QTableWidget* 表格1;   // the preview: one row per room
    QLabel* 标签2;         // the preview's summary line
    QPushButton* 按钮1;    // 预览
    QPushButton* 按钮4;    // 撤销自动编排
    QPushButton* 按钮2;    // 确定
    QPushButton* 按钮3;    // 取消

  private:
    void BuildControls();
    void WireEvents();
    // The grades of the exam's classes into 列表框1, the undo button's state.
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
