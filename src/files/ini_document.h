// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A small INI reader and writer of our own. General settings libraries escape or quote keys that
// contain blanks ("Sample file", "Chosen style") and would no longer read files written in the
// plain form this program has always used; here every key and value stands as written.
namespace vandrel {

class IniDocument {
  public:
    // "[Section]" lines open sections, "key=value" lines set keys; blanks around keys and values
    // are dropped; lines starting with ";" or "#", blank lines and lines without "=" are
    // skipped. CR LF and LF line ends both work. Never fails: any bytes give some document.
    static IniDocument Parse(std::string_view text);

    // Sections and keys match without regard to ASCII case; the first of duplicates wins.
    std::optional<std::string> Get(std::string_view section, std::string_view key) const;

    // Replaces the value of an existing key (keeping its place and spelling) or adds the key at
    // the end of its section, adding the section at the end of the document if needed.
    void Set(std::string_view section, std::string_view key, std::string_view value);

    // The document as text with LF line ends, sections and keys in their order.
    std::string Serialize() const;

    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };
    const std::vector<Section>& Sections() const { return m_sections; }

  private:
    Section* FindSection(std::string_view name);
    const Section* FindSection(std::string_view name) const;

    std::vector<Section> m_sections;
};

}  // namespace vandrel
