// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A scripted desktop: records every message, question, dialog and opened document, answers
// questions and file dialogs from queues the test fills, and runs a script inside modal windows.
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

#include "app/Desktop.h"
#include "support/FixedToday.h"

namespace quarnel::test {

class FakeDesktop : public Desktop {
  public:
    void ShowMessage(QWidget* parent, const QString& text) override;
    bool AskYesNo(QWidget* parent, const QString& text) override;
    int AskChoice(QWidget* parent, const QString& text, const QStringList& choices) override;
    bool RunFileDialog(QWidget* parent, FileDialogState& dialog) override;
    void OpenDocument(const QString& path) override;
    void PumpEvents() override;
    void RunModal(QDialog& dialog) override;
    CalendarDate Today() override { return today; }

    // Answers, used in order. A question without an answer left is answered No; a file dialog
    // without an answer left is cancelled. An answer of nullopt cancels.
    std::deque<bool> yesNoAnswers;
    // The index of the choice each choice question is answered with; none left: closed (-1).
    std::deque<int> choiceAnswers;
    std::deque<std::optional<QString>> fileAnswers;
    // Runs while a modal window is shown; the window closes when it returns.
    std::deque<std::function<void(QDialog&)>> modalScripts;
    // Runs at every PumpEvents call (for example to click a button while an export runs).
    std::function<void()> onPumpEvents;
    // Run when a message is shown and when a file dialog is answered with a file (for example to
    // time what lies between).
    std::function<void(const QString&)> onMessage;
    std::function<void()> onFileAnswered;
    // Today as the window sees it: a fixed date, so that no test depends on the clock.
    CalendarDate today = kFixedToday;

    QStringList messages;
    QStringList questions;
    QStringList choiceQuestions;  // each text, then its choices joined with "|"
    QStringList openedDocuments;
    int pumpCount = 0;
    int modalCount = 0;
    // The dialog as each use showed it (mode, title, filter, folder, proposed file name).
    std::vector<FileDialogState> dialogsShown;
};

}  // namespace quarnel::test
