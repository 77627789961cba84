#pragma once
// The invigilation schedule window "监考安排": a modal dialog over the main window with three
// tabs. 考试场次 and 教师名单 show the timetable and the teacher list as tables to edit and save,
// import from a workbook or start from a blank workbook. 安排 shows the rooms by sessions with
// their invigilators, the choices of the automatic assignment, the teachers who may take the
// selected place (the others with the reason why not) and the summary line.
//
// No Q_OBJECT: the controls carry Chinese member names, which moc cannot read; events are wired
// with lambdas.
#include <QDialog>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <functional>

#include "exam/CellGrid.h"
#include "exam/Outcome.h"
#include "rota/DutyImports.h"
#include "rota/DutySchedule.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace quarnel {

class MainWindow;

class DutyDialog : public QDialog {
  public:
    explicit DutyDialog(MainWindow& window);

    MainWindow& window;

    QTabWidget* 选项卡1;
    // 考试场次
    QTableWidget* 表格1;
    QPushButton* 按钮1;  // 导入场次表...
    QPushButton* 按钮2;  // 空白场次表...
    QPushButton* 按钮3;  // 添加一行
    QPushButton* 按钮4;  // 删除所选行
    QPushButton* 按钮5;  // 保存
    // 教师名单
    QTableWidget* 表格2;
    QPushButton* 按钮6;   // 导入教师名单...
    QPushButton* 按钮7;   // 空白教师名单...
    QPushButton* 按钮8;   // 添加一行
    QPushButton* 按钮9;   // 删除所选行
    QPushButton* 按钮10;  // 保存
    // 安排
    QLabel* 标签1;
    QComboBox* 组合框1;   // 每考场监考人数
    QCheckBox* 选择框1;   // 本班回避
    QCheckBox* 选择框2;   // 本学科回避
    QTableWidget* 表格3;  // rooms by sessions
    QLabel* 标签2;
    QListWidget* 列表框1;  // the teachers for the selected place
    QPushButton* 按钮11;   // 设置
    QComboBox* 组合框2;    // the other rooms of the selected place's session
    QPushButton* 按钮17;  // 交换: the selected place's invigilators with those of 组合框2's room
    QPushButton* 按钮12;  // 自动安排
    QPushButton* 按钮13;  // 锁定 / 解锁
    QPushButton* 按钮14;  // 清除
    QPushButton* 按钮15;  // 撤销
    QPushButton* 按钮16;  // 导出...
    QLabel* 标签3;        // the summary line

    // Shows the exam's schedule in every tab and the choices of its last automatic assignment;
    // false, after the message, when the exam has none to show (no roster).
    bool Open();
    // Reads the schedule anew and shows it, the operator's choices left as they are.
    bool Reload();

  private:
    void BuildControls();
    QWidget* BuildListTab(QTableWidget*& table, QPushButton*& import, QPushButton*& blank,
                          QPushButton*& add, QPushButton*& remove, QPushButton*& save,
                          const char* importCaption, const char* blankCaption, int firstName);
    void WireEvents();
    void ShowGrid(QTableWidget* table, const CellGrid& grid);
    CellGrid GridOf(const QTableWidget* table) const;
    void ShowSchedule();
    void ShowChoices();
    // The choices of the stored schedule: those of its last automatic assignment.
    void ShowStoredOptions();
    // The selected cell of 表格3 as a place: session number and room; nullopt for none.
    std::optional<std::pair<int, std::string>> SelectedPlace() const;
    DutyOptions Options() const;
    // A timetable or teacher list to import, chosen in 通用对话框1.
    std::optional<std::filesystem::path> ChooseListFile(const char* title);
    void ImportList(bool timetable);
    void WriteBlank(bool timetable);
    void SaveList(bool timetable);
    // Takes a teacher list through save, asking first (…仍要导入吗?) before names the exam does
    // not have are taken as written and before planned places are left short.
    void TakeTeacherList(const std::function<TeacherListSaving(const TeacherListChoices&)>& save,
                         const char* verb);
    void SetPlace();
    void SwapPlaces();
    void AutoAssign();
    void ToggleLock();
    void ClearPlace();
    void Undo();
    void Export();
    // Shows the outcome's message and the schedule anew.
    void Done(const Outcome& outcome);
    void Tell(std::string_view text);

    DutyState state_;
};

}  // namespace quarnel
