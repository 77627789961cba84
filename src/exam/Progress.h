// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a long operation tells the one watching it while it writes a workbook. The window shows
// it in its progress label; the command line shows nothing.
#include <string_view>

namespace quarnel {

class Progress {
  public:
    virtual ~Progress() = default;
    // The fixed points where a window lets pending events run: per added sheet, per class sheet
    // of the roster export, per room of the label workbook.
    virtual void LetEventsRun() {}
    // A class sheet or a room begins: the window toggles the caption's colour.
    virtual void NextPart() {}
    // The running count, e.g. 一(3)班 12 or 第1考场12.
    virtual void Caption(std::string_view text) { (void)text; }
};

}  // namespace quarnel
