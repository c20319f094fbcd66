// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "files/ini_document.h"
#include "model/growth.h"
#include "model/growth_model.h"
#include "model/reference_model.h"
#include "samples/isochron_settings.h"
#include "samples/model_value_text.h"
#include "samples/sample_isochron_text.h"
#include "samples/sample_model.h"
#include "samples/sample_model_csv.h"
#include "support/sample_rows.h"

namespace vandrel::test {
namespace {

// A sample on the Stacey-Kramers curve at the given age.
SampleRecord OnCurve(const char* number, const char* show, double age) {
    // The ratios are calculated from the model at a known age, so a test can expect that same age
    // to come back from them.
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
    // Without 207Pb/204Pb there is no age, and then mu and kappa are missing too, although this
    // sample has a 208 ratio.
    EXPECT_FALSE(values[1].age || values[1].mu || values[1].kappa);
    EXPECT_NEAR(*values[2].age, 2500, 1e-6);  // not shown, still computed
    // The age needs only the 206 and 207 ratios, so it exists here. Kappa needs the 208 ratio and
    // stays empty.
    EXPECT_NEAR(*values[3].age, 2509.672, 5e-4);
    EXPECT_FALSE(values[3].kappa);
    // The same Pb is younger against the single stage model, which started earlier.
    const auto single =
        ComputeModelValues(rows, ReferenceModelFor(ReferenceModelChoice::SingleStage));
    EXPECT_NE(*single[0].age, *values[0].age);
}

TEST(SampleModel, OnlyShownSamplesWithBothRatiosFeedAnIsochron) {
    // Each row tests one reason to be taken or left out. Y and y count as shown; N, an empty text
    // and 1 do not. Each chart then asks only for its own two ratios, so the row without 208 is in
    // the uranogenic points and the row without 207 in the thorogenic ones.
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
    // The errors are given in per cent of the ratio: 0.1 per cent of 24.0 is 0.024.
    EXPECT_DOUBLE_EQ(uranogenic[2].sigmaX, 0.024);
    EXPECT_DOUBLE_EQ(uranogenic[2].sigmaY, 16.1 * 0.002);
    EXPECT_EQ(uranogenic[2].correlation, 0.9);
    const auto thorogenic = ThorogenicIsochronPoints(rows, errors);
    ASSERT_EQ(thorogenic.size(), 3u);
    // The third point differs from the uranogenic one: x is 23.0, the sample without a 207 ratio,
    // which this chart does not need.
    EXPECT_EQ(thorogenic[2].x, 23.0);
    EXPECT_DOUBLE_EQ(thorogenic[2].sigmaY, 43.0 * 0.003);
    EXPECT_EQ(thorogenic[2].correlation, 0.8);
}

TEST(SampleModel, IsochronsOfTheShownSamples) {
    std::vector<SampleRecord> rows;
    // All samples start from this composition and grow for the same 1234 Ma with different mu.
    // Their ratios therefore lie on one line whose slope gives the age, and the common kappa of
    // 3.7 comes back from the 208 fit.
    const PbComposition initial{15.0, 15.2, 35.0};
    for (double mu : {8.0, 10.0, 13.0, 21.0}) {
        const PbComposition now = GrowClosedSystem(initial, mu, 3.7, 1234, 0);
        rows.push_back(MakeSample("S", "Y", now.r64, now.r74, now.r84));
    }
    // Far from the line and not shown. If it got into the fit, the age would be clearly wrong, yet
    // it still has its row of model values: five rows, with n = 4 in the fit.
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
    // Only the errors are 0 here; the correlations are ordinary ones. The four shown samples that
    // gave a fit above give none with these errors.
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
    // Chosen to lie between the starting 206Pb/204Pb ratios of the two models, so that one can
    // date it and the other cannot.
    rows.push_back(MakeSample("low", "Y", 10.8, 12.9, 30.0));
    rows.push_back(MakeSample("no 208", "Y", 16.0, 15.3, std::nullopt));
    const RatioErrors errors{};
    // The same reference choice is used with and without a growth model, so differences between
    // the two results come from the growth model alone.
    const SampleModel page = ComputeSampleModel(rows, ReferenceModelChoice::StaceyKramers, errors);
    const SampleModel chosen =
        ComputeSampleModel(rows, ReferenceModelChoice::StaceyKramers, errors, cr);
    // The id is the growth model's when one was given and the page's own choice otherwise. An
    // empty growthModelId marks the second case.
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
        // Mu is compared with the model's value at the sample's own age, since in this model it is
        // not one constant.
        EXPECT_NEAR(*chosen.rows[i].mu, MuAt(cr.Last(), ages[i]), 1e-8);
        // The page's age has to be off by more than 1 Ma. Otherwise the test would also pass if
        // the growth model were ignored.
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
            // An exact comparison of optionals, with no tolerance. Two empty values are equal as
            // well, which the sample below the Stacey-Kramers start needs.
            EXPECT_EQ(fromCatalogue.rows[i].age, fromPage.rows[i].age) << id << i;
            EXPECT_EQ(fromCatalogue.rows[i].mu, fromPage.rows[i].mu) << id << i;
            EXPECT_EQ(fromCatalogue.rows[i].kappa, fromPage.rows[i].kappa) << id << i;
        }
    }
    ASSERT_TRUE(page.isochrons.isochron207 && chosen.isochrons.isochron207);
    // Exact equality is right here, because the isochrons are fitted to the samples' ratios and
    // must not depend on the growth model at all.
    EXPECT_EQ(page.isochrons.isochron207->age, chosen.isochrons.isochron207->age);
    EXPECT_EQ(page.isochrons.isochron208->kappa, chosen.isochrons.isochron208->kappa);
}

TEST(SampleModel, EllipsesUseThePercentErrorsOfEachChart) {
    const SampleRecord s = MakeSample("E", "Y", 20.0, 15.0, 40.0);
    const RatioErrors errors{0.1, 0.2, 0.4, 0.5, -0.5};
    // Returns the largest distance from the centre along each axis, half the width and half the
    // height of the box around the ellipse.
    const auto extent = [](const std::vector<EllipsePoint>& points, double cx, double cy) {
        double dx = 0, dy = 0;
        for (const EllipsePoint& p : points) {
            dx = std::max(dx, std::fabs(p.x - cx));
            dy = std::max(dy, std::fabs(p.y - cy));
        }
        return std::pair{dx, dy};
    };
    const auto [ux, uy] = extent(UranogenicEllipse(s, errors), 20.0, 15.0);
    // These half-widths do not depend on the correlation: they are the scale times sigma, with 0.1
    // per cent of 20 giving 0.02 and 0.2 per cent of 15 giving 0.03. A tolerance is needed because
    // the outline is a set of points, and its extreme may fall between two of them.
    EXPECT_NEAR(ux, kEllipseScale95 * 0.02, 1e-4);
    EXPECT_NEAR(uy, kEllipseScale95 * 0.03, 1e-4);
    const auto [tx, ty] = extent(ThorogenicEllipse(s, errors), 20.0, 40.0);
    EXPECT_NEAR(tx, kEllipseScale95 * 0.02, 1e-4);
    EXPECT_NEAR(ty, kEllipseScale95 * 0.16, 1e-3);
    // Negative correlation on the thorogenic chart: the ellipse leans the other way.
    const auto thorogenic = ThorogenicEllipse(s, errors);
    // The sum of the products of the x and y distances has the sign of the correlation, so a
    // negative sum shows an ellipse that falls from left to right.
    double sxy = 0;
    for (const EllipsePoint& p : thorogenic) {
        sxy += (p.x - 20.0) * (p.y - 40.0);
    }
    EXPECT_LT(sxy, 0);
    // A missing ratio gives an outline without points and no error.
    EXPECT_TRUE(UranogenicEllipse(MakeSample("E", "Y", 20.0, std::nullopt, 40.0), errors).empty());
    EXPECT_TRUE(ThorogenicEllipse(MakeSample("E", "Y", 20.0, 15.0, std::nullopt), errors).empty());
}

TEST(SampleModelCsv, WritesTheTableWithItsModelColumns) {
    // The comma and the quotes in the name force the CSV to quote the cell and to double the
    // quotes inside it.
    SampleRecord full = OnCurve("K-1, \"core\"", "Y", 1000);
    full.U238Pb204 = 9.74;
    const std::vector<SampleRecord> rows = {full, MakeSample("", "N", std::nullopt, 15.5, 0.1)};
    // The first row has no kappa and the second no model value at all. Both must still write their
    // commas, so that each line has twelve cells.
    const std::vector<PbModelValues> values = {{1000.25, 9.74, std::nullopt}, {}};
    const std::string csv = SampleModelCsv(rows, values);
    const std::string header =
        "Sample_No,Show,U238Pb204,Th232U238,Pb206Pb204,Pb207Pb204,Pb208Pb204,Pb207Pb206,"
        "Pb208Pb206,modelAge,modelMu,modelKappa\n";
    // The ratios from the curve are calculated, so their expected text is made with CsvNumber,
    // whose own output is checked in a later test.
    const std::string first = "\"K-1, \"\"core\"\"\",Y,9.74,," + CsvNumber(*full.Pb206Pb204) + "," +
                              CsvNumber(*full.Pb207Pb204) + "," + CsvNumber(*full.Pb208Pb204) +
                              ",,,1000.25,9.74,\n";
    EXPECT_EQ(csv, header + first + ",N,,,,15.5,0.1,,,,,\n");
}

// What the grid shows and the charts' tool tips repeat: fixed places, no grouping.
TEST(ModelValueText, FixedPlacesWithTheUsersSeparatorAndNoGrouping) {
    EXPECT_EQ(ModelValueText(ModelValueKind::Age, -1623.7330000000002, '.'), "-1623.733");
    EXPECT_EQ(ModelValueText(ModelValueKind::Age, 12345.6785, ','), "12345,679");
    // Mu and kappa have four places where the age has three, and trailing zeros are kept.
    EXPECT_EQ(ModelValueText(ModelValueKind::Mu, 9.74, '.'), "9.7400");
    EXPECT_EQ(ModelValueText(ModelValueKind::Kappa, 3.78249, ','), "3,7825");
}

// Opened in a spreadsheet program, a sample number must stay text and never run as a formula.
TEST(SampleModelCsv, TextThatStartsLikeAFormulaIsWrittenAsText) {
    // The apostrophe is added first and the cell quoted afterwards. In CSV a carriage return needs
    // quotes and a tab does not, unlike in the tab-separated copy.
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
        // Everything after the header's line end is the one sample row. Its -18.5 must stay a
        // number while the "@" in Show gets an apostrophe, so the rule looks at the field and not
        // just at the first character.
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
    // The largest and the smallest positive double are among these, where too few digits or a
    // wrong exponent would show first.
    for (double value : {1.0 / 3, 15.628812345, std::numeric_limits<double>::max(),
                         std::numeric_limits<double>::denorm_min()}) {
        const std::string text = CsvNumber(value);
        double back = 0;
        // from_chars does not follow the locale, so the check also fails if the text used any
        // decimal sign but the point.
        std::from_chars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(back, value) << text;
        EXPECT_EQ(text.find(','), std::string::npos);
    }
}

}  // namespace
}  // namespace vandrel::test

namespace vandrel::test {
namespace {

// The texts follow the isochron report's format: the age with 1 sigma and 95 % (or the 95 %
// alone), MSWD, p and n; for p < 0.05 a second line with the sqrt(MSWD)-scaled errors and the
// model-3 age; errors to two significant digits.
Isochron207Report Report207(double mswd, double p) {
    Isochron207Report r;
    r.fit.n = 10;
    r.fit.mswd = mswd;
    r.df = 8;
    r.pValue = p;
    r.age = 1805.4;
    r.ageSigma = 10.2;
    // The 95 % interval is 1.96 sigma, 19.99 here, which the texts show as 20.
    r.ageCi95 = 1.96 * 10.2;
    r.ageSigmaWithDecay = 10.6;
    // The scaled errors exist only for a poor fit. With an MSWD of 3.1 they are 10.2 times 1.76,
    // about 18, and 2.306 times that, about 41: the two figures in the second line of the
    // overdispersed text.
    if (p < 0.05) {
        r.ageSigmaScaled = 10.2 * std::sqrt(mswd);
        r.ageCi95Scaled = 2.306004 * *r.ageSigmaScaled;  // Student's t(8), 97.5 %
    }
    // Filled in for a good fit too, so the mere presence of model 3 must not bring out the second
    // line.
    Model3Figures m3;
    m3.fit.w = 0.4137;
    m3.fit.wSigma = 0.0696;
    m3.age = 1812.3;
    m3.ageSigma = 25.4;
    m3.ageCi95 = 1.96 * 25.4;
    m3.ageSigmaWithDecay = 25.6;
    r.model3 = m3;
    return r;
}

TEST(SampleIsochronText, UranogenicTextFollowsTheSettings) {
    using enum IsochronErrorModel;
    using enum IsochronErrorLevel;
    struct Case {
        const char* what;
        Isochron207Report report;
        IsochronSettings settings;
        const char* text;
    };
    // With decay errors, 10.6 and 1.96 times 10.6 are shown as 11 and 21. For model 3 they are
    // 25.6 and 50.2, so only the first figure differs from the text without them. A p of 0.0004 is
    // shown as below 0.001.
    const Case cases[] = {
        {"model 1, 1 sigma and 95 %",
         Report207(1.2449, 0.2712),
         {Model1, OneSigma, false},
         "Isochron age 1805 \u00B1 10 | 20 Ma (1\u03C3 | 95 %), MSWD 1.24, p = 0.27, n = 10"},
        {"the 95 % interval alone",
         Report207(1.2449, 0.2712),
         {Model1, Ci95, false},
         "Isochron age 1805 \u00B1 20 Ma (95 %), MSWD 1.24, p = 0.27, n = 10"},
        {"with the decay constants' errors",
         Report207(1.2449, 0.2712),
         {Model1, OneSigma, true},
         "Isochron age 1805 \u00B1 11 | 21 Ma (1\u03C3 | 95 %, with \u03BB errors), MSWD 1.24, "
         "p = 0.27, n = 10"},
        {"overdispersed: a second line",
         Report207(3.1, 0.003),
         {Model1, OneSigma, false},
         "Isochron age 1805 \u00B1 10 | 20 Ma (1\u03C3 | 95 %), MSWD 3.10, p = 0.003, n = 10\n"
         "Overdispersed: \u00B1 18 | 41 Ma (\u03C3\u221AMSWD | t 95 %); model 3: "
         "1812 \u00B1 25 | 50 Ma, w = 0.414 \u00B1 0.070"},
        {"overdispersed, 95 %",
         Report207(3.1, 0.0004),
         {Model1, Ci95, false},
         "Isochron age 1805 \u00B1 20 Ma (95 %), MSWD 3.10, p < 0.001, n = 10\n"
         "Overdispersed: \u00B1 41 Ma (t 95 %); model 3: 1812 \u00B1 50 Ma, "
         "w = 0.414 \u00B1 0.070"},
        {"model 3 leads",
         Report207(3.1, 0.003),
         {Model3, OneSigma, false},
         "Isochron age 1812 \u00B1 25 | 50 Ma (1\u03C3 | 95 %, model 3), w = 0.414 \u00B1 0.070, "
         "MSWD 3.10, p = 0.003, n = 10"},
        {"model 3 with decay errors",
         Report207(3.1, 0.003),
         {Model3, OneSigma, true},
         "Isochron age 1812 \u00B1 26 | 50 Ma (1\u03C3 | 95 %, with \u03BB errors, model 3), "
         "w = 0.414 \u00B1 0.070, MSWD 3.10, p = 0.003, n = 10"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UranogenicIsochronText(c.report, c.settings), c.text) << c.what;
    }

    // Model 3 without its fit (two samples) falls back to York's; two samples have no MSWD or
    // p; a slope of no age leaves the age out.
    Isochron207Report bare;
    bare.fit.n = 2;
    EXPECT_EQ(UranogenicIsochronText(bare, {Model3, OneSigma, false}), "n = 2");
    // No report at all gives an empty text and not a line without figures.
    EXPECT_EQ(UranogenicIsochronText(std::nullopt, {}), "");
}

TEST(SampleIsochronText, TheThorogenicTextGivesThe208FitsOwnFiguresAndTheThUWithItsError) {
    // Seven samples on the 207 isochron, six of them with 208Pb/204Pb: the fits differ in n,
    // MSWD and p, and the age is the 207 fit's.
    Isochron207Report r207 = Report207(1.2449, 0.2712);
    // Set apart from the 208 fit's n of 6, so that a text taking its figures from the wrong report
    // cannot match.
    r207.fit.n = 7;
    r207.age = 1234.4;
    Isochron208Report r208;
    r208.fit.n = 6;
    r208.fit.mswd = 0.96;
    r208.df = 4;
    r208.pValue = 0.4321;
    r208.kappa = 3.8549;
    r208.kappaSigma = 0.0123;
    // Default settings show both levels. The sigma of 0.0123 becomes 0.012, its 95 % interval
    // 0.024, and the Th/U is rounded to the same three places.
    EXPECT_EQ(ThorogenicIsochronText(r208, r207, {}),
              "208 isochron: MSWD 0.96, p = 0.43, n = 6; Th/U since the isochron age "
              "3.855 \u00B1 0.012 | 0.024 (1\u03C3 | 95 %), at 1234 Ma of the 207 isochron, n = 7");
    EXPECT_EQ(ThorogenicIsochronText(r208, r207,
                                     {IsochronErrorModel::Model1, IsochronErrorLevel::Ci95, false}),
              "208 isochron: MSWD 0.96, p = 0.43, n = 6; Th/U since the isochron age "
              "3.855 \u00B1 0.024 (95 %), at 1234 Ma of the 207 isochron, n = 7");
    // Without a 207 age there is no Th/U, and nothing of the 207 fit is shown.
    r208.kappa.reset();
    r208.kappaSigma.reset();
    r207.age.reset();
    EXPECT_EQ(ThorogenicIsochronText(r208, r207, {}), "208 isochron: MSWD 0.96, p = 0.43, n = 6");
    // Without a 208 fit the text is empty, even though a 207 report is there.
    EXPECT_EQ(ThorogenicIsochronText(std::nullopt, r207, {}), "");
}

TEST(SampleIsochronText, TheFiguresListEveryFigureOfBothReportsWithMoreDigits) {
    Isochron207Report r207 = Report207(3.1, 0.003);
    r207.fit.slope = 0.1105612345;
    r207.growthIntersections = {12.5, 1790.25};
    Isochron208Report r208;
    r208.fit.n = 6;
    r208.kappa = 3.8549123;
    const std::vector<IsochronFigure> figures = IsochronFigures(r207, r208);
    // Looks a figure up by its name, so the test does not depend on the order of the list. The
    // text in brackets tells a missing figure from one that is present but empty.
    const auto value = [&](const std::string& name) {
        for (const auto& [n, v] : figures) {
            if (n == name) {
                return v;
            }
        }
        return std::string("(missing)");
    };
    // Eight significant digits, where the chart's text rounds its figures to fit their errors.
    EXPECT_EQ(value("207 isochron, slope"), "0.11056123");
    EXPECT_EQ(value("207 isochron, degrees of freedom"), "8");
    EXPECT_EQ(value("207 isochron, p (probability of fit)"), "0.003");
    EXPECT_EQ(value("207 isochron, age (Ma)"), "1805.4");
    EXPECT_EQ(value("207 isochron, model 3, w (207Pb/204Pb)"), "0.4137");
    EXPECT_EQ(value("207 isochron, meets the growth curve at (Ma)"), "12.5, 1790.25");
    EXPECT_EQ(value("208 isochron, Th/U since the isochron age"), "3.8549123");
    // A figure the report lacks is left out, not shown empty.
    EXPECT_EQ(value("208 isochron, Th/U 1\u03C3"), "(missing)");
    EXPECT_EQ(IsochronFiguresText({{"a", "1"}, {"b", "2"}}), "a\t1\nb\t2\n");
    EXPECT_TRUE(IsochronFigures(std::nullopt, std::nullopt).empty());
}

// IsoplotR's example: 206/204, its 1 sigma, 207/204, its 1 sigma, their correlation.
std::vector<YorkPoint> IsoplotRPbPbPoints() {
    std::ifstream in(std::string(VANDREL_MODEL_TEST_DATA) + "/isoplotr-PbPb1.csv");
    std::string line;
    // Skips the header line, which holds no numbers.
    std::getline(in, line);
    std::vector<YorkPoint> points;
    while (std::getline(in, line)) {
        std::stringstream fields(line);
        std::array<double, 5> v{};
        char comma = 0;
        // Each separator is read into a char and dropped, which works as long as no field of the
        // line is empty.
        fields >> v[0] >> comma >> v[1] >> comma >> v[2] >> comma >> v[3] >> comma >> v[4];
        // The file has each value followed by its error, while YorkPoint takes both values first
        // and then both errors; hence the order 0, 2, 1, 3.
        points.push_back({v[0], v[2], v[1], v[3], v[4]});
    }
    return points;
}

// The whole way from the rows: IsoplotR's Pb-Pb example, overdispersed (MSWD 261), gives its
// model-1 and model-3 ages on the chart text.
TEST(SampleIsochronText, IsoplotRsOverdispersedExampleFromTheRows) {
    std::vector<SampleRecord> rows;
    for (const YorkPoint& p : IsoplotRPbPbPoints()) {
        // The 208 ratio is the same for all rows and has no part in the 207 isochron, the only one
        // looked at here.
        SampleRecord row = MakeSample("s", "Y", p.x, p.y, 38.0);
        // With all three own errors set, the page's default errors passed below do not enter the
        // 207 fit.
        row.Pb206Pb204_1s = p.sigmaX;
        row.Pb207Pb204_1s = p.sigmaY;
        row.Rho_7_6 = p.correlation;
        rows.push_back(row);
    }
    const SampleIsochronReports reports = ReportSampleIsochrons(
        rows, RatioErrors{}, ReferenceModelFor(ReferenceModelChoice::StaceyKramers));
    const std::string text = UranogenicIsochronText(reports.report207, {});
    // rfind with position 0 can match only at the start, so this checks the beginning of the text.
    // The sigma of 0.088 has two significant digits and sets three places, which the age and the
    // 95 % interval share.
    EXPECT_EQ(text.rfind("Isochron age 4567.396 \u00B1 0.088 | 0.173 Ma (1\u03C3 | 95 %)", 0), 0u)
        << text;
    EXPECT_NE(text.find("MSWD 261.47, p < 0.001"), std::string::npos) << text;
    EXPECT_NE(text.find("\nOverdispersed: "), std::string::npos) << text;
    EXPECT_NE(text.find("model 3: 4569.95 \u00B1 0.99 | 1.94 Ma, w = 0.414 \u00B1 0.070"),
              std::string::npos)
        << text;
}

}  // namespace
}  // namespace vandrel::test

namespace vandrel::test {
namespace {

TEST(IsochronSettingsFile, KeptInItsOwnSectionAndReadBackAKeyNotUnderstoodKeepsItsDefault) {
    // A section that belongs to something else, to show that writing the settings leaves it as it
    // was.
    IniDocument ini = IniDocument::Parse("[Window]\nMaximized=1\n");
    // All three values differ from the defaults, so a reader that ignored the file could not pass
    // the comparison below.
    const IsochronSettings chosen{IsochronErrorModel::Model3, IsochronErrorLevel::Ci95, true};
    WriteIsochronSettings(ini, chosen);
    EXPECT_EQ(ini.Serialize(),
              "[Window]\nMaximized=1\n\n[Isochron]\nErrorModel=3\nErrors=95\n"
              "DecayConstantErrors=1\n\n");
    EXPECT_EQ(ReadIsochronSettings(IniDocument::Parse(ini.Serialize())), chosen);
    // A file without the section gives the default settings and no error.
    EXPECT_EQ(ReadIsochronSettings(IniDocument::Parse("")), IsochronSettings{});
    const IsochronSettings odd = ReadIsochronSettings(
        IniDocument::Parse("[Isochron]\nErrorModel=2\nErrors=95\nDecayConstantErrors=yes\n"));
    // Each key is judged on its own. The model 2 and the "yes" are not understood and fall back to
    // model 1 and false, while the valid 95 between them is still taken.
    EXPECT_EQ(odd, (IsochronSettings{IsochronErrorModel::Model1, IsochronErrorLevel::Ci95, false}));
}

}  // namespace
}  // namespace vandrel::test
