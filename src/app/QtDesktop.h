// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "app/Desktop.h"

namespace quarnel {

// The real desktop: QMessageBox, QFileDialog, QDesktopServices, QCoreApplication::processEvents,
// the clock.
class QtDesktop final : public Desktop {
  public:
    void ShowMessage(QWidget* parent, const QString& text) override;
    bool AskYesNo(QWidget* parent, const QString& text) override;
    int AskChoice(QWidget* parent, const QString& text, const QStringList& choices) override;
    bool RunFileDialog(QWidget* parent, FileDialogState& dialog) override;
    void OpenDocument(const QString& path) override;
    void PumpEvents() override;
    void RunModal(QDialog& dialog) override;
    CalendarDate Today() override;
};

}  // namespace quarnel
