// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window "选择名册的列": when a roster's own names do not tell where its header is, which
// column is which or what class a sheet holds, the operator chooses them here: the header row,
// one drop-down per field over that row's headers, the class of a list that names none, and a
// preview of the first rows as they would be stored. 确定 imports with these choices.
//
// No Q_OBJECT: events are wired with lambdas, as in the other windows.
#include <QDialog>
#include <array>
#include <string>
#include <vector>

#include "roster/StudentRowReading.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace quarnel {

class MainWindow;

class ColumnMappingDialog : public QDialog {
  public:
    // sheets: the roster as read; initial: the choices to show first (those remembered for the
    // exam); problem: why the names did not tell.
    ColumnMappingDialog(MainWindow& window, std::vector<XlsSheetValues> sheets,
                        const RosterImportChoices& initial, const std::string& problem);

    // The choices as the controls give them.
    RosterImportChoices Choices() const;

    MainWindow& window;

    QLabel* headerRowCaption;
    QComboBox* headerRowBox;  // 表头所在行, 1 to 10
    // The fields the window offers: 姓名, 班级, 年级, 考号, 座号 (a 学号 column is found by its
    // name, or named on the command line).
    static constexpr std::size_t kShownFields = 5;
    std::array<QLabel*, kShownFields> fieldLabels;
    // nameColumnBox to seatColumnBox: 姓名, 班级, 年级, 考号, 座号; item 0 is "(无)".
    std::array<QComboBox*, kShownFields> fieldBoxes;
    QLabel* listClassCaption;
    QLineEdit* listClassBox;     // the class of a list without a class column
    QTableWidget* previewTable;  // the first rows as they would be stored
    QLabel* previewStatus;       // what is wrong, or how many students
    QPushButton* importButton;   // 确定
    QPushButton* cancelButton;   // 取消

  private:
    void BuildControls();
    void WireEvents();
    // The header row's texts into the drop-downs, each field's keeping its choice if still there.
    void FillHeaders(const RosterImportChoices& chosen);
    void UpdatePreview();

    std::vector<XlsSheetValues> sheets_;
    bool filling_ = false;  // the drop-downs are being filled: no preview for each step
};

}  // namespace quarnel
