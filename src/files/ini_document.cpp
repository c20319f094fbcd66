// SPDX-License-Identifier: GPL-3.0-or-later
#include "ini_document.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "model/ascii_text.h"

namespace vandrel {
namespace {

// The blanks around a line, a section name, a key and a value.
constexpr std::string_view kIniBlanks = " \t\r";

std::string_view Trim(std::string_view s) {
    return TrimAscii(s, kIniBlanks);
}

// Line breaks inside a key or value would turn into a line of their own on the next read.
std::string OneLine(std::string_view s) {
    // Each break character becomes one blank, so the length stays the same: "a\r\nb" turns into
    // "a", two blanks and "b".
    std::string out(s);
    std::replace_if(
        out.begin(), out.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return out;
}

}  // namespace

IniDocument IniDocument::Parse(std::string_view text) {
    IniDocument doc;
    // Points into doc.m_sections, whose growth may move the sections, so it is set again after
    // every header line. Null until the first header.
    Section* current = nullptr;
    // Sections and keys met so far, by their names without case: a file of many keys or
    // sections is read in time proportional to its length.
    std::unordered_map<std::string, std::size_t> sectionIndex;
    // The line feed keeps the pairs distinct, since neither part can contain one: section "ab"
    // with key "c" never equals "a" with "bc".
    std::unordered_set<std::string> keysSeen;  // folded "section" "\n" "key"
    std::string currentFolded;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view line = Trim(text.substr(pos, end - pos));
        // After a last line without a line feed this is one past the text's size, which ends the
        // loop.
        pos = end + 1;
        if (line.empty() || line.front() == ';' || line.front() == '#') {
            continue;
        }
        if (line.front() == '[') {
            const auto close = line.find(']');
            // Text after the "]" is ignored, and without a "]" the rest of the line is the name:
            // "[ab] x" gives "ab" and "[ab" gives "ab" too.
            const std::string_view name =
                Trim(line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1));
            currentFolded = AsciiLowerCase(name);
            // A repeated header finds the earlier index and adds nothing, so its keys join the
            // section first opened under that name, which keeps its first spelling.
            const auto [found, added] = sectionIndex.emplace(currentFolded, doc.m_sections.size());
            if (added) {
                doc.m_sections.push_back(Section{std::string(name), {}});
            }
            current = &doc.m_sections[found->second];
            continue;
        }
        const auto equals = line.find('=');
        // Keys ahead of the first header belong to no section and are dropped.
        if (equals == std::string_view::npos || current == nullptr) {
            continue;
        }
        const std::string_view key = Trim(line.substr(0, equals));
        if (key.empty()) {
            continue;
        }
        const bool added = keysSeen.insert(currentFolded + '\n' + AsciiLowerCase(key)).second;
        if (added) {
            // The split is at the first "=", so "a=b=c" stores the value "b=c".
            current->entries.push_back(
                Entry{std::string(key), std::string(Trim(line.substr(equals + 1)))});
        }
    }
    return doc;
}

std::optional<std::string> IniDocument::Get(std::string_view section, std::string_view key) const {
    const Section* s = FindSection(section);
    if (s == nullptr) {
        return std::nullopt;
    }
    for (const Entry& e : s->entries) {
        if (EqualIgnoringAsciiCase(e.key, key)) {
            // A key with nothing after its "=" gives an empty string, unlike a missing one, which
            // gives nullopt.
            return e.value;
        }
    }
    return std::nullopt;
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
    Section* s = FindSection(section);
    if (s == nullptr) {
        m_sections.push_back(Section{OneLine(section), {}});
        // Taken after the push_back, which may have moved every section; none is added later in
        // this call, so it stays valid.
        s = &m_sections.back();
    }
    for (Entry& e : s->entries) {
        if (EqualIgnoringAsciiCase(e.key, key)) {
            e.value = OneLine(value);
            return;
        }
    }
    s->entries.push_back(Entry{OneLine(key), OneLine(value)});
}

// Comments and skipped lines do not come back, as Parse never stores them. The blank line after
// each section is skipped on the next read.
std::string IniDocument::Serialize() const {
    std::string out;
    for (const Section& s : m_sections) {
        out += "[" + s.name + "]\n";
        for (const Entry& e : s.entries) {
            out += e.key + "=" + e.value + "\n";
        }
        out += "\n";
    }
    return out;
}

// The pointer holds only until a section is added. Set changes entries through it, while Get uses
// the const overload.
IniDocument::Section* IniDocument::FindSection(std::string_view name) {
    for (Section& s : m_sections) {
        if (EqualIgnoringAsciiCase(s.name, name)) {
            return &s;
        }
    }
    return nullptr;
}

const IniDocument::Section* IniDocument::FindSection(std::string_view name) const {
    for (const Section& s : m_sections) {
        if (EqualIgnoringAsciiCase(s.name, name)) {
            return &s;
        }
    }
    return nullptr;
}

}  // namespace vandrel
