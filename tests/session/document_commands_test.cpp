// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/document_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "files/read_file.h"
#include "model/random_source.h"
#include "model/wired_page.h"
#include "plots/discarding_sink.h"
#include "plots/plot_filler.h"
#include "session/session_contents.h"
#include "support/temp_folder.h"

namespace vandrel {
namespace {

// Runs the calculation with its plot output going to a DiscardingSink, so the tests look only at
// what the run leaves in wired.model. The sink is declared before the filler built on it and is
// therefore destroyed after it.
void Calculate(WiredPage& wired) {
    DiscardingSink nowhere;
    PlotFiller filler(nowhere, nullptr, [] { return false; });
    wired.Calculate(filler);
}

TEST(DocumentCommands, ResultExportsWriteNothingWithoutCurrentResults) {
    test::TempFolder folder;
    WiredPage wired(std::make_unique<MersenneUniformSource>(3));
    // A page that has not been calculated has no current results. Both exports must then return
    // false and also leave no file behind, which the exists checks below confirm separately.
    EXPECT_FALSE(HasCurrentResults(wired.model));
    EXPECT_FALSE(ExportResults(folder / "a.YK3", wired.model));
    EXPECT_FALSE(ExportResultsCsv(folder / "a.csv", wired.model));
    EXPECT_FALSE(std::filesystem::exists(folder / "a.YK3"));
    EXPECT_FALSE(std::filesystem::exists(folder / "a.csv"));

    Calculate(wired);
    // The export checks below need results, so the test stops here if the run left none.
    ASSERT_TRUE(HasCurrentResults(wired.model));
    EXPECT_TRUE(ExportResults(folder / "a.YK3", wired.model));
    EXPECT_TRUE(ExportResultsCsv(folder / "a.csv", wired.model));
    EXPECT_GT(std::filesystem::file_size(folder / "a.YK3"), 0u);
    // One header line and one line per model point.
    const std::string csv = ReadFileBytes(folder / "a.csv");
    // Counting newlines counts lines only if the last line ends with one too. A run of 10 points
    // would give 11.
    EXPECT_EQ(static_cast<std::size_t>(std::count(csv.begin(), csv.end(), '\n')),
              wired.model.run.points.size() + 1);

    // A changed field makes the results stale again.
    wired.Type("eT2", "1500");
    // Editing a field is enough to block an export, although the points of the earlier run were
    // calculated without error.
    EXPECT_FALSE(HasCurrentResults(wired.model));
    EXPECT_FALSE(ExportResults(folder / "b.YK3", wired.model));
}

TEST(DocumentCommands, ParametersSavedAndOpenedComeBackOnThePage) {
    test::TempFolder folder;
    WiredPage source(std::make_unique<MersenneUniformSource>(3));
    source.Type("eT2", "1234");
    Calculate(source);
    SaveParameters(folder / "p.PRM", source.model);

    WiredPage target(std::make_unique<MersenneUniformSource>(3));
    // The file is opened into the model alone, yet the text is checked on the page, so the command
    // has to reach the page through the model it is given.
    OpenParameters(folder / "p.PRM", target.model);
    EXPECT_EQ(target.page.Text("eT2"), source.page.Text("eT2"));
    // Compares with an untouched page. If 1234 were the default text, the check above would pass
    // even when nothing had been loaded.
    EXPECT_NE(target.page.Text("eT2"),
              WiredPage(std::make_unique<MersenneUniformSource>(3)).page.Text("eT2"));
}

TEST(DocumentCommands, SamplesCsvAndSessionsAreWrittenWhole) {
    test::TempFolder folder;
    SampleRecord row;
    row.Sample_No = "A-1";
    row.Pb206Pb204 = 18.0;
    row.Pb207Pb204 = 15.6;
    const std::vector<SampleRecord> rows{row};
    WriteSamplesCsv(folder / "s.csv", rows, {});
    const std::string csv = ReadFileBytes(folder / "s.csv");
    // One header line and one sample line, each ended by a newline.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 2);
    EXPECT_NE(csv.find("A-1"), std::string::npos);

    WiredPage wired(std::make_unique<MersenneUniformSource>(3));
    const SessionState state = CaptureSession(wired.page, true, rows, 99);
    SaveSession(folder / "s.vandrel", state);
    // The whole state is compared, so the sample rows and the seed 99 have to survive the file as
    // well as the page.
    EXPECT_EQ(OpenSession(folder / "s.vandrel"), state);
}

}  // namespace
}  // namespace vandrel
