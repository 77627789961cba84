// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The invigilation schedule window "监考安排": a modal dialog over the main window with three
// tabs. 考试场次 and 教师名单 show the timetable and the teacher list as tables to edit and save,
// import from a workbook or start from a blank workbook. 安排 shows the rooms by sessions with
// their invigilators, the choices of the automatic assignment, the teachers who may take the
// selected place (the others with the reason why not) and the summary line.
//
// No Q_OBJECT: events are wired with lambdas, as in the other windows.
#include <QDialog>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <functional>

#include "exam/CellGrid.h"
#include "exam/Outcome.h"
#include "rota/RotaImports.h"
#include "rota/RotaSchedule.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace quarnel {

class MainWindow;

class RotaDialog : public QDialog {
  public:
    explicit RotaDialog(MainWindow& window);

    MainWindow& window;

    QTabWidget* tabs;
    // 考试场次
    QTableWidget* timetableTable;
    QPushButton* timetableImportButton;     // 导入场次表...
    QPushButton* timetableBlankButton;      // 空白场次表...
    QPushButton* timetableAddRowButton;     // 添加一行
    QPushButton* timetableRemoveRowButton;  // 删除所选行
    QPushButton* timetableSaveButton;       // 保存
    // 教师名单
    QTableWidget* teacherTable;
    QPushButton* teacherImportButton;     // 导入教师名单...
    QPushButton* teacherBlankButton;      // 空白教师名单...
    QPushButton* teacherAddRowButton;     // 添加一行
    QPushButton* teacherRemoveRowButton;  // 删除所选行
    QPushButton* teacherSaveButton;       // 保存
    // 安排
    QLabel* invigilatorsPerRoomCaption;
    QComboBox* invigilatorsPerRoomBox;  // 每考场监考人数
    QCheckBox* classRuleBox;            // 本班回避
    QCheckBox* subjectRuleBox;          // 本学科回避
    QTableWidget* scheduleTable;        // rooms by sessions
    QLabel* teacherChoicesCaption;
    QListWidget* teacherChoiceList;  // the teachers for the selected place
    QPushButton* setPlaceButton;     // 设置
    QComboBox* swapRoomBox;          // the other rooms of the selected place's session
    QPushButton*
        swapButton;  // 交换: the selected place's invigilators with those of swapRoomBox's room
    QPushButton* autoAssignButton;  // 自动安排
    QPushButton* lockButton;        // 锁定 / 解锁
    QPushButton* clearButton;       // 清除
    QPushButton* undoButton;        // 撤销
    QPushButton* exportButton;      // 导出...
    QLabel* summaryLine;            // the summary line

    // Shows the exam's schedule in every tab and the choices of its last automatic assignment;
    // false, after the message, when the exam has none to show (no roster).
    [[nodiscard]] bool Open();
    // Reads the schedule anew and shows it, the operator's choices left as they are.
    [[nodiscard]] bool Reload();

  private:
    void BuildControls();
    // One list's tab: its table and buttons, named after the list (timetable, teacher).
    QWidget* BuildListTab(QTableWidget*& table, QPushButton*& import, QPushButton*& blank,
                          QPushButton*& add, QPushButton*& remove, QPushButton*& save,
                          const char* importCaption, const char* blankCaption,
                          const std::string& list);
    void WireEvents();
    void ShowGrid(QTableWidget* table, const CellGrid& grid);
    CellGrid GridOf(const QTableWidget* table) const;
    void ShowSchedule();
    void ShowChoices();
    // The choices of the stored schedule: those of its last automatic assignment.
    void ShowStoredOptions();
    // The selected cell of scheduleTable as a place: session number and room; nullopt for none.
    std::optional<std::pair<int, std::string>> SelectedPlace() const;
    RotaOptions Options() const;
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

    RotaState state_;
};

}  // namespace quarnel
