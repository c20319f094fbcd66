// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/growth.h"
#include "model/growth_model.h"
#include "model/reference_model.h"
#include "samples/model_value_text.h"
#include "samples/sample_isochron_text.h"
#include "samples/sample_model.h"
#include "samples/sample_model_csv.h"
#include "support/sample_rows.h"

namespace vandrel::test {
namespace {

// A sample on the Stacey-Kramers curve at the given age.
SampleRecord OnCurve(const char* number, const char* show, double age) {
    const PbComposition pb =
        ModelCompositionAt(ReferenceModelFor(ReferenceModelChoice::StaceyKramers), age);
    return MakeSample(number, show, pb.r64, pb.r74, pb.r84);
}

TEST(SampleModel, EachRowGetsItsModelValuesInTableOrder) {
    const std::vector<SampleRecord> rows = {
        OnCurve("A", "Y", 1000), MakeSample("no 207", "Y", 18.7, std::nullopt, 38.6),
        OnCurve("B", "N", 2500), MakeSample("no 208", "", 13.5, 14.5, std::nullopt)};
    const auto values =
        ComputeModelValues(rows, ReferenceModelFor(ReferenceModelChoice::StaceyKramers));
    ASSERT_EQ(values.size(), 4u);
    EXPECT_NEAR(*values[0].age, 1000, 1e-6);
    EXPECT_NEAR(*values[0].kappa, 3.782, 1e-9);
    EXPECT_FALSE(values[1].age || values[1].mu || values[1].kappa);
    EXPECT_NEAR(*values[2].age, 2500, 1e-6);  // not shown, still computed
    EXPECT_NEAR(*values[3].age, 2509.672, 5e-4);
    EXPECT_FALSE(values[3].kappa);
    // The same Pb is younger against the single stage model, which started earlier.
    const auto single =
        ComputeModelValues(rows, ReferenceModelFor(ReferenceModelChoice::SingleStage));
    EXPECT_NE(*single[0].age, *values[0].age);
}

TEST(SampleModel, OnlyShownSamplesWithBothRatiosFeedAnIsochron) {
    const std::vector<SampleRecord> rows = {MakeSample("upper", "Y", 18.0, 15.5, 38.0),
                                            MakeSample("lower", "y", 19.0, 15.6, 39.0),
                                            MakeSample("hidden", "N", 20.0, 15.7, 40.0),
                                            MakeSample("empty show", "", 21.0, 15.8, 41.0),
                                            MakeSample("one", "1", 22.0, 15.9, 42.0),
                                            MakeSample("no 207", "Y", 23.0, std::nullopt, 43.0),
                                            MakeSample("no 208", "Y", 24.0, 16.1, std::nullopt),
                                            MakeSample("no 206", "Y", std::nullopt, 16.2, 44.0)};
    const RatioErrors errors{0.1, 0.2, 0.3, 0.9, 0.8};
    const auto uranogenic = UranogenicIsochronPoints(rows, errors);
    ASSERT_EQ(uranogenic.size(), 3u);
    EXPECT_EQ(uranogenic[0].x, 18.0);
    EXPECT_EQ(uranogenic[1].y, 15.6);
    EXPECT_EQ(uranogenic[2].x, 24.0);
    EXPECT_DOUBLE_EQ(uranogenic[2].sigmaX, 0.024);
    EXPECT_DOUBLE_EQ(uranogenic[2].sigmaY, 16.1 * 0.002);
    EXPECT_EQ(uranogenic[2].correlation, 0.9);
    const auto thorogenic = ThorogenicIsochronPoints(rows, errors);
    ASSERT_EQ(thorogenic.size(), 3u);
    EXPECT_EQ(thorogenic[2].x, 23.0);
    EXPECT_DOUBLE_EQ(thorogenic[2].sigmaY, 43.0 * 0.003);
    EXPECT_EQ(thorogenic[2].correlation, 0.8);
}

TEST(SampleModel, IsochronsOfTheShownSamples) {
    std::vector<SampleRecord> rows;
    const PbComposition initial{15.0, 15.2, 35.0};
    for (double mu : {8.0, 10.0, 13.0, 21.0}) {
        const PbComposition now = GrowClosedSystem(initial, mu, 3.7, 1234, 0);
        rows.push_back(MakeSample("S", "Y", now.r64, now.r74, now.r84));
    }
    rows.push_back(MakeSample("off the line", "N", 30, 10, 20));
    const SampleModel model =
        ComputeSampleModel(rows, ReferenceModelChoice::SingleStage, RatioErrors{});
    EXPECT_EQ(model.reference, ReferenceModelChoice::SingleStage);
    ASSERT_EQ(model.rows.size(), 5u);
    ASSERT_TRUE(model.isochrons.isochron207 && model.isochrons.isochron208);
    EXPECT_EQ(model.isochrons.isochron207->fit.n, 4);
    EXPECT_NEAR(*model.isochrons.isochron207->age, 1234, 1e-6);
    EXPECT_NEAR(*model.isochrons.isochron208->kappa, 3.7, 1e-8);

    // One shown sample, or errors of 0 %, give no fit at all.
    const std::vector<SampleRecord> one(rows.begin(), rows.begin() + 1);
    EXPECT_FALSE(FitSampleIsochrons(one, RatioErrors{}).isochron207);
    EXPECT_FALSE(FitSampleIsochrons(one, RatioErrors{}).isochron208);
    const SampleIsochrons noErrors = FitSampleIsochrons(rows, RatioErrors{0, 0, 0, 0.9, 0.8});
    EXPECT_FALSE(noErrors.isochron207 || noErrors.isochron208);
}

TEST(SampleModel, ModelValuesFollowTheChosenGrowthModelAndTheIsochronsDoNot) {
    // Pb on the Cumming-Richards curve, one below the Stacey-Kramers start and one without 208.
    const GrowthModel cr = GrowthModelById("cumming-richards");
    std::vector<SampleRecord> rows;
    for (double t : {3000.0, 1500.0, 400.0}) {
        const PbComposition pb = CompositionAt(cr, t);
        rows.push_back(MakeSample("CR", "Y", pb.r64, pb.r74, pb.r84));
    }
    rows.push_back(MakeSample("low", "Y", 10.8, 12.9, 30.0));
    rows.push_back(MakeSample("no 208", "Y", 16.0, 15.3, std::nullopt));
    const RatioErrors errors{};
    const SampleModel page = ComputeSampleModel(rows, ReferenceModelChoice::StaceyKramers, errors);
    const SampleModel chosen =
        ComputeSampleModel(rows, ReferenceModelChoice::StaceyKramers, errors, cr);
    EXPECT_EQ(ReferenceIdOf(page), "stacey-kramers");
    EXPECT_EQ(ReferenceIdOf(ComputeSampleModel(rows, ReferenceModelChoice::SingleStage, errors)),
              "single");
    EXPECT_EQ(ReferenceIdOf(chosen), "cumming-richards");
    EXPECT_EQ(chosen.growthModelName, "Cumming & Richards (1975), model III");
    EXPECT_TRUE(page.growthModelId.empty() && page.growthModelName.empty());
    ASSERT_EQ(chosen.rows.size(), rows.size());
    const double ages[] = {3000.0, 1500.0, 400.0};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(chosen.rows[i].age && chosen.rows[i].mu && chosen.rows[i].kappa) << i;
        EXPECT_NEAR(*chosen.rows[i].age, ages[i], 1e-6);
        EXPECT_NEAR(*chosen.rows[i].mu, MuAt(cr.Last(), ages[i]), 1e-8);
        EXPECT_GT(std::fabs(*page.rows[i].age - ages[i]), 1.0) << i;
    }
    // Below Cumming-Richards' start (9.307) it has an age; below Stacey-Kramers' (11.152) none.
    EXPECT_TRUE(chosen.rows[3].age);
    EXPECT_FALSE(page.rows[3].age || page.rows[3].mu || page.rows[3].kappa);
    EXPECT_FALSE(chosen.rows[4].kappa);
    // The page's own models, chosen from the catalogue, give the page's values to the last bit
    // (the catalogue's Stacey-Kramers has omega 36.84 where the page has kappa 3.782, which the
    // model values do not use).
    for (const auto& [choice, id] :
         {std::pair{ReferenceModelChoice::SingleStage, "single"},
          std::pair{ReferenceModelChoice::StaceyKramers, "stacey-kramers"}}) {
        const SampleModel fromCatalogue =
            ComputeSampleModel(rows, choice, errors, GrowthModelById(id));
        const SampleModel fromPage = ComputeSampleModel(rows, choice, errors);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(fromCatalogue.rows[i].age, fromPage.rows[i].age) << id << i;
            EXPECT_EQ(fromCatalogue.rows[i].mu, fromPage.rows[i].mu) << id << i;
            EXPECT_EQ(fromCatalogue.rows[i].kappa, fromPage.rows[i].kappa) << id << i;
        }
    }
    ASSERT_TRUE(page.isochrons.isochron207 && chosen.isochrons.isochron207);
    EXPECT_EQ(page.isochrons.isochron207->age, chosen.isochrons.isochron207->age);
    EXPECT_EQ(page.isochrons.isochron208->kappa, chosen.isochrons.isochron208->kappa);
}

TEST(SampleModel, EllipsesUseThePercentErrorsOfEachChart) {
    const SampleRecord s = MakeSample("E", "Y", 20.0, 15.0, 40.0);
    const RatioErrors errors{0.1, 0.2, 0.4, 0.5, -0.5};
    const auto extent = [](const std::vector<EllipsePoint>& points, double cx, double cy) {
        double dx = 0, dy = 0;
        for (const EllipsePoint& p : points) {
            dx = std::max(dx, std::fabs(p.x - cx));
            dy = std::max(dy, std::fabs(p.y - cy));
        }
        return std::pair{dx, dy};
    };
    const auto [ux, uy] = extent(UranogenicEllipse(s, errors), 20.0, 15.0);
    EXPECT_NEAR(ux, kEllipseScale95 * 0.02, 1e-4);
    EXPECT_NEAR(uy, kEllipseScale95 * 0.03, 1e-4);
    const auto [tx, ty] = extent(ThorogenicEllipse(s, errors), 20.0, 40.0);
    EXPECT_NEAR(tx, kEllipseScale95 * 0.02, 1e-4);
    EXPECT_NEAR(ty, kEllipseScale95 * 0.16, 1e-3);
    // Negative correlation on the thorogenic chart: the ellipse leans the other way.
    const auto thorogenic = ThorogenicEllipse(s, errors);
    double sxy = 0;
    for (const EllipsePoint& p : thorogenic) {
        sxy += (p.x - 20.0) * (p.y - 40.0);
    }
    EXPECT_LT(sxy, 0);
    EXPECT_TRUE(UranogenicEllipse(MakeSample("E", "Y", 20.0, std::nullopt, 40.0), errors).empty());
    EXPECT_TRUE(ThorogenicEllipse(MakeSample("E", "Y", 20.0, 15.0, std::nullopt), errors).empty());
}

TEST(SampleModelCsv, WritesTheTableWithItsModelColumns) {
    SampleRecord full = OnCurve("K-1, \"core\"", "Y", 1000);
    full.U238Pb204 = 9.74;
    const std::vector<SampleRecord> rows = {full, MakeSample("", "N", std::nullopt, 15.5, 0.1)};
    const std::vector<PbModelValues> values = {{1000.25, 9.74, std::nullopt}, {}};
    const std::string csv = SampleModelCsv(rows, values);
    const std::string header =
        "Sample_No,Show,U238Pb204,Th232U238,Pb206Pb204,Pb207Pb204,Pb208Pb204,Pb207Pb206,"
        "Pb208Pb206,modelAge,modelMu,modelKappa\n";
    const std::string first = "\"K-1, \"\"core\"\"\",Y,9.74,," + CsvNumber(*full.Pb206Pb204) + "," +
                              CsvNumber(*full.Pb207Pb204) + "," + CsvNumber(*full.Pb208Pb204) +
                              ",,,1000.25,9.74,\n";
    EXPECT_EQ(csv, header + first + ",N,,,,15.5,0.1,,,,,\n");
}

// What the grid shows and the charts' tool tips repeat: fixed places, no grouping.
TEST(ModelValueText, FixedPlacesWithTheUsersSeparatorAndNoGrouping) {
    EXPECT_EQ(ModelValueText(ModelValueKind::Age, -1623.7330000000002, '.'), "-1623.733");
    EXPECT_EQ(ModelValueText(ModelValueKind::Age, 12345.6785, ','), "12345,679");
    EXPECT_EQ(ModelValueText(ModelValueKind::Mu, 9.74, '.'), "9.7400");
    EXPECT_EQ(ModelValueText(ModelValueKind::Kappa, 3.78249, ','), "3,7825");
}

// Opened in a spreadsheet program, a sample number must stay text and never run as a formula.
TEST(SampleModelCsv, TextThatStartsLikeAFormulaIsWrittenAsText) {
    const std::pair<std::string, std::string> cases[] = {
        {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
        {"=1+1", "'=1+1"},
        {"+cmd|' /C calc'!A0", "'+cmd|' /C calc'!A0"},
        {"@SUM(1)", "'@SUM(1)"},
        {"-x", "'-x"},
        {"\tK", "'\tK"},
        {"\rK", "\"'\rK\""},
        {"K-1", "K-1"},
    };
    for (const auto& [name, cell] : cases) {
        const std::vector<SampleRecord> rows = {
            MakeSample(name.c_str(), "@", -18.5, std::nullopt, 40.0)};
        const std::string csv = SampleModelCsv(rows, {});
        const std::string line = csv.substr(csv.find('\n') + 1);
        EXPECT_EQ(line, cell + ",'@,,,-18.5,,40,,,,,\n") << name;
    }
}

TEST(SampleModelCsv, NumbersAreTheShortestTextThatReadsBackExactly) {
    const std::pair<double, const char*> cases[] = {
        {18.5, "18.5"},
        {0.1, "0.1"},
        {11.151999999999999, "11.152"},  // the same double as 11.152, shown so in the grid
        {0.1 + 0.2, "0.30000000000000004"},
        {-3, "-3"},
        {0, "0"},
        {1e-5, "1e-05"},
        {2509.671613007642, "2509.671613007642"},
        {1e22, "1e+22"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(CsvNumber(value), text);
    }
    for (double value : {1.0 / 3, 15.628812345, std::numeric_limits<double>::max(),
                         std::numeric_limits<double>::denorm_min()}) {
        const std::string text = CsvNumber(value);
        double back = 0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(back, value) << text;
        EXPECT_EQ(text.find(','), std::string::npos);
    }
}

}  // namespace
}  // namespace vandrel::test

namespace vandrel::test {
namespace {

TEST(SampleIsochronText, StatesAgeMswdCountAndKappaThatExist) {
    YorkFit fit207;
    fit207.n = 7;
    fit207.mswd = 1.2449;
    YorkFit fit208;
    fit208.n = 6;
    fit208.mswd = 0.96;
    SampleIsochrons both;
    both.isochron207 = Isochron207{fit207, 1234.4, 55.5};
    both.isochron208 = Isochron208{fit208, 3.8549};
    EXPECT_EQ(UranogenicIsochronText(both),
              "Isochron age 1234 \u00B1 56 Ma (1\u03C3), MSWD 1.2, n = 7");
    EXPECT_EQ(ThorogenicIsochronText(both),
              "208 isochron: MSWD 1.0, n = 6; Th/U 3.85 since the 207 isochron's age, "
              "1234 \u00B1 56 Ma (1\u03C3, n = 7)");

    // Two samples have no MSWD; a slope of no age leaves age and kappa out.
    SampleIsochrons bare;
    YorkFit two;
    two.n = 2;
    bare.isochron207 = Isochron207{two, std::nullopt, std::nullopt};
    bare.isochron208 = Isochron208{two, std::nullopt};
    EXPECT_EQ(UranogenicIsochronText(bare), "n = 2");
    EXPECT_EQ(ThorogenicIsochronText(bare), "208 isochron: n = 2");
    EXPECT_EQ(UranogenicIsochronText(SampleIsochrons{}), "");
    EXPECT_EQ(ThorogenicIsochronText(SampleIsochrons{}), "");
}

TEST(SampleIsochronText, TheThorogenicTextSaysWhichFitEachFigureBelongsTo) {
    // Six samples on the 207 isochron, five of them with 208Pb/204Pb: the two fits differ in n
    // and MSWD, and the age is the 207 fit's.
    YorkFit fit207;
    fit207.n = 6;
    fit207.mswd = 0.2;
    YorkFit fit208;
    fit208.n = 5;
    fit208.mswd = 46.3;
    SampleIsochrons isochrons;
    isochrons.isochron207 = Isochron207{fit207, 1775.0, 27.0};
    isochrons.isochron208 = Isochron208{fit208, 3.9};
    EXPECT_EQ(ThorogenicIsochronText(isochrons),
              "208 isochron: MSWD 46.3, n = 5; Th/U 3.90 since the 207 isochron's age, "
              "1775 \u00B1 27 Ma (1\u03C3, n = 6)");
    // Without a 207 age there is no Th/U, and nothing of the 207 fit is shown.
    isochrons.isochron207->age.reset();
    isochrons.isochron208->kappa.reset();
    EXPECT_EQ(ThorogenicIsochronText(isochrons), "208 isochron: MSWD 46.3, n = 5");
}

}  // namespace
}  // namespace vandrel::test
