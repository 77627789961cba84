// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Building the windows' controls from their form: a control under its name (objectName) at its
// client-area geometry with its caption, and the pure text colours the forms use.
#include <QColor>
#include <QPalette>
#include <QRect>
#include <QString>
#include <QWidget>

namespace quarnel {

template <typename T>
T* PlaceControl(QWidget* parent, const char* name, const char* caption, QRect geometry) {
    T* w = new T(parent);
    w->setObjectName(QString::fromUtf8(name));
    w->setGeometry(geometry);
    if constexpr (requires { w->setText(QString()); }) w->setText(QString::fromUtf8(caption));
    return w;
}

// The text colour of labels, check boxes and edit boxes alike.
inline void SetTextColour(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::Text, colour);
    w->setPalette(p);
}

}  // namespace quarnel
