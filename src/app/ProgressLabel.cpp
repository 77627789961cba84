// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProgressLabel.h"

#include <QEvent>
#include <QLabel>

#include "app/Controls.h"
#include "app/MainWindow.h"

namespace quarnel {
namespace {

constexpr int kRed = 255;
constexpr int kBlue = 16711680;

}  // namespace

bool ProgressLabel::PaintClock::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) lastPaint = Clock::now();
    return QObject::eventFilter(watched, event);
}

ProgressLabel::ProgressLabel(MainWindow& window) : window_(window) {
    window_.标签17->installEventFilter(&paintClock_);
    window_.标签17->setVisible(true);
}

ProgressLabel::~ProgressLabel() {
    window_.标签17->removeEventFilter(&paintClock_);
    window_.ShowProgressColour();
    window_.标签17->setUpdatesEnabled(true);
    window_.标签17->setText(QString());
    window_.标签17->setVisible(false);
}

// The label holds the latest count whenever events run, and the window the latest colour.
// Between fixed points the label's updates are off, so those changes mark nothing for painting;
// a fixed point that is due recolours the label and turns them on again, which repaints it with
// its latest state while the events run.
void ProgressLabel::LetEventsRun() {
    QLabel& label = *window_.标签17;
    if (captionChanged_) {
        label.setText(Qs(caption_));
        captionChanged_ = false;
    }
    if (Clock::now() - paintClock_.lastPaint >= kPaintInterval) {
        window_.ShowProgressColour();
        label.setUpdatesEnabled(true);
    }
    window_.desktop.PumpEvents();
    label.setUpdatesEnabled(false);
}

// 255 (red) becomes 16711680 (blue); any other colour becomes red.
void ProgressLabel::NextPart() {
    window_.NoteProgressColour(window_.ProgressColour() == kRed ? kBlue : kRed);
}

void ProgressLabel::Caption(std::string_view text) {
    caption_.assign(text);
    captionChanged_ = true;
}

}  // namespace quarnel
