// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: every control of the form under its own name (objectName and member name),
// the exam it shows (the exam named in 编辑框1, which owns the roster connection and the
// settings), the common file dialog, and the wiring of each event to its operation. The window
// is a view: the operations take their inputs from the controls, run on the exam and show the
// results; no control is the source of a rule's facts.
//
// No Q_OBJECT: the controls carry Chinese member names, which moc cannot read; events are wired
// with lambdas.
#include <QString>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/Desktop.h"
#include "app/FileDialogState.h"
#include "exam/Exam.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace quarnel {

class MainWindow : public QWidget {
  public:
    MainWindow(Desktop& desktop, std::filesystem::path programFolder);
    ~MainWindow() override;

    // Runs one operation as an event handler. Events that arrive while an operation runs (list
    // selections changed by the operation itself, or clicks while it lets window events run) are
    // not handled, as the window system does not report changes a program makes itself.
    void RunOperation(const std::function<void(MainWindow&)>& operation);
    bool OperationRunning() const { return operationDepth_ > 0; }

    // Disables every control but the progress label while a workbook is written (the enabled
    // state of each control, 组合框1's lock included, comes back when the guard ends).
    class BusyGuard {
      public:
        explicit BusyGuard(MainWindow& window);
        ~BusyGuard();
        BusyGuard(const BusyGuard&) = delete;
        BusyGuard& operator=(const BusyGuard&) = delete;

      private:
        MainWindow& window_;
    };

    // The text of 编辑框1, the current exam name, as UTF-8.
    std::string ExamName() const;
    // The exam named in 编辑框1 now: opened anew (its database connected) when the name changed.
    Exam& CurrentExam();
    // Closes the exam shown (its database connection); the next CurrentExam opens it anew.
    void CloseExam();

    Desktop& desktop;
    const std::filesystem::path programFolder;

    // The one common file dialog, without a visible area.
    FileDialogState 通用对话框1;
    // The class whose head count 编辑框2 shows (selected last in either class list).
    std::string countedClass;

    QLabel* 标签5;
    QLineEdit* 编辑框1;
    QLabel* 标签16;
    QPushButton* 按钮6;
    QPushButton* 按钮1;
    QLabel* 标签1;
    QCheckBox* 选择框1;
    QLabel* 标签6;
    QLabel* 标签15;
    QLineEdit* 编辑框2;
    QLabel* 标签10;
    QLineEdit* 编辑框5;
    QLabel* 标签11;
    QLabel* 标签2;
    QComboBox* 组合框1;
    QLabel* 标签3;
    QLabel* 标签13;
    QLabel* 标签14;
    QLabel* 标签12;
    QListWidget* 列表框1;
    QListWidget* 列表框2;
    QLabel* 标签7;
    QLineEdit* 编辑框3;
    QLabel* 标签8;
    QLineEdit* 编辑框4;
    QLabel* 标签9;
    QLabel* 标签17;
    QPushButton* 按钮3;
    QPushButton* 按钮4;
    QLabel* 标签4;
    QListWidget* 列表框3;
    QPushButton* 按钮5;
    QPushButton* 按钮7;
    QPushButton* 按钮2;
    QPushButton* 按钮8;
    QPushButton* 按钮9;   // 打印考务材料
    QPushButton* 按钮10;  // 生成考号
    QPushButton* 按钮11;  // 监考安排
    QPushButton* 按钮12;  // 名册管理

    // The text colour of 标签17 as a BGR colour number (255 red, 16711680 blue). Setting it
    // recolours the label at once; noting it leaves the label as it is until ShowProgressColour,
    // so that a progress repainting the label at its own pace recolours it only then.
    int ProgressColour() const { return progressColour_; }
    void SetProgressColour(int bgr);
    void NoteProgressColour(int bgr) { progressColour_ = bgr; }
    void ShowProgressColour();

  private:
    void BuildControls();
    void WireEvents();

    QWidget* client_;  // holds every control but 标签17, so BusyGuard can disable them at once
    std::unique_ptr<Exam> exam_;
    int progressColour_ = 0;
    int shownProgressColour_ = -1;  // the colour 标签17 has; -1 before it has one of ours
    int operationDepth_ = 0;
    int busyDepth_ = 0;
};

}  // namespace quarnel
