// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's own texts in Chinese, as every other text of the program is: the buttons of the message
// boxes (是, 否, 确定), the file dialog's labels and buttons and its replace question. Qt's
// Chinese translations (Debian's qt6-translations-l10n) are installed for the life of this
// object, whatever the desktop's locale, and for as long the default locale is Chinese (China),
// so that the file dialog's sizes and dates read as Chinese too.
#include <QLocale>
#include <QTranslator>

namespace quarnel {

class ChineseQtTexts {
  public:
    ChineseQtTexts();
    ~ChineseQtTexts();
    ChineseQtTexts(const ChineseQtTexts&) = delete;
    ChineseQtTexts& operator=(const ChineseQtTexts&) = delete;

    // False when Qt's Chinese translations are not installed: Qt's texts then stay English.
    [[nodiscard]] bool Loaded() const { return loaded_; }

  private:
    QLocale earlierLocale_;
    QTranslator translator_;
    bool loaded_ = false;
};

}  // namespace quarnel
