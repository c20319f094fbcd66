// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// JSON text written as it is produced, laid out as nlohmann::json's dump(2) lays it out: the
// runner's report is large (thousands of points, every chart's series) and building it as a tree
// first costs many times the run itself. Numbers and strings come out with the very bytes that
// dump gives, so reports stay comparable with those written before.
namespace vandrel {

class JsonTextWriter {
  public:
    // Hands on a piece of the text written so far.
    using Flush = std::function<void(std::string_view)>;

    // Writes into `out`; with a flush, the text is handed on in pieces of some tens of kilobytes
    // as it grows and `out` holds only what has not been handed on yet.
    explicit JsonTextWriter(std::string& out, Flush flush = {})
        : m_out(out), m_flush(std::move(flush)) {}

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }

    // The name of the next member of the object being written.
    void Key(std::string_view name);

    void Number(double value);
    void Integer(long long value);
    void Bool(bool value);
    void Null();
    // Text that is not valid UTF-8 throws as dump throws for it.
    void String(std::string_view text);
    // A small value already held as a tree (the samples' report), laid out at the current depth.
    void Value(const nlohmann::ordered_json& value);

  private:
    struct Level {
        char close;
        bool empty;
    };
    void BeforeValue();
    void Open(char bracket);
    void Close(char bracket);
    void NewLine(std::size_t depth);
    void Quoted(std::string_view text);

    std::string& m_out;
    Flush m_flush;
    std::vector<Level> m_levels;
    bool m_afterKey = false;
};

}  // namespace vandrel
