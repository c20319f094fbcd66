// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "json_text_writer.h"

namespace vandrel::test {
namespace {

using Json = nlohmann::ordered_json;

// Every kind of value, nested as the runner's report nests them, with the numbers whose printing
// tells printers apart and the strings dump escapes.
TEST(JsonTextWriter, WritesTheBytesDumpWrites) {
    // Each value is written through both printers, so one differing digit fails the test. 0.1 +
    // 0.2 needs 17 digits (0.30000000000000004), -0.0 must keep its sign, and 9007199254740993.0
    // is already rounded to ...992 when it is compiled. Infinity and NaN have no JSON form; dump
    // writes them as null.
    const double numbers[] = {0.0,
                              -0.0,
                              1.0,
                              -1.5,
                              0.1 + 0.2,
                              1e15,
                              1e16,
                              1e-4,
                              1e-5,
                              123456789.125,
                              5e-324,
                              DBL_MAX,
                              -DBL_MIN,
                              1.0 / 3.0,
                              2.675,
                              9007199254740993.0,
                              std::numeric_limits<double>::infinity(),
                              std::nan("")};
    // The strings serve as keys too, so they must differ: a repeated one would be overwritten in
    // the expected object but written twice by the writer.
    const std::string strings[] = {"",
                                   "plain",
                                   "quote \" and \\ slash",
                                   "tab\tline\n",
                                   "\x01\x1f",
                                   "del \x7f",
                                   "\xc3\xa9t\xc3\xa9 \xe2\x82\xac",
                                   "/ slash",
                                   "Stage 2 resuls"};

    // An ordered_json keeps the order of insertion, so each member below must be added here in the
    // order the writer gets it.
    Json expected = Json::object();
    std::string text;
    JsonTextWriter w(text);
    w.BeginObject();

    Json numberArray = Json::array();
    w.Key("numbers");
    w.BeginArray();
    for (const double n : numbers) {
        // A double stays a floating-point value in the tree, so 1.0 dumps as 1.0 and not as 1.
        numberArray.push_back(n);
        w.Number(n);
    }
    w.EndArray();
    expected["numbers"] = numberArray;

    Json stringObject = Json::object();
    w.Key("strings");
    w.BeginObject();
    for (const std::string& s : strings) {
        stringObject[s] = s;
        w.Key(s);
        w.String(s);
    }
    w.EndObject();
    expected["strings"] = stringObject;

    w.Key("empty");
    // Even with indentation, dump writes an empty array as [] on one line, so the writer cannot
    // break the line until a first element comes.
    w.BeginArray();
    w.EndArray();
    expected["empty"] = Json::array();
    w.Key("nothing");
    w.BeginObject();
    w.EndObject();
    expected["nothing"] = Json::object();

    w.Key("nested");
    w.BeginArray();
    w.BeginArray();
    w.Number(1.5);
    w.Integer(-7);
    w.EndArray();
    w.BeginObject();
    w.Key("on");
    w.Bool(true);
    w.Key("off");
    w.Bool(false);
    w.Key("big");
    // The smallest long long has no positive counterpart, so a writer that negated it before
    // printing its digits would overflow.
    w.Integer(std::numeric_limits<long long>::min());
    w.EndObject();
    w.EndArray();
    expected["nested"] = Json::array(
        {Json::array({1.5, -7}),
         Json{{"on", true}, {"off", false}, {"big", std::numeric_limits<long long>::min()}}});

    w.EndObject();
    EXPECT_EQ(text, expected.dump(2));
}

// A report handed on in pieces is the same text, and no piece holds much more than one flush.
TEST(JsonTextWriter, HandsTheTextOnInBoundedPiecesThatMakeTheWhole) {
    const auto write = [](JsonTextWriter& w) {
        w.BeginObject();
        w.Key("points");
        w.BeginArray();
        // A record takes about 70 bytes, so 40000 of them make well over 2 MB, enough for far more
        // than ten pieces of about 64 KiB.
        for (int i = 0; i < 40000; ++i) {
            w.BeginObject();
            w.Key("t2");
            w.Number(1000.0 + i / 7.0);
            w.Key("name");
            w.String("point " + std::to_string(i));
            w.EndObject();
        }
        w.EndArray();
        w.EndObject();
    };
    std::string whole;
    JsonTextWriter all(whole);
    write(all);

    std::string pieces;
    std::size_t count = 0;
    std::size_t largest = 0;
    std::string rest;
    // The callback copies the piece at once, so nothing here depends on how long the view stays
    // valid.
    JsonTextWriter streamed(rest, [&](std::string_view piece) {
        pieces += piece;
        ++count;
        largest = std::max(largest, piece.size());
    });
    write(streamed);
    // Text not yet handed on is left in the writer's own string, so the caller has to take it
    // last.
    pieces += rest;
    EXPECT_EQ(pieces, whole);
    EXPECT_GT(count, 10u) << "the text was not handed on as it grew";
    // The 200 bytes allow for the write that carries the text past 64 KiB before it is handed on.
    EXPECT_LT(largest, 64u * 1024 + 200);
    EXPECT_LT(rest.size(), 64u * 1024 + 200);
}

TEST(JsonTextWriter, RefusesTextThatIsNotUtf8AsDumpDoes) {
    // 0xff can occur nowhere in UTF-8, while 0xc3 opens a two-byte character that the string ends
    // without finishing.
    for (const char* bad : {"ab\xff", "ab\xc3"}) {
        std::string dumpMessage;
        try {
            (void)Json(bad).dump(2);
        } catch (const nlohmann::json::exception& e) {
            dumpMessage = e.what();
        }
        // Without this check, a dump that did not throw would leave an empty message to compare
        // with.
        ASSERT_FALSE(dumpMessage.empty());
        std::string text;
        JsonTextWriter w(text);
        w.BeginArray();
        try {
            w.String(bad);
            ADD_FAILURE() << "no error for " << bad;
        } catch (const nlohmann::json::exception& e) {
            EXPECT_EQ(e.what(), dumpMessage);
        }
    }
}

}  // namespace
}  // namespace vandrel::test
