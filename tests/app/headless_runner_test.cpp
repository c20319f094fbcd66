// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "run_cli.h"
#include "samples/sample_table.h"
#include "support/fixture_folder.h"
#include "support/sample_rows.h"
#include "support/temp_folder.h"

namespace vandrel::test {
namespace {

// Returns the message of the error that RunCli throws. A run that succeeds gives "no error", which
// matches none of the expected messages and so fails the caller's comparison.
std::string Error(std::vector<std::string> args) {
    try {
        RunCli(std::move(args));
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

// The points take steps through the range of mu, so the first one lies at its lower end, 9.5, and
// no seed is needed. The export has one entry more than the run has points: three points and the
// entry "Zero" in front make four.
TEST(HeadlessRunner, ReportsADeterministicRunAsJson) {
    const auto report =
        nlohmann::json::parse(RunCli({"--set", "eNPoints=3", "--check", "rbSteppedMu", "--check",
                                      "rbSteppedChange", "--set", "eT2=2100", "--json", "-"}));
    EXPECT_EQ(report["runTitle"], "T1 3700 T2 2100 sigma  mu 9.5 to 9.8S %delta mu -10 to 10S");
    EXPECT_EQ(report["points"].size(), 3u);
    EXPECT_EQ(report["points"][0]["mu1"], 9.5);
    EXPECT_EQ(report["export"]["count"], 4);
    EXPECT_EQ(report["export"]["entries"][0]["name"], "Zero");
    EXPECT_EQ(report["export"]["entries"][0]["flag1"], "N");
    EXPECT_EQ(report["charts"].size(), 13u);
    EXPECT_EQ(report["charts"][1]["caption"], "Uranogenic Pb");
    EXPECT_EQ(report["charts"][6]["axes"]["x"]["max"], 0.1);
    EXPECT_EQ(report["charts"][1]["axes"]["x"]["auto"], true);
    EXPECT_EQ(report["progressSteps"], 16);
    // The page reports the text as it formats it, not as it was typed: "2100" becomes " 2100.0",
    // with a leading space.
    EXPECT_EQ(report["page"]["eT2"], " 2100.0");
    EXPECT_EQ(report["status"].back(), report["runTitle"]);
}

TEST(HeadlessRunner, ReplaysRecordedDraws) {
    const TempFolder folder;
    const auto path = folder / "draws.txt";
    {
        // The inner block closes the file, and so writes it out, before the runner opens it.
        std::ofstream draws(path);
        // mu1, kappa1, then after the reseed t2Point, mu change, kappa change.
        draws << "0.5\n0.25\n0\n0.75\n0.5\n";
    }
    const auto report = nlohmann::json::parse(
        RunCli({"--set", "eNPoints=1", "--draws", path.string(), "--json", "-"}));
    // A draw u stands for low + u (high - low): 0.5 gives a mu1 of 9.65 here, and 0.25 gives a
    // kappa1 of 3.825 on the next line. The draws must be used in the order of the file for both
    // to hold.
    EXPECT_EQ(report["points"][0]["mu1"], 9.5 + 0.5 * (9.8 - 9.5));
    EXPECT_EQ(report["points"][0]["kappa1"], 3.6 + 0.25 * (4.5 - 3.6));
    // The change of mu runs from -10 to 10 percent, so the draw 0.75 gives -10 + 0.75 * 20 = 5.
    // The draw 0.5 puts the change of kappa at 0.
    EXPECT_NEAR(report["points"][0]["pctMu"].get<double>(), 5, 1e-9);
    EXPECT_NEAR(report["points"][0]["pctKappa"].get<double>(), 0, 1e-9);

    {
        std::ofstream draws(path);
        // Draws may be 0 but have to stay below 1, so the 1.0 is refused, and the message names
        // its line.
        draws << "0.5\n1.0\n";
    }
    EXPECT_NE(Error({"--draws", path.string()}).find("line 2"), std::string::npos);
}

TEST(HeadlessRunner, ReadsDrawsOnlyFromARegularFile) {
    const TempFolder folder;
    // A pipe with no writer would hold an ordinary open for ever; a folder has no lines.
    const auto pipe = folder / "draws.fifo";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const auto directory = folder / "draws.d";
    std::filesystem::create_directory(directory);
    // Both paths exist but are no regular files, so they get another message than the missing file
    // below.
    for (const auto& path : {pipe, directory}) {
        EXPECT_EQ(Error({"--set", "eNPoints=1", "--draws", path.string()}),
                  "Cannot read the draws file " + path.string() + ": File access denied");
    }
    EXPECT_EQ(Error({"--draws", (folder / "none.txt").string()}),
              "Cannot read the draws file " + (folder / "none.txt").string() + ": File not found");
    // The last line needs no line break.
    std::ofstream(folder / "last.txt") << "0.5\r\n\n  0.25  \n0\n0.75\n0.5";
    // The file mixes a Windows line end, a blank line and spaces around a number. That kappa1
    // still gets 0.25, the second draw, shows that the blank line does not count as one.
    const auto report = nlohmann::json::parse(
        RunCli({"--set", "eNPoints=1", "--draws", (folder / "last.txt").string(), "--json", "-"}));
    EXPECT_EQ(report["points"][0]["kappa1"], 3.6 + 0.25 * (4.5 - 3.6));
}

// Compares the whole reports as text, so a difference in any printed figure counts. The second
// check makes sure that the seed has an effect at all.
TEST(HeadlessRunner, SeededRunsAgreeToTheLastBit) {
    EXPECT_EQ(RunCli({"--seed", "77", "--json", "-"}), RunCli({"--seed", "77", "--json", "-"}));
    EXPECT_NE(RunCli({"--seed", "77", "--json", "-"}), RunCli({"--seed", "78", "--json", "-"}));
}

TEST(HeadlessRunner, RefusesWhatItDoesNotKnow) {
    EXPECT_EQ(Error({"--set", "eT9=1"}), "No field named eT9");
    EXPECT_EQ(Error({"--check", "rbNothing"}), "No radio button or check box named rbNothing");
    // Searches for a part only, so the message may say more than the name of the option.
    EXPECT_NE(Error({"--frobnicate"}).find("Unknown option --frobnicate"), std::string::npos);
    EXPECT_EQ(Error({"--set", "eNPoints=0"}), "The number of points must lie between 1 and 4999");
    EXPECT_EQ(
        Error({"--check", "rbMixedStart", "--set", "eR64_0s2=11.152", "--check", "rbSteppedMuMix"}),
        "Floating point division by zero");
}

// A minimum below -100 percent does not stop the run: the value is raised to the limit, the page
// shows the corrected text and the report holds one warning about it.
TEST(HeadlessRunner, WarningsOfTheRunAreReported) {
    const auto report =
        nlohmann::json::parse(RunCli({"--set", "eDelMuLo=-150", "--seed", "1", "--json", "-"}));
    ASSERT_EQ(report["warnings"].size(), 1u);
    EXPECT_EQ(report["warnings"][0], "Minimum change may not be less than -100.00 %");
    EXPECT_EQ(report["page"]["eDelMuLo"], "-100.00");
}

}  // namespace
}  // namespace vandrel::test

namespace vandrel::test {
namespace {

// Gives each test a folder of its own, since a new fixture object is made for every TEST_F. The
// tests can therefore use the same file names without seeing each other's files.
class HeadlessFiles : public testing::Test {
  protected:
    std::string Path(const char* name) const { return (folder / name).string(); }
    static std::string Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    TempFolder folder;
};

TEST_F(HeadlessFiles, SavesAndReopensParametersAndExportsTheRun) {
    RunCli({"--set", "eT2=2100", "--set", "eNPoints=5", "--seed", "3", "--save-params",
            Path("a.PRM"), "--yk3", Path("a.YK3")});
    EXPECT_EQ(std::filesystem::file_size(Path("a.YK3")), 128u * 7);
    // Only the parameter file and the seed are given here, so the 2100 and the five points have to
    // come from the file.
    const auto report =
        nlohmann::json::parse(RunCli({"--params", Path("a.PRM"), "--seed", "3", "--json", "-"}));
    EXPECT_EQ(report["page"]["eT2"], " 2100.0");
    EXPECT_EQ(report["points"].size(), 5u);
    // Options act in their order: a field typed after the file overrides it.
    const auto later = nlohmann::json::parse(
        RunCli({"--params", Path("a.PRM"), "--set", "eT2=1900", "--json", "-"}));
    EXPECT_EQ(later["page"]["eT2"], " 1900.0");
}

TEST_F(HeadlessFiles, WritesThePointsOfTheRunAsCsv) {
    const auto report = nlohmann::json::parse(
        RunCli({"--set", "eNPoints=4", "--seed", "5", "--csv", Path("points.csv"), "--json", "-"}));
    std::ifstream in(Path("points.csv"));
    std::string header;
    std::getline(in, header);
    // Checks only how the header begins; the columns behind it are tested below by position.
    EXPECT_EQ(header.rfind("point,Pb206_Pb204_start,", 0), 0u) << header;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    // This has to be an ASSERT: the loop below uses the line number as an index into the points of
    // the report, and a surplus line would reach past their end.
    ASSERT_EQ(lines.size(), 4u);
    // The file holds the same numbers as the JSON report, to the last bit.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::stringstream row(lines[i]);
        std::vector<double> cells;
        for (std::string cell; std::getline(row, cell, ',');) {
            // stod throws on an empty cell or one that begins with no number, so every column has
            // to hold a figure.
            cells.push_back(std::stod(cell));
        }
        const auto& point = report["points"][i];
        EXPECT_EQ(cells[0], static_cast<double>(i + 1));
        // Exact equality is meant: the CSV and the JSON text both have to read back to the same
        // double, so neither may round its figures.
        EXPECT_EQ(cells[1], point["r64Start"].get<double>());
        EXPECT_EQ(cells[6], point["t2Point"].get<double>());
        EXPECT_EQ(cells[15], point["r64Now"].get<double>());
        EXPECT_EQ(cells[16], point["r74Now"].get<double>());
    }
}

TEST_F(HeadlessFiles, ASavedSessionRepeatsTheRun) {
    // Without --seed the run takes one from the clock and the session keeps it.
    const std::string first =
        RunCli({"--check", "rbMixedStart", "--set", "eNPointsMix=6", "--check", "rbSingleStage",
                "--set", "eT2=1800", "--save-session", Path("a.vandrel"), "--json", "-"});
    const std::string again = RunCli(
        {"--session", Path("a.vandrel"), "--save-session", Path("b.vandrel"), "--json", "-"});
    // The second run names no seed, so equal reports show that the session brought the one taken
    // from the clock, along with the page.
    EXPECT_EQ(again, first);
    const auto firstJson = nlohmann::json::parse(first);
    EXPECT_EQ(firstJson["points"].size(), 6u);
    // Loading a session and saving it again changes no byte of it.
    EXPECT_EQ(Bytes(Path("b.vandrel")), Bytes(Path("a.vandrel")));
    // --seed wins over the session's seed, and later options over the session's page.
    const auto seeded = nlohmann::json::parse(RunCli(
        {"--session", Path("a.vandrel"), "--set", "eT2=1700", "--seed", "9", "--json", "-"}));
    EXPECT_EQ(seeded["page"]["eT2"], " 1700.0");
    EXPECT_NE(seeded["points"], firstJson["points"]);
}

TEST_F(HeadlessFiles, ASessionCarriesItsSamplesAndABrokenOneChangesNothing) {
    const std::string store = Path("QUORVEL.XML");
    RunCli(
        {"--import", FixturePath("calc_samples.xls"), "--find-last-row", "--save-samples", store});
    RunCli({"--samples", store, "--seed", "4", "--save-session", Path("s.vandrel")});
    const auto fromStore =
        nlohmann::json::parse(RunCli({"--samples", store, "--seed", "4", "--json", "-"}));
    const auto fromSession =
        nlohmann::json::parse(RunCli({"--session", Path("s.vandrel"), "--json", "-"}));
    // The second run names neither the store nor the seed; both have to come from the session for
    // the reports to agree.
    EXPECT_EQ(fromSession, fromStore);
    // Guards the comparison above, which two reports without samples would pass as well.
    ASSERT_FALSE(fromSession["sampleModel"]["rows"].empty());

    std::string text = Bytes(Path("s.vandrel"));
    // The 12 is the length of the text searched for, quotes included. Should the session hold
    // another version, find returns npos and replace throws, so the test cannot go on with an
    // unchanged file.
    text.replace(text.find("\"version\": 2"), 12, "\"version\": 7");
    std::ofstream(Path("newer.vandrel"), std::ios::binary) << text;
    EXPECT_EQ(Error({"--session", Path("newer.vandrel"), "--save-samples", Path("out.XML")}),
              "The session file " + Path("newer.vandrel") +
                  " cannot be read: it has version 7, which this version of Vandrel does not "
                  "know (it knows versions 1 to 2)");
    // The session is read before the samples are saved, so the refused file leaves no output
    // behind.
    EXPECT_FALSE(std::filesystem::exists(Path("out.XML")));
}

TEST_F(HeadlessFiles, OverlaysSamplesFromAStoreAndLeavesAnUnreadableOneAlone) {
    const std::string store = Path("QUORVEL.XML");
    {
        std::ofstream out(store, std::ios::binary);
        // Two rows that differ in Show: S1 is to be drawn, S2 is not.
        out << R"(<?xml version="1.0" standalone="yes"?><DATAPACKET Version="2.0"><METADATA><FIELDS>)"
               R"(<FIELD attrname="Sample_No" fieldtype="string" WIDTH="15"/>)"
               R"(<FIELD attrname="Show" fieldtype="string" WIDTH="1"/>)"
               R"(<FIELD attrname="Pb206Pb204" fieldtype="r8"/><FIELD attrname="Pb207Pb204" fieldtype="r8"/>)"
               R"(</FIELDS><PARAMS/></METADATA><ROWDATA>)"
               R"(<ROW Sample_No="S1" Show="Y" Pb206Pb204="18.5" Pb207Pb204="15.6"/>)"
               R"(<ROW Sample_No="S2" Show="N" Pb206Pb204="19" Pb207Pb204="15.7"/></ROWDATA></DATAPACKET>)";
    }
    const auto shown =
        nlohmann::json::parse(RunCli({"--samples", store, "--check", "cbShowSamples",
                                      "--save-samples", Path("copy.XML"), "--json", "-"}));
    // The chart gets the point of S1 alone.
    EXPECT_EQ(shown["charts"][1]["series"][8]["points"], nlohmann::json::parse("[[18.5, 15.6]]"));
    // Saving is not limited to the rows shown: S2 is hidden but has to be in the copy.
    EXPECT_NE(Bytes(Path("copy.XML")).find("Sample_No=\"S2\""), std::string::npos);

    const std::string damaged = Path("damaged.XML");
    {
        std::ofstream out(damaged, std::ios::binary);
        out << "<DATAPACKET";
    }
    // The damaged store is the input and the target at once. If the run went on after the failed
    // reading, it would replace the file, which the next check would notice.
    EXPECT_NE(Error({"--samples", damaged, "--save-samples", damaged})
                  .find("Cannot read the sample store"),
              std::string::npos);
    EXPECT_EQ(Bytes(damaged), "<DATAPACKET");
}

TEST_F(HeadlessFiles, AnOutputThatCannotBeWrittenStopsTheRunBeforeAnyIsWritten) {
    // A folder with the name of the output: the path exists but cannot be written as a file, which
    // gives another message than a missing folder.
    std::filesystem::create_directory(folder / "taken.json");
    const std::string outputs[] = {"--save-params", Path("a.PRM"),    "--yk3",
                                   Path("a.YK3"),   "--save-samples", Path("a.XML")};
    struct Case {
        std::string option, target, message;
    } cases[] = {
        {"--json", Path("nodir/a.json"), Path("nodir/a.json") + ": File not found"},
        {"--json", Path("taken.json"), Path("taken.json") + ": File access denied"},
        {"--save-params", Path("nodir/b.PRM"), Path("nodir/b.PRM") + ": File not found"},
        {"--csv", Path("nodir/p.csv"), Path("nodir/p.csv") + ": File not found"},
    };
    for (const Case& c : cases) {
        // The outputs that can be written stand before the one that cannot, so writing them in the
        // order of the options would leave files behind. In the case of b.PRM the option
        // --save-params stands twice.
        std::vector<std::string> args(std::begin(outputs), std::end(outputs));
        args.insert(args.end(), {c.option, c.target});
        EXPECT_EQ(Error(args), c.message);
        for (const char* name : {"a.PRM", "a.YK3", "a.XML"}) {
            EXPECT_FALSE(std::filesystem::exists(Path(name))) << c.target << " " << name;
        }
    }
    // Neither the workbook nor the folder of the output exists. The message is about the output,
    // so the targets are checked before the input is opened.
    EXPECT_EQ(Error({"--preview", Path("none.xls"), "--json", Path("nodir/a.json")}),
              Path("nodir/a.json") + ": File not found");
    EXPECT_EQ(Error({"--import", Path("none.xls"), "--save-samples", Path("nodir/a.XML")}),
              Path("nodir/a.XML") + ": File not found");
}

// The outputs are all or nothing: one that fails after the others were written (a pipe that
// nobody reads, a full disk) leaves every other target as it was.
TEST_F(HeadlessFiles, AnOutputThatFailsLateLeavesNoOtherWritten) {
    {
        // Gives one target an earlier content, so that the test covers a file that must be kept as
        // well as files that must not appear.
        std::ofstream out(Path("a.PRM"), std::ios::binary);
        out << "earlier";
    }
    const std::string fifo = Path("nobody.json");
    // The pipe has no reader. It exists under its name, so the mere presence of the target does
    // not show that writing to it will fail.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string option, target, message;
    } cases[] = {
        {"--json", fifo, fifo + ": No program reads from this pipe"},
        {"--json", "/dev/full", "/dev/full: Disk full"},
        {"--samples-csv", "/dev/full", "/dev/full: Disk full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // The failing output is the last option, behind five that can be written. In the case of
        // /dev/full the device opens without trouble and fails only when data is written.
        const std::vector<std::string> args = {
            "--seed",         "1",           "--save-params",  Path("a.PRM"),
            "--yk3",          Path("a.YK3"), "--csv",          Path("p.csv"),
            "--save-samples", Path("a.XML"), "--save-session", Path("s.vandrel"),
            c.option,         c.target};
        EXPECT_EQ(Error(args), c.message);
        // The old content has to be there after every case, not just at the end, since the cases
        // share one folder.
        EXPECT_EQ(Bytes(Path("a.PRM")), "earlier");
        for (const char* name : {"a.YK3", "p.csv", "a.XML", "s.vandrel"}) {
            EXPECT_FALSE(std::filesystem::exists(Path(name))) << name;
        }
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              2);  // a.PRM and the pipe: no temporary file left
}

// A failed run writes only the documented report of its error, no samples CSV.
TEST_F(HeadlessFiles, AFailedRunWritesNoOtherOutput) {
    SampleTable table;
    table.ReplaceRecords({MakeSample("one", "Y", 18.0, 15.6, 38.0)});
    table.SaveToFile(Path("s.XML"));
    // The store can be read and the options are well formed; it is the number of points, 0, that
    // makes the run itself fail.
    EXPECT_EQ(Error({"--samples", Path("s.XML"), "--set", "eNPoints=0", "--samples-csv",
                     Path("s.csv"), "--save-params", Path("a.PRM"), "--json", Path("r.json")}),
              "The number of points must lie between 1 and 4999");
    EXPECT_TRUE(std::filesystem::exists(Path("r.json")));
    EXPECT_FALSE(std::filesystem::exists(Path("s.csv")));
    EXPECT_FALSE(std::filesystem::exists(Path("a.PRM")));
}

TEST_F(HeadlessFiles, FileErrorsNameTheFile) {
    {
        std::ofstream out(Path("bad.PRM"), std::ios::binary);
        // The first line of the file is no number, which gives the message expected below.
        out << "x\n";
    }
    EXPECT_EQ(Error({"--params", Path("bad.PRM")}), Path("bad.PRM") + ": Invalid numeric input");
    EXPECT_EQ(Error({"--params", Path("none.PRM")}), Path("none.PRM") + ": File not found");
    if (::geteuid() != 0) {  // root writes read-only files
        {
            std::ofstream out(Path("kept.PRM"), std::ios::binary);
            out << "kept";
        }
        // Replaces the permissions as a whole, so that the owner can read the file but not write
        // it.
        std::filesystem::permissions(Path("kept.PRM"), std::filesystem::perms::owner_read);
        EXPECT_EQ(Error({"--save-params", Path("kept.PRM")}),
                  Path("kept.PRM") + ": File access denied");
        EXPECT_EQ(Bytes(Path("kept.PRM")), "kept");
    }
}

}  // namespace
}  // namespace vandrel::test

namespace vandrel::test {
namespace {

TEST_F(HeadlessFiles, PreviewsAWorkbookOnItsActiveSheet) {
    const std::string book = FixturePath("calc_samples.xls");
    const auto preview = nlohmann::json::parse(RunCli({"--preview", book, "--json", "-"}));
    EXPECT_EQ(preview["sheets"], nlohmann::json::parse(R"(["Notes", "Kinds", "Samples"])"));
    // Sheets are counted from 1, so 3 is "Samples", the last of the three names. Without --sheet
    // the preview takes the sheet that the workbook has marked as active.
    EXPECT_EQ(preview["activeSheet"], 3);
    EXPECT_EQ(preview["cells"][0]["cell"], "A1");
    // The report gives one height for each row.
    EXPECT_EQ(preview["rowHeights"].size(), preview["rowCount"].get<std::size_t>());
    const auto first =
        nlohmann::json::parse(RunCli({"--preview", book, "--sheet", "1", "--json", "-"}));
    EXPECT_EQ(first["activeSheet"], 1);
    // A sheet beyond the last is an error that tells how many there are, not a silent choice of
    // another sheet.
    EXPECT_NE(Error({"--preview", book, "--sheet", "9", "--json", "-"}).find("3 sheets"),
              std::string::npos);
}

TEST_F(HeadlessFiles, ImportsTheRowsOfASheetIntoAStore) {
    const std::string book = FixturePath("calc_samples.xls");
    const std::string store = Path("QUORVEL.XML");
    EXPECT_EQ(RunCli({"--import", book, "--find-last-row", "--save-samples", store}),
              "Imported 4 rows into " + store + "\n");
    const auto report = nlohmann::json::parse(
        RunCli({"--samples", store, "--check", "cbShowSamples", "--json", "-"}));
    // Shows that the store just written can be opened by a later run and holds rows that are
    // drawn.
    EXPECT_FALSE(report["charts"][1]["series"][8]["points"].empty());

    EXPECT_EQ(Error({"--import", book, "--from-row", "x", "--save-samples", Path("other.XML")}),
              "Incorrect value entered for From row");
    // Each number is valid by itself, but the range runs backwards from 5 to 3, so it gets a
    // message of its own. Neither this error nor the one above may leave a store.
    EXPECT_EQ(Error({"--import", book, "--from-row", "5", "--to-row", "3", "--save-samples",
                     Path("other.XML")}),
              "Incorrect values entered for rows to import");
    EXPECT_FALSE(std::filesystem::exists(Path("other.XML")));
}

// Several files may stand on one command line: a workbook's message names its file, once.
TEST_F(HeadlessFiles, WorkbookErrorsNameTheFile) {
    const std::string damaged = Path("damaged.xlsx");
    // The file starts with the signature of a zip archive, so it passes for a workbook at first
    // sight and fails only when the archive is read.
    std::ofstream(damaged, std::ios::binary) << "PK\x03\x04 no zip archive follows";
    EXPECT_EQ(Error({"--preview", damaged, "--json", "-"}),
              damaged + ": The workbook is damaged: the zip archive cannot be read.");
    const std::string book = FixturePath("calc_samples.xls");
    EXPECT_EQ(Error({"--preview", book, "--sheet", "9", "--json", "-"}),
              book + ": The workbook has 3 sheets");
    const std::string missing = Path("missing.csv");
    // This message already holds the name of the file, so the path is not put in front of it
    // again.
    EXPECT_EQ(Error({"--import", missing, "--save-samples", Path("s.XML")}),
              "Cannot open file \"" + missing + "\": File not found.");
}

// Rows split on another delimiter than the header's import without an error of their own; the
// report names them.
TEST_F(HeadlessFiles, AnImportReportsRowsWithAnotherNumberOfFieldsThanTheHeader) {
    const std::string csv = Path("split.csv");
    // With the header as row 1, the line split by semicolons is row 3 and counts as one field, the
    // blank line is row 4, and the line with "extra" is row 5 with 10 fields. Empty cells at the
    // end count, which is how A-1 reaches the header's 9.
    std::ofstream(csv) << "Sample_No,Show,U,Th,x,y,z,a,b\n"
                          "A-1,Y,9.7,3.9,18.1,15.6,38.2,,\n"
                          "A-2;Y;9.7;3.9;18.2;15.6;38.3;;\n"
                          "\n"
                          "A-3,Y,9.7,3.9,18.3,15.6,38.4,,,extra\n"
                          "A-4,Y,9.7,3.9,18.4,15.6,38.5,,\n";
    const std::string store = Path("s.XML");
    const std::string report =
        RunCli({"--import", csv, "--from-row", "2", "--to-row", "6", "--save-samples", store});
    // The number of imported rows is left open here; the test is about what follows the first line
    // break.
    ASSERT_TRUE(report.starts_with("Imported ")) << report;
    // The blank line is no row of another width.
    EXPECT_EQ(report.substr(report.find('\n') + 1),
              "2 of the rows hold another number of fields than the header row (9 fields): "
              "row 3 (1 field), row 5 (10 fields).\n");
    const std::string even = Path("even.csv");
    std::ofstream(even) << "Sample_No,Show\nA-1,Y\nA-2,N\n";
    // When all rows are as wide as the header the report ends after its first line, so the whole
    // text can be compared.
    EXPECT_EQ(RunCli({"--import", even, "--find-last-row", "--save-samples", store}),
              "Imported 2 rows into " + store + "\n");
}

}  // namespace
}  // namespace vandrel::test
