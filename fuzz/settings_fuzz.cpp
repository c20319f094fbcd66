// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes read as a settings file: parsing never fails, and what is written back reads as
// the same document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "files/ini_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    vandrel::IniDocument ini = vandrel::IniDocument::Parse(bytes);
    (void)ini.Get("Styles", "Chosen style");
    ini.Set("Window", "Left", "10");
    const std::string text = ini.Serialize();
    if (vandrel::IniDocument::Parse(text).Serialize() != text) {
        std::abort();
    }
    return 0;
}
