// SPDX-License-Identifier: GPL-3.0-or-later
#include "json_text_writer.h"

#include <array>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

namespace vandrel {
namespace {

constexpr std::size_t kIndent = 2;

// Large enough that handing a piece on costs little, small enough to stay in the cache.
constexpr std::size_t kFlushBytes = 64 * 1024;

// Text that dump writes as it is: printable ASCII without a quote or backslash to escape.
bool IsPlain(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7F || c == '"' || c == '\\') {
            return false;
        }
    }
    return true;
}

}  // namespace

void JsonTextWriter::NewLine(std::size_t depth) {
    m_out += '\n';
    m_out.append(depth * kIndent, ' ');
}

void JsonTextWriter::BeforeValue() {
    if (m_flush && m_out.size() >= kFlushBytes) {
        m_flush(m_out);
        m_out.clear();
    }
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (!m_levels.empty()) {
        Level& level = m_levels.back();
        if (!level.empty) {
            m_out += ',';
        }
        level.empty = false;
        NewLine(m_levels.size());
    }
}

void JsonTextWriter::Key(std::string_view name) {
    BeforeValue();
    Quoted(name);
    m_out += ": ";
    m_afterKey = true;
}

void JsonTextWriter::Value(const nlohmann::ordered_json& value) {
    BeforeValue();
    // dump lays the tree out from column 0; each of its lines moves in to this depth.
    const std::string text = value.dump(static_cast<int>(kIndent));
    const std::string indent(m_levels.size() * kIndent, ' ');
    for (const char c : text) {
        m_out += c;
        if (c == '\n') {
            m_out += indent;
        }
    }
}

void JsonTextWriter::Open(char bracket) {
    BeforeValue();
    m_out += bracket;
    m_levels.push_back({bracket == '{' ? '}' : ']', true});
}

void JsonTextWriter::Close(char bracket) {
    const Level level = m_levels.back();
    m_levels.pop_back();
    if (!level.empty) {
        NewLine(m_levels.size());
    }
    m_out += bracket;
}

void JsonTextWriter::Number(double value) {
    BeforeValue();
    if (!std::isfinite(value)) {
        m_out += "null";
        return;
    }
    // dump's own shortest round-trip printing (Grisu2 with its layout rules: "1.0", "1e+20");
    // the standard library's shortest form differs from it on some values.
    std::array<char, 64> buffer;
    const char* end =
        nlohmann::detail::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    m_out.append(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
}

void JsonTextWriter::Integer(long long value) {
    BeforeValue();
    std::array<char, 24> buffer;
    const auto printed = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    m_out.append(buffer.data(), static_cast<std::size_t>(printed.ptr - buffer.data()));
}

void JsonTextWriter::Bool(bool value) {
    BeforeValue();
    m_out += value ? "true" : "false";
}

void JsonTextWriter::Null() {
    BeforeValue();
    m_out += "null";
}

void JsonTextWriter::String(std::string_view text) {
    BeforeValue();
    Quoted(text);
}

void JsonTextWriter::Quoted(std::string_view text) {
    if (IsPlain(text)) {
        m_out += '"';
        m_out += text;
        m_out += '"';
        return;
    }
    // Escapes, UTF-8 checking and its error messages exactly as dump has them.
    m_out += nlohmann::json(std::string(text)).dump();
}

}  // namespace vandrel
