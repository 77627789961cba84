#include "output/LabelWorkbook.h"

#include <QComboBox>
#include <QListWidget>
#include <algorithm>
#include <limits>
#include <string>

#include "app/Controls.h"
#include "app/MainWindow.h"
#include "base/TextNumber.h"
#include "exam/ClassLabel.h"
#include "exam/DoorLabelSheet.h"
#include "exam/ExamWorkspace.h"
#include "exam/RoomLabelData.h"
#include "exam/SeatLabelSheet.h"
#include "invigilation/InvigilationWindow.h"
#include "output/WorkbookExport.h"
#include "store/CommaList.h"
#include "store/RosterStore.h"
#include "xls/SheetAutomation.h"

namespace quarnel {

namespace {

constexpr std::size_t kClassesPerRoom = 2;

std::string InvigilatorKey(const std::string& room) { return room + "老师"; }

// set.ini read once for the many rooms; nothing here writes settings.
SettingsFile::Snapshot ExamSettings(const MainWindow& window) {
    return ExamWorkspace::ReadSettings(window.programFolder, window.ExamName());
}

// Shows the message of the first check that fails; true when the workbook may be written.
bool ReadyToGenerate(MainWindow& window) {
    if (!AcceptExamName(window)) return false;
    if (!RosterLoaded(window)) {
        Message(window, "未导入学生名册,不能设置考场,请先导入名册!");
        return false;
    }
    if (window.列表框1->count() == 0) {
        Message(window, "请先选择考场数!");
        UnlockRoomCount(window);
        return false;
    }
    if (window.列表框2->count() > 0 &&
        !window.desktop.AskYesNo(&window, QStringLiteral("未设置完考场,确定要导出吗?"))) {
        return false;
    }
    const SettingsFile::Snapshot settings = ExamSettings(window);
    for (const QString& room : ItemTexts(window.列表框1)) {
        if (settings.Read("监考设置", InvigilatorKey(Utf8(room))).empty()) {
            Message(window, "未设置监考老师,请先设置完所有考场的监考老师后再导出.");
            ShowInvigilationWindow(window);
            return false;
        }
    }
    return true;
}

// Item j (from 1) of the room list; empty when the list is shorter than the room count.
std::string RoomName(const MainWindow& window, int j) {
    const QListWidgetItem* item = window.列表框1->item(j - 1);
    return item != nullptr ? Utf8(item->text()) : std::string();
}

// Reads the students of one used class entry of the room in store order and writes their seat
// labels into the entry's column group; the progress caption counts on from countedBefore.
void WriteClassLabels(WorkbookRun& run, RosterStore& store, RoomLabelData& room, int classSlot,
                      int countedBefore) {
    const std::string& label = room.classEntries[classSlot - 1];
    store.OpenWhere(RosterStore::kTable, ClassCondition(label, room.name));
    store.MoveFirst();
    const int count = store.RecordCount();
    room.headCounts.push_back(count);
    room.firstExamNumbers.emplace_back();
    room.lastExamNumbers.emplace_back();
    const QString roomName = Qs(room.name);
    for (int position = 1; position <= count; ++position) {
        run.SetProgressCaption(roomName + QString::number(countedBefore + position));
        const std::string name = store.ReadText("姓名");
        const std::string examNumber = store.ReadText("考号");
        if (position == 1) room.firstExamNumbers.back() = examNumber;
        if (position == count) room.lastExamNumbers.back() = examNumber;
        WriteSeatLabel(run.Sheets(), room, classSlot, position, name, examNumber);
        store.MoveNext();
    }
}

void WriteRoom(WorkbookRun& run, MainWindow& window, const SettingsFile::Snapshot& settings,
               int roomCount, int j) {
    SheetAutomation& sheets = run.Sheets();
    RoomLabelData room;
    room.index = j;
    room.name = RoomName(window, j);

    run.PumpEvents();
    sheets.SelectSheet(j);
    sheets.SetSheetName(room.name);
    run.ToggleProgressColour();

    room.classEntries = CommaList::Entries(settings.Read("考场设置", room.name));
    if (room.classEntries.empty()) return;  // both of the room's sheets stay unwritten

    const std::size_t used = std::min(room.classEntries.size(), kClassesPerRoom);
    int counted = 0;
    for (std::size_t slot = 1; slot <= used; ++slot) {
        WriteClassLabels(run, window.记录集1, room, static_cast<int>(slot), counted);
        counted += room.headCounts.back();
    }
    FinishSeatSheet(sheets, room,
                    *std::max_element(room.headCounts.begin(), room.headCounts.end()));

    room.invigilators = CommaList::Entries(settings.Read("监考设置", InvigilatorKey(room.name)));
    sheets.SelectSheet(roomCount + j);
    sheets.SetSheetName(room.name + "标签");
    WriteDoorLabel(sheets, room);
}

}  // namespace

void GenerateLabels(MainWindow& window) {
    if (!ReadyToGenerate(window)) return;
    RunWorkbookExport(window, [&window](WorkbookRun& run) {
        // Bounded so that 2R sheets stay countable in an int.
        const auto roomCount = static_cast<int>(
            std::clamp<std::int64_t>(TextToInteger(Utf8(window.组合框1->currentText())), 0,
                                     std::numeric_limits<int>::max() / 2));
        for (int added = 3; added < 2 * roomCount; ++added) {
            run.PumpEvents();
            run.Sheets().AddSheet();
        }
        const SettingsFile::Snapshot settings = ExamSettings(window);
        for (int j = 1; j <= roomCount; ++j) WriteRoom(run, window, settings, roomCount, j);
    });
}

}  // namespace quarnel
