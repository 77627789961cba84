// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real main window over a temporary program folder and a scripted desktop, as a test drives
// it: start it (the window-created steps), then act as the operator would.
#include <gtest/gtest.h>

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <ostream>
#include <string_view>

#include "app/MainWindow.h"
#include "support/FakeDesktop.h"
#include "support/QtText.h"
#include "support/TempFolder.h"

namespace quarnel {
class InvigilationDialog;
}

namespace quarnel::test {

class TestWindow {
  public:
    TestWindow();  // a fresh, empty program folder
    explicit TestWindow(const std::filesystem::path& programFolder);

    // Creates the window and runs its window-created steps; again for a restart.
    MainWindow& Start();
    MainWindow& window() { return *window_; }
    MainWindow* operator->() { return window_.get(); }
    const std::filesystem::path& programFolder() const { return programFolder_; }

    // The operator's actions, through the same signals the real controls emit.
    void TypeExamName(std::string_view name);
    void Click(QPushButton* button);
    void ClickCheckBox(QCheckBox* box);
    void ChooseRoomCount(int count);            // selects item "count" of 组合框1
    void Select(QListWidget* list, int index);  // as a click on the item
    void SelectText(QListWidget* list, std::string_view text);
    // Clicks opener and runs script inside the modal window it opens; fails the current test
    // when none opens, or more than one.
    void InModal(QPushButton* opener, const std::function<void(QDialog&)>& script);
    // The same for a window of a known kind: fails the current test also when the window that
    // opens is of another kind.
    template <class Dialog>
    void InDialog(QPushButton* opener, const std::function<void(Dialog&)>& script) {
        InModal(opener, [&](QDialog& dialog) {
            auto* window = dynamic_cast<Dialog*>(&dialog);
            ASSERT_NE(window, nullptr);
            script(*window);
        });
    }
    void InInvigilationWindow(QPushButton* opener,
                              const std::function<void(InvigilationDialog&)>& script);
    // Inside the invigilation window: selects the room, types its location and invigilators
    // and clicks 设置.
    void SetInvigilation(InvigilationDialog& dialog, std::string_view room,
                         std::string_view location, std::string_view first,
                         std::string_view second);

    FakeDesktop desktop;

  private:
    std::unique_ptr<TempFolder> ownFolder_;
    std::filesystem::path programFolder_;
    std::unique_ptr<MainWindow> window_;
};

}  // namespace quarnel::test
