// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// QString from the UTF-8 the tests write, and QString shown as its text in failure messages.
#include <QString>
#include <ostream>
#include <string_view>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace quarnel::test {

inline QString Q(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace quarnel::test
