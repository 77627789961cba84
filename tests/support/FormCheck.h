#pragma once
// Reading a window's form back as the tests check it: one row per control with its name, kind,
// caption and client-area geometry.
#include <QRect>
#include <QString>

class QWidget;

namespace quarnel::test {

struct ControlRow {
    const char* name;
    const char* kind;  // Qt class name
    const char* caption;
    QRect geometry;
};

// A label's or button's text, an edit box's text, a combo box's current text.
QString CaptionOf(const QWidget* w);

}  // namespace quarnel::test
