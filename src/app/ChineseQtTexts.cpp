// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ChineseQtTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace quarnel {

ChineseQtTexts::ChineseQtTexts() : earlierLocale_(QLocale()) {
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);
    loaded_ = translator_.load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
              QCoreApplication::installTranslator(&translator_);
}

ChineseQtTexts::~ChineseQtTexts() {
    if (loaded_) QCoreApplication::removeTranslator(&translator_);
    QLocale::setDefault(earlierLocale_);
}

}  // namespace quarnel
