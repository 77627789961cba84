// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The progress label 标签17 while a workbook is written: shown for as long as this lives, its
// caption the running count, its colour toggled per class or room, window events let run at the
// operation's fixed points. Emptied and hidden again at the end.
//
// Nothing paints between fixed points, so the count is handed to the label only there, its
// colour only where it repaints, and it repaints at most kPaintInterval apart: a school's
// thousands of students and hundreds of rooms would otherwise cost a caption change per student
// and a recolouring and a repaint per room.
#include <QObject>
#include <chrono>
#include <string>

#include "exam/Progress.h"

namespace quarnel {

class MainWindow;

class ProgressLabel : public Progress {
  public:
    // About 30 repaints a second: the count still runs smoothly to the eye.
    static constexpr std::chrono::milliseconds kPaintInterval{33};

    explicit ProgressLabel(MainWindow& window);
    ~ProgressLabel() override;
    ProgressLabel(const ProgressLabel&) = delete;
    ProgressLabel& operator=(const ProgressLabel&) = delete;

    void LetEventsRun() override;
    void NextPart() override;
    void Caption(std::string_view text) override;

  private:
    using Clock = std::chrono::steady_clock;

    // Notes when the label was last painted: the interval runs from the paint itself, which a
    // loaded machine may deliver late in its fixed point.
    class PaintClock : public QObject {
      public:
        bool eventFilter(QObject* watched, QEvent* event) override;
        Clock::time_point lastPaint{};  // the epoch: the first fixed point paints
    };

    MainWindow& window_;
    PaintClock paintClock_;
    std::string caption_;  // the latest count, handed to the label at the next fixed point
    bool captionChanged_ = false;
};

}  // namespace quarnel
