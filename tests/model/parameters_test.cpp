// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "model/page_fields.h"
#include "model/wired_page.h"

namespace vandrel::test {
namespace {

// These tests drive the controller through a page held in memory, covering how text becomes
// parameters, how parameters are shown again and when an earlier run's title is dropped. Each test
// gets a fresh session with the default values. Typed text stays on the page until ReadParameters
// or a calculation reads it, and ShowParameters or a mode switch writes stored values back over
// it. Many checks therefore compare the page text and the parameter separately, since the two may
// differ between those calls.
class ParametersTest : public testing::Test {
  protected:
    WiredPage session{std::make_unique<MersenneUniformSource>(1)};
    // Both references are bound to parts of the session, so it has to be declared before them:
    // members are initialised in the order of their declaration.
    MemoryDefinitionPage& page = session.page;
    ModelController& model = session.model;
};

TEST_F(ParametersTest, PageStartsWithTheDefaults) {
    const std::pair<const char*, const char*> texts[] = {
        {"eT1", " 3700.0"},        {"eR64_0", "  11.152"},     {"eR74_0", "  12.998"},
        {"eR84_0", "  31.230"},    {"eFromMu", "  9.50"},      {"eToMu", "  9.80"},
        {"eFromK", "  3.60"},      {"eToK", "  4.50"},         {"eNPoints", "   20"},
        {"eT2", " 2000.0"},        {"eTSigma", " 0.0"},        {"eDelMuLo", "-10.00"},
        {"eDelMuHi", "10.00"},     {"eDelKLo", "-10.00"},      {"eDelKHi", "10.00"},
        {"eWeight6", "  0.100"},   {"eWeight7", "  0.100"},    {"eWeight8", "  0.150"},
        {"eR_Coeff", "    0.900"}, {"eR_Coeff8", "    0.800"}, {"e64Min", "0.0"},
        {"e84Max", "0.0"},
    };
    for (const auto& [field, text] : texts) {
        // The comparison includes the leading spaces, which belong to each field's display
        // pattern: 3700 under " ###0.0" is " 3700.0".
        EXPECT_EQ(page.Text(field), text) << field;
    }
    for (const char* checked : {"rbRandomMu", "rbRandomChange", "rbTwoStage", "rbUniformStart"}) {
        EXPECT_TRUE(page.IsChecked(checked)) << checked;
    }
    EXPECT_FALSE(page.IsChecked("cbUseMinMax"));
    EXPECT_TRUE(page.IsGroupVisible("gbStartUniform"));
    EXPECT_FALSE(page.IsGroupVisible("gbStartMix"));
    EXPECT_TRUE(model.runTitle.empty());
}

TEST_F(ParametersTest, MinimumChangesBelowMinus100AreRaisedWithAWarningEach) {
    page.SetText("eDelMuLo", "-200");
    page.SetText("eDelKLo", "-300");
    page.SetText("eDelMuHi", "-150");  // only the minimum is checked
    model.ReadParameters();
    EXPECT_EQ(model.params.delMuLo, -100);
    EXPECT_EQ(model.params.delKLo, -100);
    EXPECT_EQ(model.params.delMuHi, -150);
    // The raised value is also written back, so the page and the parameters agree after the
    // warning.
    EXPECT_EQ(page.Text("eDelMuLo"), "-100.00");
    EXPECT_EQ(page.Text("eDelKLo"), "-100.00");
    ASSERT_EQ(page.Warnings().size(), 2u);
    EXPECT_EQ(page.Warnings()[0], "Minimum change may not be less than -100.00 %");

    // Exactly -100 is allowed, so a second reading leaves the count at the two earlier warnings.
    page.SetText("eDelMuLo", "-100");
    page.SetText("eDelKLo", "-100");
    model.ReadParameters();
    EXPECT_EQ(page.Warnings().size(), 2u);
}

TEST_F(ParametersTest, FieldsReadByTheLeadingNumberRule) {
    page.SetText("eT1", "3700 Ma");
    page.SetText("eT2", "  12.5e1");
    // The dollar sign marks a hexadecimal count, so $14 is 1 * 16 + 4 = 20.
    page.SetText("eNPoints", "$14");
    page.SetText("eFromMu", "abc");
    model.ReadParameters();
    EXPECT_EQ(model.params.t1, 3700);
    EXPECT_EQ(model.params.t2, 125);
    EXPECT_EQ(model.params.nPoints, 20);
    EXPECT_EQ(model.params.fromMu, 0);
}

TEST_F(ParametersTest, OnlyModelFieldsMakeTheResultsStale) {
    model.runTitle = "last run";
    // Weights and plot limits do not enter the model calculation, so editing them keeps the title
    // of the last run, whereas a new T2 empties it.
    page.SetText("eWeight6", "0.2");
    page.SetText("e64Min", "5");
    EXPECT_EQ(model.runTitle, "last run");
    page.SetText("eT2", "2100");
    EXPECT_TRUE(model.runTitle.empty());
    // Fixes the size of the list, so a field added to it or dropped from it has to be counted here
    // too.
    EXPECT_EQ(OutOfDateFields().size(), 27u);
    for (std::string_view field : OutOfDateFields()) {
        model.runTitle = "last run";
        // Appending a digit makes the new text differ from the old for every field, and the title
        // is set again each round so that each field is tested on its own.
        page.SetText(field, page.Text(field) + "1");
        EXPECT_TRUE(model.runTitle.empty()) << field;
    }
}

TEST_F(ParametersTest, StartModeSwitchShowsStoredValuesAndKeepsTheOtherGroup) {
    page.SetText("eT1", "3000");
    page.SetText("eR64_0", "12.5");
    model.ReadParameters();
    page.SetText("eFromMu", "7");  // typed but not read: the switch shows the stored value
    page.SetChecked("rbMixedStart", true);
    model.ChooseMixedStart();
    EXPECT_TRUE(page.IsGroupVisible("gbStartMix"));
    EXPECT_FALSE(page.IsGroupVisible("gbStartUniform"));
    EXPECT_EQ(page.Text("eT1Mix"), " 3000.0");
    EXPECT_EQ(page.Text("eFromMuMix"), "  9.50");
    EXPECT_EQ(page.Text("eR64_0s2"), "  13.152");

    page.SetText("eR64_0s1", "11.5");
    // With the mixed start chosen only that group is read, so 11.5 goes to source one and the
    // uniform 12.5 is left alone, ready to be shown on the way back.
    model.ReadParameters();
    EXPECT_EQ(model.params.r64_0, 12.5);  // the uniform composition stays stored
    EXPECT_EQ(model.params.r64_0s1, 11.5);

    page.SetChecked("rbUniformStart", true);
    model.ChooseUniformStart();
    EXPECT_EQ(page.Text("eR64_0"), "  12.500");
    EXPECT_TRUE(page.IsGroupVisible("gbStartUniform"));
}

// The two modes treat an unknown value differently. The change buttons keep what was checked,
// while the mu buttons fall back to equal spacing, although the random button was checked at the
// start.
TEST_F(ParametersTest, ShowParametersLeavesChangeButtonsForAnUnknownLetter) {
    page.SetChecked("rbSteppedChange", true);
    model.params.changeMode = ChangeMode{u' '};
    model.params.muMode = MuMode{26};
    model.ShowParameters();
    EXPECT_TRUE(page.IsChecked("rbSteppedChange"));
    EXPECT_TRUE(page.IsChecked("rbSteppedMu"));  // anything but "R" is equally spaced
}

TEST_F(ParametersTest, ModelValuesForThisAgeFillTheStartingComposition) {
    page.SetText("eT1", "2000");
    model.runTitle = "last run";
    // T1 is read into the parameters, but the calculated ratios go to the page alone, which is why
    // r64_0 still has its default afterwards.
    model.CalculateModelValues();
    EXPECT_EQ(model.params.t1, 2000);
    EXPECT_EQ(page.Text("eR64_0"), "  15.160");
    EXPECT_EQ(page.Text("eR74_0"), "  15.193");
    EXPECT_EQ(page.Text("eR84_0"), "  34.798");
    EXPECT_TRUE(model.runTitle.empty());
    EXPECT_EQ(model.params.r64_0, 11.152);  // reaches the parameters at the next read

    page.SetChecked("rbSingleStage", true);
    model.ChooseSingleStage();
    // Text without a leading number reads as 0, so this asks the single-stage model for its
    // composition at age 0, the present day.
    page.SetText("eT1", "none");
    model.CalculateModelValues();
    EXPECT_EQ(page.Text("eR64_0"), "  16.726");
}

}  // namespace
}  // namespace vandrel::test
