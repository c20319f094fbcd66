// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "run_cli.h"
#include "support/fixture_folder.h"
#include "support/temp_folder.h"

namespace vandrel::test {
namespace {

std::string Fixture(const char* name) {
    return FixturePath(name);
}

std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The runner opens a CSV where it opens a workbook: its preview shows the cells of the sheet it
// was saved from, and its import writes the same sample store.
TEST(CsvInRunner, PreviewsAndImportsAsTheWorkbookItWasSavedFrom) {
    const std::string xlsx = Fixture("calc_samples.xlsx");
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
        EXPECT_EQ(preview["sheets"],
                  nlohmann::json::array({std::filesystem::path(name).stem().string()}));
        EXPECT_EQ(preview["activeSheet"], 1);
        EXPECT_EQ(preview["cells"], sheet["cells"]);

        const std::string store = (folder / (std::string(name) + ".XML")).string();
        EXPECT_EQ(RunCli({"--import", csv, "--find-last-row", "--save-samples", store}),
                  "Imported 4 rows into " + store + "\n");
        EXPECT_EQ(Bytes(store), Bytes(fromXlsx));
    }
}

TEST(CsvInRunner, AnUnreadableTextWritesNoStore) {
    TempFolder folder;
    const std::filesystem::path csv = folder / "broken.csv";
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
    EXPECT_FALSE(std::filesystem::exists(store));
}

}  // namespace
}  // namespace vandrel::test
