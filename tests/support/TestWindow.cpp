// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TestWindow.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <stdexcept>

#include "app/Controls.h"

#include "app/ExamView.h"
#include "app/InvigilationDialog.h"

namespace quarnel::test {

TestWindow::TestWindow()
    : ownFolder_(std::make_unique<TempFolder>()), programFolder_(ownFolder_->path()) {}

TestWindow::TestWindow(const std::filesystem::path& programFolder)
    : programFolder_(programFolder) {}

MainWindow& TestWindow::Start() {
    window_.reset();
    window_ = std::make_unique<MainWindow>(desktop, programFolder_);
    window_->RunOperation(&RunStartup);
    return *window_;
}

void TestWindow::TypeExamName(std::string_view name) { window_->编辑框1->setText(Q(name)); }

void TestWindow::Click(QPushButton* button) { button->click(); }

void TestWindow::ClickCheckBox(QCheckBox* box) { box->click(); }

void TestWindow::ChooseRoomCount(int count) {
    QComboBox* combo = window_->组合框1;
    const int index = combo->findText(QString::number(count));
    if (index < 0) throw std::invalid_argument("no such room count item");
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

void TestWindow::Select(QListWidget* list, int index) {
    if (index < 0 || index >= list->count()) throw std::out_of_range("no such list item");
    // A click selects the item anew even when it was selected already.
    {
        const QSignalBlocker quiet(list);
        SelectNone(list);
    }
    list->setCurrentRow(index);  // emits itemSelectionChanged, as a click does
}

void TestWindow::SelectText(QListWidget* list, std::string_view text) {
    const auto found = list->findItems(Q(text), Qt::MatchExactly);
    if (found.isEmpty()) throw std::invalid_argument("no such list item");
    Select(list, list->row(found.front()));
}

void TestWindow::InModal(QPushButton* opener, const std::function<void(QDialog&)>& script) {
    const int shown = desktop.modalCount;
    bool ran = false;
    desktop.modalScripts.push_back([&](QDialog& dialog) {
        ran = true;
        script(dialog);
    });
    Click(opener);
    EXPECT_EQ(desktop.modalCount, shown + 1);
    EXPECT_TRUE(ran);
    desktop.modalScripts.clear();
}

void TestWindow::InInvigilationWindow(QPushButton* opener,
                                      const std::function<void(InvigilationDialog&)>& script) {
    InDialog(opener, script);
}

void TestWindow::SetInvigilation(InvigilationDialog& dialog, std::string_view room,
                                 std::string_view location, std::string_view first,
                                 std::string_view second) {
    SelectText(dialog.列表框1, room);
    dialog.组合框1->setEditText(Q(location));
    dialog.编辑框1->setText(Q(first));
    dialog.编辑框2->setText(Q(second));
    Click(dialog.按钮2);
}

}  // namespace quarnel::test
