#pragma once
// The progress label 标签17 while a workbook is written: shown for as long as this lives, its
// caption the running count, its colour toggled per class or room, window events let run at the
// operation's fixed points. Emptied and hidden again at the end.
#include "exam/Progress.h"

namespace quarnel {

class MainWindow;

class ProgressLabel : public Progress {
  public:
    explicit ProgressLabel(MainWindow& window);
    ~ProgressLabel() override;
    ProgressLabel(const ProgressLabel&) = delete;
    ProgressLabel& operator=(const ProgressLabel&) = delete;

    void LetEventsRun() override;
    void NextPart() override;
    void Caption(std::string_view text) override;

  private:
    MainWindow& window_;
};

}  // namespace quarnel
