// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace vandrel {

// The program keeps its texts in UTF-8; the binary file formats carry one byte per character
// (Latin-1 here, the 8-bit code page that covers the characters of Western names). Characters
// outside it become "?"; bytes that are not valid UTF-8 are taken as they stand.
std::string Utf8ToLatin1(std::string_view text);

}  // namespace vandrel
