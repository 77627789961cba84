// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a window's form back as the tests check it: one row per control with its name, kind,
// caption and client-area geometry.
#include <QRect>
#include <QString>
#include <ostream>
#include <span>

class QWidget;

inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << "(" << r.x() << ", " << r.y() << ") " << r.width() << "x" << r.height();
}

namespace quarnel::test {

struct ControlRow {
    const char* name;
    const char* kind;  // Qt class name
    const char* caption;
    QRect geometry;
};

// A label's or button's text, an edit box's or spin box's text, a combo box's current text.
QString CaptionOf(const QWidget* w);

// Each row's control is found in window by its name, of its kind, with its caption, at its
// geometry in the window's client area (whatever container holds it) and inside that area;
// fails the current test for every one that is not.
void ExpectControls(const QWidget& window, std::span<const ControlRow> rows);

}  // namespace quarnel::test
