// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Marks a text of the plain libraries that the window shows translated: it expands to the English
// text itself, so these libraries stay free of Qt, and lupdate collects it (the build passes
// "-tr-function-alias QT_TRANSLATE_NOOP+=VANDREL_TRANSLATABLE"). The window looks the English
// text up in the same context where it shows it.
#define VANDREL_TRANSLATABLE(context, text) text

namespace vandrel {

// The contexts the window translates the plain libraries' texts in.
inline constexpr const char* kMessagesContext = "vandrel::Messages";
inline constexpr const char* kChartsContext = "vandrel::Charts";
inline constexpr const char* kStatusContext = "vandrel::Status";

}  // namespace vandrel
