// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include <QLocale>
#include <QString>

// The plain C++ libraries hold their texts in UTF-8; this is the one way they become Qt's.
namespace vandrel {

inline QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The run title, the export names and pasted numbers use the user's decimal separator when it is
// one ASCII character; "." otherwise.
inline char UserDecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    return point.size() == 1 && point.at(0).unicode() < 0x80
               ? static_cast<char>(point.at(0).unicode())
               : '.';
}

}  // namespace vandrel
