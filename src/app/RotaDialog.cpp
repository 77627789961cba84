// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RotaDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>

#include "app/Controls.h"
#include "app/FormBuilding.h"
#include "app/MainWindow.h"
#include "app/SaveDialog.h"
#include "exam/ClassLabel.h"
#include "rota/RotaAuto.h"
#include "rota/RotaEdits.h"
#include "rota/RotaExport.h"
#include "rota/RotaImports.h"
#include "rota/RotaLists.h"
#include "rota/RotaRules.h"
#include "rota/RotaTexts.h"
#include "rota/TeacherListImport.h"
#include "rota/TimetableImport.h"

namespace quarnel {
namespace {

// Runs the invigilation schedule window around one cached RotaState. Reload reads it from the
// current exam and fills both list tables and the schedule grid; the handlers turn the selected
// cell back into a session number and room name through that same state, call a rota function on
// the exam and hand the outcome to Done, which reloads on success. Grid positions are therefore
// valid only against the state_ they were drawn from. Open has to run before the window is used,
// since the constructor leaves the tables empty.
const QColor kGrey(128, 128, 128);

// Leaves out ItemIsEditable, so the cell can be selected but not typed into. The table owns the
// item once it is passed to setItem.
QTableWidgetItem* FixedCell(const std::string& text) {
    auto* item = new QTableWidgetItem(Qs(text));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

// Leaves a margin of 8 on each side of the fixed window: 8 + 704 + 8 = 720 wide and 8 + 432 + 8 =
// 448 high.
constexpr QRect kTabArea{8, 8, 704, 432};

}  // namespace

// BuildControls must run before WireEvents, which connects through the member pointers that
// BuildControls sets.
RotaDialog::RotaDialog(MainWindow& window_) : QDialog(&window_), window(window_) {
    setObjectName(QStringLiteral("RotaDialog"));
    setWindowTitle(QStringLiteral("监考安排"));
    setFixedSize(720, 448);
    BuildControls();
    WireEvents();
}

// Hands the new widgets back through the pointer references, so both list tabs share one layout
// while each fills its own members.
QWidget* RotaDialog::BuildListTab(QTableWidget*& table, QPushButton*& import, QPushButton*& blank,
                                  QPushButton*& add, QPushButton*& remove, QPushButton*& save,
                                  const char* importCaption, const char* blankCaption,
                                  const std::string& list) {
    // Created without a parent; addTab in BuildControls passes it to the tab widget, which then
    // owns it and its controls.
    auto* tab = new QWidget;
    // Joins list and role, so "timetable" and "Table" give the object name "timetableTable". The
    // result is a temporary whose c_str() is valid only until the PlaceControl call it is written
    // in has finished.
    const auto name = [&](const char* role) { return list + role; };
    table = PlaceControl<QTableWidget>(tab, name("Table").c_str(), "", {8, 8, 680, 344});
    table->verticalHeader()->setVisible(false);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    import = PlaceControl<QPushButton>(tab, name("ImportButton").c_str(), importCaption,
                                       {8, 364, 120, 28});
    blank = PlaceControl<QPushButton>(tab, name("BlankButton").c_str(), blankCaption,
                                      {136, 364, 120, 28});
    add = PlaceControl<QPushButton>(tab, name("AddRowButton").c_str(), "添加一行",
                                    {376, 364, 96, 28});
    remove = PlaceControl<QPushButton>(tab, name("RemoveRowButton").c_str(), "删除所选行",
                                       {480, 364, 96, 28});
    save = PlaceControl<QPushButton>(tab, name("SaveButton").c_str(), "保存", {608, 364, 80, 28});
    // Push buttons in a QDialog are auto-default, so without this Enter pressed in the dialog
    // could click one of them.
    for (QPushButton* button : {import, blank, add, remove, save}) button->setAutoDefault(false);
    return tab;
}

void RotaDialog::BuildControls() {
    tabs = PlaceControl<QTabWidget>(this, "tabs", "", kTabArea);
    tabs->addTab(BuildListTab(timetableTable, timetableImportButton, timetableBlankButton,
                              timetableAddRowButton, timetableRemoveRowButton, timetableSaveButton,
                              "导入场次表...", "空白场次表...", "timetable"),
                 QStringLiteral("考试场次"));
    tabs->addTab(BuildListTab(teacherTable, teacherImportButton, teacherBlankButton,
                              teacherAddRowButton, teacherRemoveRowButton, teacherSaveButton,
                              "导入教师名单...", "空白教师名单...", "teacher"),
                 QStringLiteral("教师名单"));

    auto* tab = new QWidget;
    invigilatorsPerRoomCaption =
        PlaceControl<QLabel>(tab, "invigilatorsPerRoomCaption", "每考场监考人数:", {8, 8, 100, 24});
    invigilatorsPerRoomBox =
        PlaceControl<QComboBox>(tab, "invigilatorsPerRoomBox", "", {108, 10, 48, 20});
    // The order matters: ShowStoredOptions and Options translate between index and number, index 0
    // being 1 and index 1 being 2.
    invigilatorsPerRoomBox->addItems({QStringLiteral("1"), QStringLiteral("2")});
    classRuleBox = PlaceControl<QCheckBox>(tab, "classRuleBox", "本班回避", {176, 8, 88, 24});
    subjectRuleBox =
        PlaceControl<QCheckBox>(tab, "subjectRuleBox", "本学科回避", {272, 8, 100, 24});
    scheduleTable = PlaceControl<QTableWidget>(tab, "scheduleTable", "", {8, 36, 480, 316});
    // SelectedPlace looks only at the first selected item, which relies on a single cell being
    // selected at a time.
    scheduleTable->setSelectionMode(QAbstractItemView::SingleSelection);
    scheduleTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    teacherChoicesCaption = PlaceControl<QLabel>(tab, "teacherChoicesCaption",
                                                 "可选监考老师(最多选两位):", {496, 8, 192, 24});
    teacherChoiceList =
        PlaceControl<QListWidget>(tab, "teacherChoiceList", "", {496, 36, 192, 244});
    swapRoomBox = PlaceControl<QComboBox>(tab, "swapRoomBox", "", {496, 290, 112, 24});
    swapButton = PlaceControl<QPushButton>(tab, "swapButton", "交换", {616, 288, 72, 28});
    // A click toggles one teacher and leaves the others selected. The list itself sets no upper
    // limit; SetPlace passes on each selected name.
    teacherChoiceList->setSelectionMode(QAbstractItemView::MultiSelection);
    setPlaceButton = PlaceControl<QPushButton>(tab, "setPlaceButton", "设置", {496, 324, 192, 28});
    autoAssignButton =
        PlaceControl<QPushButton>(tab, "autoAssignButton", "自动安排", {8, 364, 80, 28});
    lockButton = PlaceControl<QPushButton>(tab, "lockButton", "锁定", {96, 364, 64, 28});
    clearButton = PlaceControl<QPushButton>(tab, "clearButton", "清除", {168, 364, 64, 28});
    undoButton = PlaceControl<QPushButton>(tab, "undoButton", "撤销", {240, 364, 64, 28});
    exportButton = PlaceControl<QPushButton>(tab, "exportButton", "导出...", {312, 364, 72, 28});
    summaryLine = PlaceControl<QLabel>(tab, "summaryLine", "", {392, 364, 296, 28});
    SetTextColour(summaryLine, QColor(0, 0, 255));
    for (QPushButton* button : {setPlaceButton, autoAssignButton, lockButton, clearButton,
                                undoButton, exportButton, swapButton}) {
        button->setAutoDefault(false);
    }
    tabs->addTab(tab, QStringLiteral("安排"));
}

void RotaDialog::WireEvents() {
    connect(timetableImportButton, &QPushButton::clicked, this, [this] { ImportList(true); });
    connect(timetableBlankButton, &QPushButton::clicked, this, [this] { WriteBlank(true); });
    connect(timetableSaveButton, &QPushButton::clicked, this, [this] { SaveList(true); });
    connect(teacherImportButton, &QPushButton::clicked, this, [this] { ImportList(false); });
    connect(teacherBlankButton, &QPushButton::clicked, this, [this] { WriteBlank(false); });
    connect(teacherSaveButton, &QPushButton::clicked, this, [this] { SaveList(false); });
    for (auto [add, remove, table] :
         {std::tuple{timetableAddRowButton, timetableRemoveRowButton, timetableTable},
          std::tuple{teacherAddRowButton, teacherRemoveRowButton, teacherTable}}) {
        // A plain pointer for the two lambdas to copy; a structured binding cannot be captured by
        // a lambda before C++20.
        QTableWidget* t = table;
        // The new row has no items yet. GridOf reads a missing item as empty text and drops the
        // row if it stays blank.
        connect(add, &QPushButton::clicked, this, [t] { t->insertRow(t->rowCount()); });
        connect(remove, &QPushButton::clicked, this, [t] {
            // currentRow() is -1 when no cell is current. Only the table changes here; the exam
            // gets the shorter list when SaveList runs.
            if (t->currentRow() >= 0) t->removeRow(t->currentRow());
        });
    }
    connect(scheduleTable, &QTableWidget::itemSelectionChanged, this, [this] { ShowChoices(); });
    connect(setPlaceButton, &QPushButton::clicked, this, [this] { SetPlace(); });
    connect(swapButton, &QPushButton::clicked, this, [this] { SwapPlaces(); });
    connect(autoAssignButton, &QPushButton::clicked, this, [this] { AutoAssign(); });
    connect(lockButton, &QPushButton::clicked, this, [this] { ToggleLock(); });
    connect(clearButton, &QPushButton::clicked, this, [this] { ClearPlace(); });
    connect(undoButton, &QPushButton::clicked, this, [this] { Undo(); });
    connect(exportButton, &QPushButton::clicked, this, [this] { Export(); });
}

// An outcome may carry no text, in which case no message box appears.
void RotaDialog::Tell(std::string_view text) {
    if (!text.empty()) window.desktop.ShowMessage(this, Qs(text));
}

bool RotaDialog::Reload() {
    auto read = ReadRotaState(window.CurrentExam());
    if (!read) {
        Tell(read.message());
        return false;
    }
    // Replaced only after a successful read, so a failure leaves the old state and the tables
    // drawn from it in step.
    state_ = std::move(*read);
    ShowGrid(timetableTable, TimetableGrid(state_.records.sessions, state_.exam.grades));
    ShowGrid(teacherTable, TeacherListGrid(state_.records.teachers));
    ShowSchedule();
    return true;
}

// The options shown come from state_, so the read has to succeed first.
bool RotaDialog::Open() {
    if (!Reload()) return false;
    ShowStoredOptions();
    return true;
}

void RotaDialog::ShowStoredOptions() {
    const RotaOptions& options = state_.records.options;
    // A stored perRoom other than 1 selects the second entry.
    invigilatorsPerRoomBox->setCurrentIndex(options.perRoom == 1 ? 0 : 1);
    classRuleBox->setChecked(options.classRule);
    subjectRuleBox->setChecked(options.subjectRule);
}

// Row 0 of the grid becomes the table's header and the rest its body, so grid row r lands in table
// row r - 1: a grid of 4 rows gives 3 table rows. The grid must contain its heading row.
void RotaDialog::ShowGrid(QTableWidget* table, const CellGrid& grid) {
    table->clear();
    table->setColumnCount(static_cast<int>(grid.Width()));
    table->setRowCount(static_cast<int>(grid.rows.size()) - 1);
    for (std::size_t c = 0; c < grid.Width(); ++c) {
        // clear() removed the header items too. Each column needs one again, because GridOf reads
        // the headings without a null check.
        table->setHorizontalHeaderItem(int(c), new QTableWidgetItem(Qs(grid.At(0, c))));
        for (std::size_t r = 1; r < grid.rows.size(); ++r) {
            table->setItem(int(r) - 1, int(c), new QTableWidgetItem(Qs(grid.At(r, c))));
        }
    }
    table->horizontalHeader()->setMinimumSectionSize(64);
    table->resizeColumnsToContents();
}

// The reverse of ShowGrid: the header goes back to row 0 and the body rows follow in table order,
// so the saving functions get the same shape that was shown.
CellGrid RotaDialog::GridOf(const QTableWidget* table) const {
    CellGrid grid;
    std::vector<std::string> heading;
    for (int c = 0; c < table->columnCount(); ++c) {
        heading.push_back(Utf8(table->horizontalHeaderItem(c)->text()));
    }
    grid.rows.push_back(std::move(heading));
    for (int r = 0; r < table->rowCount(); ++r) {
        std::vector<std::string> row;
        bool blank = true;
        for (int c = 0; c < table->columnCount(); ++c) {
            const QTableWidgetItem* item = table->item(r, c);
            // A cell that was never filled, as in an added row, has no item and must still take
            // its place, or later cells would move one column to the left.
            row.push_back(item ? Utf8(item->text()) : std::string());
            blank = blank && TrimBlanks(row.back()).empty();
        }
        // A row is dropped only when each of its cells is empty after trimming. One with a single
        // filled cell is kept whole, its text untrimmed.
        if (!blank) grid.rows.push_back(std::move(row));
    }
    return grid;
}

// Draws rooms as rows and sessions as columns in the order they have in state_. SelectedPlace uses
// the row and column as indexes into the same vectors, so sorting or hiding entries here would
// make it return the wrong place.
void RotaDialog::ShowSchedule() {
    const auto& sessions = state_.records.sessions;
    const auto& rooms = state_.exam.rooms;
    scheduleTable->clear();
    scheduleTable->setColumnCount(static_cast<int>(sessions.size()));
    scheduleTable->setRowCount(static_cast<int>(rooms.size()));
    for (std::size_t s = 0; s < sessions.size(); ++s) {
        // The header leaves out the first five characters of the date, so text of the form
        // YYYY-MM-DD shows as MM-DD. substr throws std::out_of_range for a date shorter than five
        // characters.
        scheduleTable->setHorizontalHeaderItem(
            int(s), new QTableWidgetItem(Qs(rota::SessionName(sessions[s].number) + "\n" +
                                            sessions[s].date.substr(5) + " " +
                                            SessionSubjects(sessions[s]))));
    }
    const std::vector<MissingPlaces> missing = MissingOf(state_);
    for (std::size_t r = 0; r < rooms.size(); ++r) {
        scheduleTable->setVerticalHeaderItem(int(r), new QTableWidgetItem(Qs(rooms[r].name)));
        for (std::size_t s = 0; s < sessions.size(); ++s) {
            // A room with no subjects in this session needs no invigilator. Its dash has no item
            // flags, so it cannot be selected and never reaches the place handlers.
            if (RoomSubjects(rooms[r], sessions[s]).empty()) {
                QTableWidgetItem* none = FixedCell("—");
                none->setFlags(Qt::NoItemFlags);
                scheduleTable->setItem(int(r), int(s), none);
                continue;
            }
            // Null when nothing is recorded for this room and session; the cell then starts from
            // empty text but can still show a shortage.
            const RotaPlace* place = FindPlace(state_, sessions[s].number, rooms[r].name);
            std::string text = place ? JoinRotaList(place->names, "、") : std::string();
            // Adds the shortage after the names: one name and a count of 1 give "甲 缺1人", while no
            // names and a count of 2 give just "缺2人". A lock mark comes last.
            for (const MissingPlaces& m : missing) {
                if (m.session == sessions[s].number && m.room == rooms[r].name) {
                    if (!text.empty()) text += ' ';
                    text.append("缺").append(std::to_string(m.count)).append("人");
                }
            }
            if (place && place->locked) text += " [锁]";
            QTableWidgetItem* item = FixedCell(text);
            if (place && !place->forced.empty()) {
                item->setForeground(QColor(255, 0, 0));
                item->setToolTip(Qs("强制安排: " + JoinRotaList(place->forced, "、")));
            }
            scheduleTable->setItem(int(r), int(s), item);
        }
    }
    scheduleTable->resizeColumnsToContents();
    summaryLine->setText(Qs(RotaSummaryLine(state_)));
    // clear() also removed the selection, so this empties the teacher list and the swap box and
    // puts the lock button back to 锁定.
    ShowChoices();
}

// Translates the selected cell through state_ and returns copies, which stay usable after a
// reload. A place without invigilators can be found too, since its cell still holds an item.
std::optional<std::pair<int, std::string>> RotaDialog::SelectedPlace() const {
    const QList<QTableWidgetItem*> selected = scheduleTable->selectedItems();
    if (selected.isEmpty()) return std::nullopt;
    const std::size_t s = static_cast<std::size_t>(selected.front()->column());
    const std::size_t r = static_cast<std::size_t>(selected.front()->row());
    if (s >= state_.records.sessions.size() || r >= state_.exam.rooms.size()) return std::nullopt;
    return std::pair(state_.records.sessions[s].number, state_.exam.rooms[r].name);
}

void RotaDialog::ShowChoices() {
    teacherChoiceList->clear();
    swapRoomBox->clear();
    const auto place = SelectedPlace();
    // Null both when nothing is selected and when the place has no record; the button offers
    // locking in either case.
    const RotaPlace* current = place ? FindPlace(state_, place->first, place->second) : nullptr;
    lockButton->setText(current && current->locked ? QStringLiteral("解锁")
                                                   : QStringLiteral("锁定"));
    if (!place) return;
    const TimetableSession* session = FindSession(state_, place->first);
    // Offers only rooms that also have subjects in this session, leaving out the selected room
    // itself.
    for (const RotaRoom& room : state_.exam.rooms) {
        if (room.name != place->second && session && !RoomSubjects(room, *session).empty()) {
            swapRoomBox->addItem(Qs(room.name));
        }
    }
    // Builds entries such as "甲 (3场)" for a load of 3, followed by the reasons, if there are some,
    // that speak against the teacher.
    for (const TeacherChoice& choice : ChoicesFor(state_, place->first, place->second)) {
        std::string text = choice.name + " (" + std::to_string(choice.load) + "场)";
        if (!choice.reasons.empty()) text.append(" ").append(JoinRotaList(choice.reasons, "、"));
        auto* item = new QListWidgetItem(Qs(text), teacherChoiceList);
        // The visible text also carries load and reasons, so the bare name is kept separately for
        // SetPlace to read back.
        item->setData(Qt::UserRole, Qs(choice.name));
        // Grey is only a hint: the entry can still be selected, and SetPlace asks before it places
        // names that break a rule.
        if (!choice.reasons.empty()) item->setForeground(kGrey);
        // Selects those already placed, so 设置 adds to or takes from the present names instead of
        // starting from none.
        if (current && std::count(current->names.begin(), current->names.end(), choice.name)) {
            item->setSelected(true);
        }
    }
}

RotaOptions RotaDialog::Options() const {
    return {invigilatorsPerRoomBox->currentIndex() == 0 ? 1 : 2, classRuleBox->isChecked(),
            subjectRuleBox->isChecked()};
}

std::optional<std::filesystem::path> RotaDialog::ChooseListFile(const char* title) {
    // The main window's shared dialog state, also used for saving, so mode, title and filter are
    // set anew each time.
    FileDialogState& dialog = window.通用对话框1;
    dialog.mode = FileDialogState::Mode::Open;
    dialog.title = QString::fromUtf8(title);
    dialog.filter = QStringLiteral(
        "工作簿|*.xls;*.xlsx;*.ods|Excel 97-2003工作簿|*.xls|"
        "Excel工作簿|*.xlsx|OpenDocument电子表格|*.ods");
    if (!window.desktop.RunFileDialog(this, dialog) || dialog.fileName.isEmpty()) {
        return std::nullopt;
    }
    return LocalPath(dialog.fileName);
}

// A failed outcome only shows its message. Without the reload, text typed into the tables stays
// there to be corrected and saved again.
void RotaDialog::Done(const Outcome& outcome) {
    Tell(outcome.message);
    // A schedule that cannot be read anew has been told to the operator by Reload itself.
    if (outcome.ok) static_cast<void>(Reload());
}

void RotaDialog::ImportList(bool timetable) {
    const auto file = ChooseListFile(timetable ? "请选择考试场次表" : "请选择教师名单");
    if (!file) return;
    Exam& exam = window.CurrentExam();
    if (timetable) return Done(ImportTimetable(exam, *file));
    // The lambda captures locals by reference, which holds because TakeTeacherList makes all its
    // calls before it returns. Each call imports from the file again with the allowances given so
    // far.
    TakeTeacherList(
        [&](const TeacherListChoices& choices) { return ImportTeacherList(exam, *file, choices); },
        "导入");
}

// Calls save with nothing allowed, then once more after each yes. With both unknown names and
// planned places reported, the first question sets allowUnknown and the next round can ask about
// the places. This relies on save no longer reporting what has been allowed; otherwise the same
// question would come back.
void RotaDialog::TakeTeacherList(
    const std::function<TeacherListSaving(const TeacherListChoices&)>& save, const char* verb) {
    TeacherListChoices choices{.allowUnknown = false, .emptyPlaces = false};
    for (;;) {
        const TeacherListSaving saved = save(choices);
        // With neither point raised the outcome is final, whether it succeeded or failed, and Done
        // deals with both.
        if (!saved.unknownNames && !saved.plannedPlaces) return Done(saved.outcome);
        if (!window.desktop.AskYesNo(this, Qs(saved.outcome.message + "\n仍要" + verb + "吗?"))) {
            return;
        }
        // Each answer allows one thing more, so the questions end.
        (saved.unknownNames ? choices.allowUnknown : choices.emptyPlaces) = true;
    }
}

void RotaDialog::WriteBlank(bool timetable) {
    const std::optional<QString> chosen =
        ChooseOutputFile(window, timetable ? kTimetableTemplateFile : kTeacherListTemplateFile,
                         timetable ? QStringLiteral("请输入保存考试场次表的文件名")
                                   : QStringLiteral("请输入保存教师名单的文件名"),
                         this);
    if (!chosen) return;
    const std::filesystem::path file = LocalPath(*chosen);
    const Outcome written = timetable ? WriteTimetableTemplate(window.CurrentExam(), file)
                                      : WriteTeacherListTemplate(file);
    // Uses Tell and not Done, as a blank workbook changes nothing in the exam and needs no reload.
    // Success shows no message; the opened document is the sign of it.
    if (!written.ok) {
        Tell(written.message);
        return;
    }
    window.desktop.OpenDocument(*chosen);
}

void RotaDialog::SaveList(bool timetable) {
    Exam& exam = window.CurrentExam();
    if (timetable) return Done(SaveTimetable(exam, GridOf(timetableTable)));
    // Read once before the questions, so each repeated attempt saves the same cells.
    const CellGrid grid = GridOf(teacherTable);
    TakeTeacherList(
        [&](const TeacherListChoices& choices) { return SaveTeacherList(exam, grid, choices); },
        "保存");
}

// Sends the selected teachers to SetRotaPlace in teacher list order. An empty selection is passed
// on as an empty list.
void RotaDialog::SetPlace() {
    const auto place = SelectedPlace();
    if (!place) return Tell("请先在表格中选择考场和场次!");
    std::vector<std::string> names;
    for (const QListWidgetItem* item : teacherChoiceList->selectedItems()) {
        names.push_back(Utf8(item->data(Qt::UserRole).toString()));
    }
    // The list's order is the choices' order; the names keep the teacher list's.
    std::stable_sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
        // Ranks a name by its position in the teacher list: with 甲, 乙, 丙 listed, a selection of 丙
        // and 甲 ranks 2 and 0 and becomes 甲, 丙. A name not in the list ranks as the list's size
        // and goes last.
        const auto index = [&](const std::string& n) {
            const auto& t = state_.records.teachers;
            return std::find_if(t.begin(), t.end(), [&](auto& x) { return x.name == n; }) -
                   t.begin();
        };
        return index(a) < index(b);
    });
    Exam& exam = window.CurrentExam();
    // First tried without force. Only rule breaks lead to the question and a second call with
    // force; another refusal has no ruleBreaks and goes straight to Done.
    PlaceSetting set = SetRotaPlace(exam, place->first, place->second, names, false);
    if (!set.ruleBreaks.empty()) {
        if (!window.desktop.AskYesNo(this, Qs(set.outcome.message + "\n确定仍要这样安排吗?"))) {
            return;
        }
        set = SetRotaPlace(exam, place->first, place->second, names, true);
    }
    Done(set.outcome);
}

void RotaDialog::SwapPlaces() {
    const auto place = SelectedPlace();
    // The index is -1 when the box is empty, which also happens when no other room has subjects in
    // the session.
    if (!place || swapRoomBox->currentIndex() < 0) return Tell("请先在表格中选择考场和场次!");
    Done(SwapRotaPlaces(window.CurrentExam(), place->first, place->second,
                        Utf8(swapRoomBox->currentText())));
}

void RotaDialog::AutoAssign() {
    Exam& exam = window.CurrentExam();
    // Read once, so the plan the operator is asked about and the one applied follow the same
    // options.
    const RotaOptions options = Options();
    const RotaAutoResult planned = PlanRotaAuto(exam, options);
    if (!planned.outcome.ok) return Tell(planned.outcome.message);
    // Stays false unless the operator has agreed to the listed gaps, so ApplyRotaAuto is told of
    // gaps only with that consent.
    bool allowMissing = false;
    if (!planned.plan.missingLines.empty()) {
        std::string question = "监考老师不够,以下场次有空缺:";
        for (const std::string& line : planned.plan.missingLines) question += "\n" + line;
        if (!window.desktop.AskYesNo(this, Qs(question + "\n仍要按此安排吗?"))) return;
        allowMissing = true;
    }
    const RotaAutoResult applied = ApplyRotaAuto(exam, options, allowMissing);
    // On success the summary takes the place of the outcome's own message, and Done then shows it
    // and reloads.
    Done(applied.outcome.ok ? Outcome::Done(applied.summary) : applied.outcome);
}

void RotaDialog::ToggleLock() {
    const auto place = SelectedPlace();
    if (!place) return Tell("请先在表格中选择考场和场次!");
    const RotaPlace* current = FindPlace(state_, place->first, place->second);
    // Asks for the opposite of the present state; a place without a record counts as unlocked and
    // gets locked. ShowChoices uses the same test for the button's caption.
    Done(LockRotaPlace(window.CurrentExam(), place->first, place->second,
                       !(current && current->locked)));
}

void RotaDialog::ClearPlace() {
    const auto place = SelectedPlace();
    if (!place) return Tell("请先在表格中选择考场和场次!");
    Done(ClearRotaPlace(window.CurrentExam(), place->first, place->second));
}

void RotaDialog::Undo() {
    if (!state_.records.hasUndo) return Tell(rota::kNoRotaUndo);
    if (!window.desktop.AskYesNo(this, QStringLiteral("确定要撤销上一次自动安排吗?"))) return;
    const Outcome undone = UndoRotaAuto(window.CurrentExam());
    // Must come before ShowStoredOptions, because the reload inside it brings the restored options
    // into state_.
    Done(undone);
    // The places put back come with the choices they were made with.
    if (undone.ok) ShowStoredOptions();
}

// Writes the schedule stored in the exam, not the text in the tables. Nothing in the exam has to
// be shown anew, so the message goes through Tell, and the file opens only after a successful
// write.
void RotaDialog::Export() {
    const std::optional<QString> chosen = ChooseOutputFile(
        window, kRotaScheduleFile, QStringLiteral("请输入保存监考安排表的文件名"), this);
    if (!chosen) return;
    const Outcome written =
        WriteRotaSchedule(window.CurrentExam(), LocalPath(*chosen), ShownPath(*chosen));
    Tell(written.message);
    if (written.ok) window.desktop.OpenDocument(*chosen);
}

}  // namespace quarnel
