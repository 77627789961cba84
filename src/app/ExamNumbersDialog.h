// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window "生成考号": the pattern exam numbers are made from, the year for {年2}, whether the
// numbers already there are replaced, and a preview of the numbers the students get. 确定 writes
// them into the roster of the exam the main window shows.
//
// No Q_OBJECT: events are wired with lambdas, as in the other windows.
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

    QLabel* patternCaption;
    QLineEdit* patternBox;  // 考号格式
    QLabel* yearCaption;
    QLineEdit* yearBox;             // 年份: {年2}
    QCheckBox* replaceExistingBox;  // 替换已有考号
    QLabel* tokensNote;             // the tokens a pattern may hold
    QTableWidget* previewTable;     // the preview: the first students and their numbers
    QLabel* previewSummary;         // the preview's summary line
    QPushButton* previewButton;     // 预览
    QPushButton* applyButton;       // 确定
    QPushButton* cancelButton;      // 取消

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
