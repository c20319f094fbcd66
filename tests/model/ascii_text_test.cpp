// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "model/ascii_text.h"

namespace vandrel::test {
namespace {

using namespace std::string_view_literals;

TEST(TrimAscii, TakesOffOnlyTheCallersBlanksAtEitherEnd) {
    struct Case {
        std::string_view text;
        std::string_view blanks;
        std::string_view trimmed;
    };
    const Case cases[] = {
        {"  a b  ", " ", "a b"},
        {"\t a\tb \r", " \t\r", "a\tb"},
        {"\na\n", " \t\r", "\na\n"},  // a blank set without line feed keeps it
        {"   ", " ", ""},
        {"", " ", ""},
        {"abc", "", "abc"},
        // Every control character and space, the NUL byte too, but not DEL nor UTF-8 bytes.
        {"\x00\x01\x1F a \x00"sv, kSpaceAndControls, "a"},
        {"\x7F"
         "a\x7F",
         kSpaceAndControls,
         "\x7F"
         "a\x7F"},
        {"\xC2\xA0"
         "a\xC2\xA0",
         kSpaceAndControls,
         "\xC2\xA0"
         "a\xC2\xA0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrimAscii(c.text, c.blanks), c.trimmed) << '"' << c.text << '"';
    }
}

TEST(AsciiCase, FoldsTheLettersAToZAlone) {
    // The neighbours of both letter ranges, and UTF-8 and Latin-1 letters, stay as they are.
    const std::string mixed = "@AZ[`az{ 0-9 \xC3\x84\xC3\xA4 \xC4\xE4";
    EXPECT_EQ(AsciiLowerCase(mixed), "@az[`az{ 0-9 \xC3\x84\xC3\xA4 \xC4\xE4");
    EXPECT_EQ(AsciiUpperCase(mixed), "@AZ[`AZ{ 0-9 \xC3\x84\xC3\xA4 \xC4\xE4");
    EXPECT_EQ(AsciiLower('Q'), 'q');
    EXPECT_EQ(AsciiUpper('q'), 'Q');
    EXPECT_EQ(AsciiUpper('\xE4'), '\xE4');
}

TEST(AsciiCase, ComparesIgnoringTheCaseOfAsciiLettersOnly) {
    struct Case {
        std::string_view a;
        std::string_view b;
        bool equal;
    };
    const Case cases[] = {
        {".prm", ".PRM", true},
        {"Window", "wINDOW", true},
        {"", "", true},
        {"ab", "abc", false},
        {"@", "`", false},  // one apart like a letter's two cases, but not letters
        {"\xC3\x84", "\xC3\xA4", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EqualIgnoringAsciiCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
    }
}

}  // namespace
}  // namespace vandrel::test
