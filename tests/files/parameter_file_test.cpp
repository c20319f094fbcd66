// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/parameter_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>
#include <limits>
#include <sstream>
#include <vector>

#include "files/file_error.h"
#include "files/read_file.h"
#include "support/temp_folder.h"

namespace vandrel::test {
namespace {

// Checks the text form of ModelParameters: how one real is written, the exact layout of a saved
// file, and how loosely a text may be formed and still be read. Many tests go round in memory,
// from ParameterFileText to ReadParameterText and back to text, because comparing texts covers the
// whole file at once; the later ones use OpenParameterFile and SaveParameterFile in a TempFolder.
// SplitCrLf cuts a saved text at its CR LF pairs so that line lengths can be checked, and
// OpenError turns a FileError into its message so that refusals compare as strings.
std::vector<std::string> SplitCrLf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto end = text.find("\r\n", pos);
        EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
        // EXPECT_NE records the failure but goes on. Without the break, npos + 2 would wrap round
        // to 1 and the loop would start again near the front of the text.
        if (end == std::string::npos) {
            break;
        }
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

// The 23 characters are a blank or minus sign, one digit, the point, 14 digits, E, the exponent's
// sign and four exponent digits. Negative zero gets the blank, like zero. The largest double would
// round to ...232E+0308, which no double can hold, so its last digit is cut down to 1 instead.
TEST(ParameterReal, WritesTwentyThreeCharacterFields) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {3700, " 3.70000000000000E+0003"},
        {12.998, " 1.29980000000000E+0001"},
        {-10, "-1.00000000000000E+0001"},
        {0, " 0.00000000000000E+0000"},
        {-0.0, " 0.00000000000000E+0000"},
        {0.1, " 1.00000000000000E-0001"},
        {0.9, " 9.00000000000000E-0001"},
        {9.9999999999999995, " 1.00000000000000E+0001"},    // carries into the exponent
        {1.234567890123456789, " 1.23456789012346E+0000"},  // 15 digits, half up
        {-2.5e-300, "-2.50000000000000E-0300"},
        {1.7976931348623157e308, " 1.79769313486231E+0308"},  // toward zero: no overflow
        {-1.797693134862315e308, "-1.79769313486231E+0308"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatParameterReal(c.value), c.text) << c.value;
    }
}

TEST(ParameterReal, ExtremeValuesReadBackAsWritten) {
    const double extremes[] = {
        std::numeric_limits<double>::max(),
        -std::numeric_limits<double>::max(),
        1.797693134862315e308,  // the least value whose 15 digits would round above the largest
        1.79769313486231e308,
        1e308,
        std::numeric_limits<double>::min(),
        -std::numeric_limits<double>::min(),
        std::numeric_limits<double>::denorm_min(),
        -std::numeric_limits<double>::denorm_min(),
        2.2250738585072e-309,
    };
    for (const double value : extremes) {
        ModelParameters p;
        p.weight8 = value;
        const std::string saved = ParameterFileText(p);
        ModelParameters read;
        ASSERT_NO_THROW(ReadParameterText(saved, read)) << value;
        // The texts are compared, not the doubles: 15 digits do not pin down every double, so the
        // value read back may differ from the one saved and still print the same.
        EXPECT_EQ(FormatParameterReal(read.weight8), FormatParameterReal(value)) << value;
        EXPECT_EQ(ParameterFileText(read), saved) << value;
    }
}

TEST(ParameterFile, DefaultsGiveTheKnownSevenLines) {
    const std::string text = ParameterFileText(ModelParameters{});
    EXPECT_EQ(text.size(), 470u);
    const auto lines = SplitCrLf(text);
    // The checks below index lines[0] to lines[6], so a wrong count has to stop the test here.
    ASSERT_EQ(lines.size(), 7u);
    const std::size_t lengths[] = {95, 47, 95, 1, 98, 1, 119};
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(lines[i].size(), lengths[i]) << "line " << i + 1;
    }
    EXPECT_EQ(lines[0],
              " 3.70000000000000E+0003  1.11520000000000E+0001  1.29980000000000E+0001  "
              "3.12300000000000E+0001");
    EXPECT_EQ(lines[2].substr(0, 23), "-1.00000000000000E+0001");
    EXPECT_EQ(lines[3], "R");
    // The count is written without padding. The first blank after it is the separator, the second
    // is the sign position of the real that follows.
    EXPECT_EQ(lines[4].substr(0, 4), "20  ");
    EXPECT_EQ(lines[5], "R");
    // Line 7 follows the page: weight6, weight7, rCoeff, weight8, rCoeff8.
    EXPECT_EQ(lines[6].substr(48, 23), " 9.00000000000000E-0001");
}

// The second text must equal the first although digits are lost on the way: a number of 15 digits
// survives the trip through a double and back to 15 digits.
TEST(ParameterFile, OpenThenSaveGivesTheSameBytes) {
    ModelParameters p;
    p.t1 = 3456.789;
    // One third is written as 3.33333333333333E-0001 and comes back as a slightly different
    // double, so comparing p with the struct read would fail where comparing texts does not.
    p.r64_0 = 1.0 / 3.0;
    p.tSigma = 123.456e-7;
    p.delMuLo = -100;
    p.changeMode = ChangeMode::InverseStepped;
    // A negative count is written and read like any other; the file layer sets no lower bound of
    // zero.
    p.nPoints = -7;
    p.muMode = MuMode::Stepped;
    p.rCoeff8 = -0.123456789012345;
    for (const ModelParameters& source : {ModelParameters{}, p}) {
        const std::string written = ParameterFileText(source);
        ModelParameters read;
        read.t1 = 1;  // every file field is overwritten
        ReadParameterText(written, read);
        EXPECT_EQ(ParameterFileText(read), written);
    }
}

// A field that writer and reader both left out would go unnoticed when only texts are compared, so
// here the fields are checked by name. The reals need few digits, which is why exact equality
// holds.
TEST(ParameterFile, ReadsTheFieldsItWrites) {
    ModelParameters p;
    p.t2 = 2500;
    p.delKHi = 33.5;
    p.changeMode = ChangeMode::Stepped;
    p.nPoints = 123;
    p.toK = 4.75;
    p.muMode = MuMode::Stepped;
    p.weight8 = 0.25;
    // Fields the file does not hold keep their values.
    ModelParameters read;
    // These two are set on the target only, so a reader that started from a fresh ModelParameters
    // and copied it over would lose them.
    read.r64_0s2 = 99;
    read.startMode = StartMode::Mixed;
    ReadParameterText(ParameterFileText(p), read);
    EXPECT_EQ(read.t2, 2500);
    EXPECT_EQ(read.delKHi, 33.5);
    EXPECT_EQ(read.changeMode, ChangeMode::Stepped);
    EXPECT_EQ(read.nPoints, 123);
    EXPECT_EQ(read.toK, 4.75);
    EXPECT_EQ(read.muMode, MuMode::Stepped);
    EXPECT_EQ(read.weight8, 0.25);
    EXPECT_EQ(read.r64_0s2, 99);
    EXPECT_EQ(read.startMode, StartMode::Mixed);
}

TEST(ParameterFile, AcceptsPlainHandMadeText) {
    // Line ends are mixed and the last line has none. Reals may start with a point or a plus sign
    // and may have a short exponent: +1e1, fourth on its line, arrives in delKHi as 10, and
    // 1.5E-1, fourth on the last line, in weight8 as 0.15.
    const std::string text =
        "3700 11.152 12.998 31.23\n2000 0\n-10 10 -10 +1e1\r\nS\n20 9.5 9.8 3.6 4.5\nR\n"
        ".1 0.1 0.9 1.5E-1 0.8";
    ModelParameters p;
    // 3700 is also the default, so t1 is cleared first to show that the value came from the text.
    p.t1 = 0;
    ReadParameterText(text, p);
    EXPECT_EQ(p.t1, 3700);
    EXPECT_EQ(p.r84_0, 31.23);
    EXPECT_EQ(p.delKHi, 10);
    EXPECT_EQ(p.changeMode, ChangeMode::Stepped);
    EXPECT_EQ(p.nPoints, 20);
    EXPECT_EQ(p.weight6, 0.1);
    EXPECT_EQ(p.weight8, 0.15);
    EXPECT_EQ(p.rCoeff8, 0.8);
}

TEST(ParameterFile, ReadingRuleCornerCases) {
    {
        // A letter is the very next character: a blank before it is the letter.
        ModelParameters p;
        // After the blank is taken as the letter, the R behind it is dropped with the rest of its
        // line; otherwise it would be met where the count 20 is due and refused as a number.
        ReadParameterText("1 2 3 4\n5 6\n7 8 9 10\n R\n20 1 2 3 4\nS\n1 2 3 4 5\n", p);
        EXPECT_EQ(p.changeMode, ChangeMode{u' '});
        EXPECT_EQ(p.muMode, MuMode::Stepped);
    }
    {
        // An empty file: every number 0, every letter the end-of-file character.
        ModelParameters p;
        ReadParameterText("", p);
        EXPECT_EQ(p.t1, 0);
        EXPECT_EQ(p.nPoints, 0);
        EXPECT_EQ(p.rCoeff8, 0);
        EXPECT_EQ(p.changeMode, ChangeMode{26});
        EXPECT_EQ(p.muMode, MuMode{26});
    }
    {
        // Byte 26 ends the file even with text after it; numbers may cross lines.
        ModelParameters p;
        // The first four numbers, 1 2 3 4, are spread over blank lines, a tab and both kinds of
        // line end. The blank after \x1A is needed in the source too: without it the compiler
        // would read \x1A4 as one escape.
        ReadParameterText("1\n\n\t2 3\r\n4\n5 6\n7 8 9 10\nI\n30 1 2 3\x1A 4\nS\n1 2 3 4 5\n", p);
        EXPECT_EQ(p.r64_0, 2);
        EXPECT_EQ(p.r84_0, 4);
        EXPECT_EQ(p.t2, 5);
        EXPECT_EQ(p.delKHi, 10);
        EXPECT_EQ(p.changeMode, ChangeMode::InverseStepped);
        EXPECT_EQ(p.nPoints, 30);
        EXPECT_EQ(p.fromK, 3);
        EXPECT_EQ(p.toK, 0);
        EXPECT_EQ(p.muMode, MuMode{26});
        EXPECT_EQ(p.weight6, 0);
    }
    {
        // A run longer than 64 characters is cut there; the rest is the next number.
        ModelParameters p;
        const std::string longRun = std::string(64, '1') + "25";
        // The run has 66 characters: 64 ones become t1, the left-over 25 becomes the second
        // number, and 7 moves on to the third. The text then ends, which is no error.
        ReadParameterText(longRun + " 7\n", p);
        EXPECT_EQ(p.t1, 1.1111111111111111e63);
        EXPECT_EQ(p.r64_0, 25);
        EXPECT_EQ(p.r74_0, 7);
    }
}

TEST(ParameterFile, InvalidNumbersLeaveEveryValueUnchanged) {
    const std::string good = ParameterFileText(ModelParameters{});
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"count 1.5", "1 2 3 4\n5 6\n7 8 9 10\nR\n1.5 1 2 3 4\nS\n1 2 3 4 5\n"},
        {"line 2 one number", "1 2 3 4\n5\n7 8 9 10\nR\n20 1 2 3 4\nS\n1 2 3 4 5\n"},
        {"letters in a number", "1 2 3 4\n5 6\n7 8 9 10\nR\n20 1 2 3 4\nS\n1 2 x 4 5\n"},
        {"comma", "1,5 2 3 4\n"},
        {"bare exponent", "1E 2 3 4\n"},
        {"beyond a double", "1e999 2 3 4\n"},
        {"count beyond 32 bits", "1 2 3 4\n5 6\n7 8 9 10\nR\n2147483648 1 2 3 4\n"},
    };
    for (const auto& c : cases) {
        ModelParameters p;
        p.t1 = 1234;
        p.nPoints = 42;
        // Taken as text, the state before the read covers each field the file holds, not just the
        // two set above.
        const std::string before = ParameterFileText(p);
        try {
            ReadParameterText(c.text, p);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const FileError& e) {
            EXPECT_STREQ(e.what(), "Invalid numeric input") << c.what;
        }
        EXPECT_EQ(ParameterFileText(p), before) << c.what;
    }
    ModelParameters tiny;
    // Too small is not an error as too large is: 1e-999 becomes 0, while 1e999 is refused above.
    ReadParameterText("1e-999 -2147483648\n", tiny);
    EXPECT_EQ(tiny.t1, 0);
}

TEST(ParameterFile, SavesAndOpensFiles) {
    TempFolder folder;
    ModelParameters p;
    p.t1 = 2222;
    SaveParameterFile(folder / "run.PRM", p);
    EXPECT_EQ(ReadFileBytes(folder / "run.PRM"), ParameterFileText(p));
    ModelParameters read;
    OpenParameterFile(folder / "run.PRM", read);
    EXPECT_EQ(read.t1, 2222);

    try {
        OpenParameterFile(folder / "missing.PRM", read);
        ADD_FAILURE() << "a missing file opened";
    } catch (const FileError& e) {
        EXPECT_STREQ(e.what(), "File not found");
    }
    // The parent folder does not exist, and saving reports that instead of making it.
    EXPECT_THROW(SaveParameterFile(folder / "no such folder" / "a.PRM", p), FileError);
}

// Returns the message of the FileError, or "no error" when the file was read. Other exceptions
// pass through and fail the test. The caller owns p and can look at it afterwards to see whether a
// refused file changed it.
std::string OpenError(const std::filesystem::path& path, ModelParameters& p) {
    try {
        OpenParameterFile(path, p);
    } catch (const FileError& e) {
        return e.what();
    }
    return "no error";
}

TEST(ParameterFile, OnlyRegularFilesOfAtMostOneMegabyteAreRead) {
    TempFolder folder;
    ModelParameters p;
    p.t1 = 1234;
    const std::string text = ParameterFileText(p);
    // A sparse file far larger than any parameter file, which starts like one.
    const auto large = folder / "large.PRM";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // resize. Growing the file adds zero bytes without writing them.
    std::ofstream(large) << text;
    std::filesystem::resize_file(large, 3 * kMaxParameterFileSize);
    // Exactly at the limit is still read: the text, then blanks.
    const auto limit = folder / "limit.PRM";
    // The padding length is an unsigned difference and relies on the text being shorter than the
    // limit.
    std::ofstream(limit) << text << std::string(kMaxParameterFileSize - text.size(), ' ');
    std::filesystem::create_directory(folder / "folder.PRM");

    ModelParameters read;
    EXPECT_EQ(OpenError(large, read), "Invalid numeric input");
    EXPECT_EQ(OpenError(folder / "folder.PRM", read), "File access denied");
    // Read as a file, /dev/null would be empty, and empty text is accepted as all zeros. The
    // refusal therefore has to come from the kind of file.
    EXPECT_EQ(OpenError("/dev/null", read), "File access denied");
    // The three refused opens share this struct, so t1 still at its default shows that none of
    // them stored anything.
    EXPECT_EQ(read.t1, ModelParameters{}.t1);
    EXPECT_EQ(OpenError(limit, read), "no error");
    EXPECT_EQ(read.t1, 1234);
}

TEST(ParameterFile, APipeIsRefusedWithoutWaitingForAWriter) {
    TempFolder folder;
    const auto fifo = folder / "pipe.PRM";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ModelParameters read;
    // A blocking open of a pipe waits until someone opens it for writing, so the call runs on its
    // own thread and a wait shows up as a failure after five seconds, not as a hung test. The
    // launch policy matters: a deferred call would not start before get(). The lambda refers to
    // fifo and read, which are declared earlier and so outlive the future.
    auto opened = std::async(std::launch::async, [&] { return OpenError(fifo, read); });
    if (opened.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        ADD_FAILURE() << "the open waits for a writer";
        ::close(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK));  // lets the waiting open go on
    }
    EXPECT_EQ(opened.get(), "File access denied");
}

}  // namespace
}  // namespace vandrel::test
