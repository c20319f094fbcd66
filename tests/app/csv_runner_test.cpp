// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "command_line.h"
#include "run_cli.h"
#include "samples/sample_store.h"
#include "support/fixture_folder.h"
#include "support/temp_folder.h"

namespace vandrel::test {
namespace {

std::string Fixture(const char* name) {
    return FixturePath(name);
}

// Reads in binary mode, so that comparing two stores compares their bytes without any translation
// of line ends.
std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The runner opens a CSV where it opens a workbook: its preview shows the cells of the sheet it
// was saved from, and its import writes the same sample store.
TEST(CsvInRunner, PreviewsAndImportsAsTheWorkbookItWasSavedFrom) {
    const std::string xlsx = Fixture("calc_samples.xlsx");
    // The workbook's third sheet is the reference for the cells of both CSV files, and the store
    // imported from it the reference for theirs.
    const auto sheet =
        nlohmann::json::parse(RunCli({"--preview", xlsx, "--sheet", "3", "--json", "-"}));
    TempFolder folder;
    const std::string fromXlsx = (folder / "xlsx.XML").string();
    EXPECT_EQ(
        RunCli({"--import", xlsx, "--sheet", "3", "--find-last-row", "--save-samples", fromXlsx}),
        "Imported 4 rows into " + fromXlsx + "\n");

    for (const char* name : {"calc_samples.csv", "calc_samples_semicolon.csv"}) {
        SCOPED_TRACE(name);
        const std::string csv = Fixture(name);
        const auto preview = nlohmann::json::parse(RunCli({"--preview", csv, "--json", "-"}));
        // A CSV has no sheet names, so the preview shows one sheet named after the file without
        // its extension: "calc_samples.csv" gives "calc_samples".
        EXPECT_EQ(preview["sheets"],
                  nlohmann::json::array({std::filesystem::path(name).stem().string()}));
        EXPECT_EQ(preview["activeSheet"], 1);
        EXPECT_EQ(preview["cells"], sheet["cells"]);

        const std::string store = (folder / (std::string(name) + ".XML")).string();
        EXPECT_EQ(RunCli({"--import", csv, "--find-last-row", "--save-samples", store}),
                  "Imported 4 rows into " + store + "\n");
        // The stores have to agree byte for byte, whether the file separates its cells by commas
        // or semicolons.
        EXPECT_EQ(Bytes(store), Bytes(fromXlsx));
    }
}

TEST(CsvInRunner, AnUnreadableTextWritesNoStore) {
    TempFolder folder;
    const std::filesystem::path csv = folder / "broken.csv";
    // The unnamed stream is destroyed at the end of the statement, which closes the file before
    // the runner reads it. The control character \x01 stands in the second line, the one the
    // message names.
    std::ofstream(csv, std::ios::binary) << "Sample;Show\nQV-1;Y\x01\n";
    const std::filesystem::path store = folder / "QUORVEL.XML";
    try {
        RunCli({"--import", csv.string(), "--save-samples", store.string()});
        ADD_FAILURE() << "a binary text imported";
    } catch (const std::exception& error) {
        EXPECT_EQ(std::string(error.what()),
                  "The file \"" + csv.string() +
                      "\" cannot be read: line 2 holds binary data, so it is no text file.");
    }
    // The text is refused before the target of the import is created.
    EXPECT_FALSE(std::filesystem::exists(store));
}

// The error columns of the import dialog by their entries' names, with the units the sheet gives
// them in: the store holds absolute 1-sigma errors, the correlations as they are.
TEST(CsvInRunner, ImportsErrorColumnsInTheUnitsTheSheetGivesThem) {
    TempFolder folder;
    const std::filesystem::path csv = folder / "errors.csv";
    // Counted from A, the columns sx, sy and r are J, K and L, the letters that the import below
    // assigns to the error entries.
    std::ofstream(csv) << "No,Show,U,Th,x,y,z,a,b,sx,sy,r\n"
                          "E-1,Y,9.7,3.9,18.0,15.5,38.0,,,0.2,0.4,0.5\n";
    const std::string store = (folder / "s.XML").string();
    // Each call writes to the same store path and returns the first record read back, so the
    // second import has to replace the first.
    const auto import = [&](std::vector<std::string> options) {
        std::vector<std::string> args = {"--import",       csv.string(),   "--find-last-row",
                                         "--column",       "eErr206204=J", "--column",
                                         "eErr207204=K",   "--column",     "eRho76=L",
                                         "--save-samples", store};
        args.insert(args.end(), options.begin(), options.end());
        EXPECT_EQ(RunCli(args), "Imported 1 rows into " + store + "\n");
        return LoadSampleStore(store).at(0);
    };
    const SampleRecord absolute = import({});
    EXPECT_EQ(absolute.Pb206Pb204_1s, 0.2);
    EXPECT_EQ(absolute.Pb207Pb204_1s, 0.4);
    EXPECT_EQ(absolute.Rho_7_6, 0.5);
    // No column was assigned to this error, so it stays without a value instead of becoming zero.
    EXPECT_FALSE(absolute.Pb208Pb204_1s.has_value());
    const SampleRecord twoSigmaPercent = import({"--error-sigmas", "2", "--errors-in-percent"});
    // A value of 0.2 percent at two sigma is 0.1 percent at one sigma, and of the ratio 18.0 that
    // is 0.018. The next line gives 0.2 percent of 15.5, or 0.031. The correlation is not scaled.
    EXPECT_DOUBLE_EQ(*twoSigmaPercent.Pb206Pb204_1s, 0.2 / 2 * 18.0 / 100);
    EXPECT_DOUBLE_EQ(*twoSigmaPercent.Pb207Pb204_1s, 0.4 / 2 * 15.5 / 100);
    EXPECT_EQ(twoSigmaPercent.Rho_7_6, 0.5);

    // An unknown entry name, an entry without a column and a sigma other than those accepted are
    // usage errors. The second word of each row labels a failure.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--column", "eErr=J"},
                                                {"--column", "eRho76"},
                                                {"--error-sigmas", "3"}}) {
        std::vector<std::string> args = {"--import", csv.string(), "--save-samples", store};
        args.insert(args.end(), bad.begin(), bad.end());
        EXPECT_THROW(RunCli(args), UsageError) << bad[1];
    }
}

}  // namespace
}  // namespace vandrel::test
