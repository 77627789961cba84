// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DialogForm.h"

#include <gtest/gtest.h>

#include <QTabBar>
#include <QWidget>
#include <algorithm>

#include "app/Controls.h"

namespace quarnel::test {

// Walks all descendants of the dialog, skips unnamed widgets and Qt's own parts, and looks each
// remaining name up in all tables. The check is not fatal, so one run reports every stray control.
// It works in one direction only: a row without a control passes here.
void ExpectNoControlOutside(const QWidget& dialog,
                            std::initializer_list<std::span<const ControlRow>> tables) {
    for (const QWidget* w : dialog.findChildren<QWidget*>()) {
        const QString name = w->objectName();
        // Qt names the parts of its own controls: qt_..., and the tab bar's scroll buttons.
        if (name.isEmpty() || name.startsWith(QStringLiteral("qt_")) ||
            qobject_cast<const QTabBar*>(w->parentWidget())) {
            continue;
        }
        const bool listed = std::any_of(tables.begin(), tables.end(), [&](const auto& rows) {
            return std::any_of(rows.begin(), rows.end(), [&](const ControlRow& row) {
                return name == QString::fromUtf8(row.name);
            });
        });
        EXPECT_TRUE(listed) << Utf8(name) << " is not in the form";
    }
}

}  // namespace quarnel::test
