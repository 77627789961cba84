#pragma once
// The window "生成考号": the pattern exam numbers are made from, the year for {年2}, whether the
// numbers already there are replaced, and a preview of the numbers the students get. 确定 writes
// them into the roster of the exam the main window shows.
//
// No Q_OBJECT: the controls carry Chinese member names, which moc cannot read; events are wired
// with lambdas.
#include <QDialog>
#include <optional>
#include <string_view>

#include "roster/ExamNumbers.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace quarnel {

class MainWindow;

class ExamNumbersDialog : public QDialog {
  public:
    explicit ExamNumbersDialog(MainWindow& window);

    MainWindow& window;

    QLabel* 标签1;
    QLineEdit* 编辑框1;  // 考号格式
    QLabel* 标签2;
    QLineEdit* 编辑框2;   // 年份: {年2}
    QCheckBox* 选择框1;   // 替换已有考号
    QLabel* 标签3;        // the tokens a pattern may hold
    QTableWidget* 表格1;  // the preview: the first students and their numbers
    QLabel* 标签4;        // the preview's summary line
    QPushButton* 按钮1;   // 预览
    QPushButton* 按钮2;   // 确定
    QPushButton* 按钮3;   // 取消

  private:
    void BuildControls();
    void WireEvents();
    // The request as the controls give it; nullopt, after the message, when they give none.
    std::optional<ExamNumbersRequest> Request();
    void Preview();
    void Apply();
    void Tell(std::string_view text);
};

}  // namespace quarnel
