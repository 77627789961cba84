// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything the operations need of the desktop besides the window's own controls: message
// boxes, Yes/No questions, the common file dialog, the shell's "open document", letting pending
// window events run, showing a modal window, and today's date. Tests replace it with a scripted
// fake.
#include <QString>
#include <QStringList>

#include "app/FileDialogState.h"
#include "base/Today.h"

class QDialog;
class QWidget;

namespace quarnel {

class Desktop {
  public:
    virtual ~Desktop() = default;
    // A modal message box with one OK button and the platform's default title.
    virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
    // A modal Yes/No question; true only for Yes.
    virtual bool AskYesNo(QWidget* parent, const QString& text) = 0;
    // A modal question with one button per choice, in order; the index of the one chosen, -1
    // when the box is closed without a choice.
    virtual int AskChoice(QWidget* parent, const QString& text, const QStringList& choices) = 0;
    // Shows the dialog as dialog.mode says. On OK the chosen path is stored in dialog.fileName and
    // true returned; on cancel dialog is unchanged and false returned.
    virtual bool RunFileDialog(QWidget* parent, FileDialogState& dialog) = 0;
    // Opens the document with the application the desktop associates with its type.
    virtual void OpenDocument(const QString& path) = 0;
    // Lets pending window events run (repaints while a long operation works).
    virtual void PumpEvents() = 0;
    // Shows dialog modally and returns when it is closed.
    virtual void RunModal(QDialog& dialog) = 0;
    // The date taken as today (the clock's on the real desktop).
    virtual CalendarDate Today() = 0;
};

}  // namespace quarnel
