// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FormCheck.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "support/QtText.h"

namespace quarnel::test {

QString CaptionOf(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
    if (auto* n = qobject_cast<const QAbstractSpinBox*>(w)) return n->text();
    return {};
}

void ExpectControls(const QWidget& window, std::span<const ControlRow> rows) {
    for (const ControlRow& row : rows) {
        SCOPED_TRACE(row.name);
        const auto* w = window.findChild<QWidget*>(Q(row.name));
        ASSERT_NE(w, nullptr);
        EXPECT_STREQ(w->metaObject()->className(), row.kind);
        EXPECT_EQ(CaptionOf(w), Q(row.caption));
        const QRect placed(w->mapTo(&window, QPoint(0, 0)), w->size());
        EXPECT_EQ(placed, row.geometry);
        EXPECT_TRUE(window.rect().contains(placed));
    }
}

}  // namespace quarnel::test
