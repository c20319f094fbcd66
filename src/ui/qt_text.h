#pragma once

#include <string_view>

#include <QString>

// The plain C++ libraries hold their texts in UTF-8; this is the one way they become Qt's.
namespace vandrel {

inline QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace vandrel
