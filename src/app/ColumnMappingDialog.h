#pragma once
// The window "选择名册的列": when a roster's own names do not tell where its header is, which
// column is which or what class a sheet holds, the operator chooses them here: the header row,
// one drop-down per field over that row's headers, the class of a list that names none, and a
// preview of the first rows as they would be stored. 确定 imports with these choices.
//
// No Q_OBJECT: the controls carry Chinese member names, which moc cannot read; events are wired
// with lambdas.
#include <QDialog>
#include <array>
#include <string>
#include <vector>

#include "roster/RosterRows.h"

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

    QLabel* 标签1;
    QComboBox* 组合框6;  // 表头所在行, 1 to 10
    // The fields the window offers: 姓名, 班级, 年级, 考号, 座号 (a 学号 column is found by its
    // name, or named on the command line).
    static constexpr std::size_t kShownFields = 5;
    std::array<QLabel*, kShownFields> fieldLabels;
    // 组合框1 to 组合框5: 姓名, 班级, 年级, 考号, 座号; item 0 is "(无)".
    std::array<QComboBox*, kShownFields> fieldBoxes;
    QLabel* 标签7;
    QLineEdit* 编辑框1;   // the class of a list without a class column
    QTableWidget* 表格1;  // the first rows as they would be stored
    QLabel* 标签8;        // what is wrong, or how many students
    QPushButton* 按钮1;   // 确定
    QPushButton* 按钮2;   // 取消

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
