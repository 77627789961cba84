// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FakeDesktop.h"

#include <QDialog>

namespace quarnel::test {

void FakeDesktop::ShowMessage(QWidget*, const QString& text) {
    if (onMessage) onMessage(text);
    messages << text;
}

bool FakeDesktop::AskYesNo(QWidget*, const QString& text) {
    questions << text;
    if (yesNoAnswers.empty()) return false;
    const bool answer = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return answer;
}

int FakeDesktop::AskChoice(QWidget*, const QString& text, const QStringList& choices) {
    choiceQuestions << text + QStringLiteral("|") + choices.join(QStringLiteral("|"));
    if (choiceAnswers.empty()) return -1;
    const int answer = choiceAnswers.front();
    choiceAnswers.pop_front();
    return answer;
}

bool FakeDesktop::RunFileDialog(QWidget*, FileDialogState& dialog) {
    dialogsShown.push_back(dialog);
    if (fileAnswers.empty()) return false;
    const std::optional<QString> answer = fileAnswers.front();
    fileAnswers.pop_front();
    if (!answer) return false;
    dialog.fileName = *answer;
    if (onFileAnswered) onFileAnswered();
    return true;
}

void FakeDesktop::OpenDocument(const QString& path) { openedDocuments << path; }

void FakeDesktop::PumpEvents() {
    ++pumpCount;
    if (onPumpEvents) onPumpEvents();
}

void FakeDesktop::RunModal(QDialog& dialog) {
    ++modalCount;
    if (modalScripts.empty()) return;
    auto script = std::move(modalScripts.front());
    modalScripts.pop_front();
    script(dialog);
}

}  // namespace quarnel::test
