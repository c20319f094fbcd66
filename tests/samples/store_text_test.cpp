// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "samples/sample_record.h"
#include "samples/sample_store.h"

namespace vandrel::test {
namespace {

TEST(StoreText, InvalidUtf8AndControlCharactersNeverReachTheStore) {
    struct Case {
        std::string in;
        std::size_t characters;
        std::string out;
    };
    const std::string fffd = "\xEF\xBF\xBD";
    const std::vector<Case> cases{
        {"abc", 15, "abc"},
        {"a\x01"
         "b\x1F"
         "c\x7F",
         15, "abc\x7F"},
        {"tab\there\r\n", 15, "tab\there\r\n"},
        // Plain ASCII up to the cut, and what follows it is not looked at.
        {"abcdefghijklmnopq", 15, "abcdefghijklmno"},
        {"abcdefghijklmno\xFF\x01", 15, "abcdefghijklmno"},
        {"abcdefghijklmn\xFF", 15, "abcdefghijklmn" + fffd},
        {"abcdefghijklm\x01no", 15, "abcdefghijklmno"},
        {"\xFF\xFE"
         "a",
         15, fffd + fffd + "a"},
        {"\xC3", 15, fffd},                        // a cut sequence
        {"\xC0\xAF", 15, fffd + fffd},             // an overlong "/"
        {"\xED\xA0\x80", 15, fffd + fffd + fffd},  // a surrogate
        {"\xEF\xBF\xBE"
         "x",
         15, "x"},  // U+FFFE
        {std::string(20, '\x80'), 15,
         [&] {
             std::string s;
             for (int i = 0; i < 15; ++i)
                 s += fffd;
             return s;
         }()},
        {"\xCE\xBC\xCE\xBA"
         "abcdefghijklmnop",
         15,
         "\xCE\xBC\xCE\xBA"
         "abcdefghijklm"},
        {"\x80"
         "abcdefghijklmnopq",
         15, fffd + "abcdefghijklmn"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CutToCharacters(c.in, c.characters), c.out) << c.in;
    }
    // A record made in code with such text is written so that it reads back.
    SampleRecord record;
    record.Sample_No = "a\x01\xFF";
    const std::vector<SampleRecord> loaded = ParseSampleStore(SampleStoreXml({record}));
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].Sample_No, "a" + fffd);
}

}  // namespace
}  // namespace vandrel::test
