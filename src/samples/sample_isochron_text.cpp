// SPDX-License-Identifier: GPL-3.0-or-later
#include "sample_isochron_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "model/translatable.h"
#include "model/user_error.h"

namespace vandrel {
namespace {

// Turns the reports of the two isochrons into text: a short statement for a chart, and a list of
// names and values for a page or the clipboard. For the statement, the settings pick the leading
// model and the error level, an age or Th/U is joined with its errors, and the errors set how many
// decimals are written. The list passes by the settings and writes what the reports hold. Words go
// through the caller's translator, numbers and symbols do not. The factor below widens a 1 sigma
// to the 95 % interval of a normal distribution.
constexpr double kNormal95Factor = 1.96;

// A phrase in the user's language, or in English without a translator.
class Say {
  public:
    explicit Say(const IsochronPhrases& phrases) : m_phrases(phrases) {}
    std::string operator()(const char* english) const {
        // An empty std::function would throw when called, so it is tested first and the English
        // phrase stands in.
        return m_phrases ? m_phrases(english) : std::string(english);
    }
    std::string operator()(const char* english, const std::vector<std::string>& arguments) const {
        // The phrase is looked up with its %1 and %2 still in place, so the translator sees a
        // fixed key whatever the figures are.
        return FillTemplate((*this)(english), arguments);
    }

  private:
    // Held by reference, so the phrases must outlive this object; here each Say is a local of a
    // function that has the phrases as its parameter.
    const IsochronPhrases& m_phrases;
};

std::string Fixed(double value, int decimals) {
    char buffer[64];
    // to_chars takes no notice of the locale, which keeps "." as the decimal point in every
    // language.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    // Rounding a small negative value to nothing leaves "-0", which reads as a different number.
    if (text.find_first_not_of("-0.") == std::string::npos && text.front() == '-') {
        // -0.04 to one decimal comes out as "-0.0", holds nothing but "-", "0" and ".", and so
        // becomes "0.0"; -0.06 gives "-0.1" and keeps its sign.
        text.erase(0, 1);
    }
    return text;
}

// The places that show an error to two significant digits, as IsoplotR rounds its figures;
// never fewer than none, never more than eight.
int DecimalsFor(double error) {
    // Written as a negation so that NaN is caught along with zero and negative errors; the
    // logarithm of any of these, or of infinity, could not be turned into an int below.
    if (!(error > 0) || !std::isfinite(error)) {
        return 0;
    }
    // An error of 19 has the floor 1 and gets 1 - 1 = 0 decimals; 0.41 has the floor -1 and gets
    // 2; 250 would get -1 and is raised to 0.
    return std::clamp(1 - static_cast<int>(std::floor(std::log10(error))), 0, 8);
}

// The limits are tested on p before rounding: 0.27 gives "p = 0.27", 0.0042 gives "p = 0.004", and
// 0.0004 is stated as a bound because three decimals would show it as zero.
std::string PText(double p) {
    if (p >= 0.01) {
        return "p = " + Fixed(p, 2);
    }
    if (p >= 0.001) {
        return "p = " + Fixed(p, 3);
    }
    return "p < 0.001";
}

// "MSWD 1.24, p = 0.27, n = 10", each part where it exists.
std::string FitStatistics(const YorkFit& fit, const std::optional<double>& pValue) {
    // Each optional part brings its own trailing comma and n closes the text in every case, so no
    // separator is left hanging when MSWD or p is absent.
    std::string text;
    if (fit.mswd) {
        text += "MSWD " + Fixed(*fit.mswd, 2) + ", ";
    }
    if (pValue) {
        text += PText(*pValue) + ", ";
    }
    return text + "n = " + std::to_string(fit.n);
}

// A value with its error as the settings state it: "1805 ± 10 | 19" with the 1 sigma first, or
// "1805 ± 19" with the 95 % interval alone; the label says which ("1σ | 95 %" or "95 %").
struct Stated {
    std::string value;
    std::string label;
};
// The value is written to the same decimals as its errors, so the digits line up. With 1805, a
// sigma of 9.6 and an interval of 18.8, both errors give "1805.0 ± 9.6 | 18.8", while the interval
// alone gives "1805 ± 19", because 18.8 needs no decimals for two digits.
Stated StateWithError(double value, double sigma, double ci95, IsochronErrorLevel level) {
    if (level == IsochronErrorLevel::Ci95) {
        const int decimals = DecimalsFor(ci95);
        return {Fixed(value, decimals) + " \u00B1 " + Fixed(ci95, decimals), "95 %"};
    }
    // The smaller error decides for both, otherwise it could lose its second digit.
    const int decimals = DecimalsFor(std::min(sigma, ci95));
    return {Fixed(value, decimals) + " \u00B1 " + Fixed(sigma, decimals) + " | " +
                Fixed(ci95, decimals),
            "1\u03C3 | 95 %"};
}

// The errors alone, for the overdispersed line: "± 31 | 66" or "± 66".
std::string ErrorsOnly(double sigma, double ci95, IsochronErrorLevel level) {
    if (level == IsochronErrorLevel::Ci95) {
        return "\u00B1 " + Fixed(ci95, DecimalsFor(ci95));
    }
    // The same rule as in StateWithError, so that the errors of the second line are rounded like
    // those of the first.
    const int decimals = DecimalsFor(std::min(sigma, ci95));
    return "\u00B1 " + Fixed(sigma, decimals) + " | " + Fixed(ci95, decimals);
}

// The share of the decay constants in an age's variance, as the report gives it.
double DecayVariance(const std::optional<double>& sigma,
                     const std::optional<double>& sigmaWithDecay) {
    // Without both errors the share is unknown and counts as nothing, which leaves the caller's
    // sigma as it was.
    if (!sigma || !sigmaWithDecay) {
        return 0.0;
    }
    // Errors of 10 without and 12.5 with the decay constants leave 156.25 - 100 = 56.25. The floor
    // at zero keeps a difference that comes out negative from shrinking the error it is added to.
    return std::max(0.0, *sigmaWithDecay * *sigmaWithDecay - *sigma * *sigma);
}

// The error of w sets the decimals where there is one: 0.412 with 0.073 gives "w = 0.412 ± 0.073".
// Without it w sets its own, so 0.412 alone gives "w = 0.41" and a w of zero gives "w = 0".
std::string WText(const Model3Figures& m3) {
    if (!m3.fit.wSigma) {
        return "w = " + Fixed(m3.fit.w, DecimalsFor(m3.fit.w));
    }
    const int decimals = DecimalsFor(*m3.fit.wSigma);
    return "w = " + Fixed(m3.fit.w, decimals) + " \u00B1 " + Fixed(*m3.fit.wSigma, decimals);
}

// Starts with a comma because it is appended to an error label within the same parentheses, as in
// "1σ | 95 %, with λ errors"; it is empty when the setting is off.
std::string DecayNote(const IsochronSettings& settings, const Say& say) {
    return settings.decayConstantErrors
               ? ", " + say(VANDREL_TRANSLATABLE("vandrel::Isochron", "with \u03BB errors"))
               : std::string();
}

// The model-3 age as stated: "1812 ± 25 | 49 Ma (1σ | 95 %, model 3)" without the label's
// parentheses when inLine.
std::optional<Stated> Model3Age(const Model3Figures& m3, const IsochronSettings& settings) {
    // An age without its error is not stated. The callers take the empty result as a sign to fall
    // back on model 1 or to leave the model-3 part out.
    if (!m3.age || !m3.ageSigma) {
        return std::nullopt;
    }
    const double sigma =
        settings.decayConstantErrors && m3.ageSigmaWithDecay ? *m3.ageSigmaWithDecay : *m3.ageSigma;
    // The interval is built from the sigma just chosen and not taken from the report, so it widens
    // with the decay constants too: a sigma of 25 gives 1.96 * 25 = 49.
    return StateWithError(*m3.age, sigma, kNormal95Factor * sigma, settings.level);
}

std::string Model1Line(const Isochron207Report& r, const IsochronSettings& settings,
                       const Say& say) {
    std::string text;
    // Where the slope gives no age the line shrinks to the fit statistics, which exist for every
    // fit.
    if (r.age && r.ageSigma) {
        const double sigma = settings.decayConstantErrors && r.ageSigmaWithDecay
                                 ? *r.ageSigmaWithDecay
                                 : *r.ageSigma;
        const Stated age = StateWithError(*r.age, sigma, kNormal95Factor * sigma, settings.level);
        text = say(VANDREL_TRANSLATABLE("vandrel::Isochron", "Isochron age %1 Ma (%2)"),
                   {age.value, age.label + DecayNote(settings, say)}) +
               ", ";
    }
    return text + FitStatistics(r.fit, r.pValue);
}

// For p < 0.05: "Overdispersed: ± 31 | 66 Ma (σ√MSWD | t 95 %); model 3: 1812 ± 25 | 49 Ma,
// w = 0.41 ± 0.07".
std::string OverdispersedLine(const Isochron207Report& r, const IsochronSettings& settings,
                              const Say& say) {
    std::string text;
    // The scaled sigma is a divisor below, so zero is ruled out here along with missing figures.
    if (r.ageSigma && r.ageSigmaScaled && r.ageCi95Scaled && *r.ageSigmaScaled > 0) {
        // Student's t factor of the scaled interval; the decay constants' share is added to the
        // scaled sigma in quadrature and the interval follows it.
        const double t95 = *r.ageCi95Scaled / *r.ageSigmaScaled;
        double sigma = *r.ageSigmaScaled;
        if (settings.decayConstantErrors) {
            // With a scaled sigma of 31, a scaled interval of 66 and a decay share of 56.25, t95
            // is 2.129, sigma becomes the root of 961 + 56.25 = 31.9 and the interval 67.9, shown
            // as "± 32 | 68".
            sigma = std::sqrt(sigma * sigma + DecayVariance(r.ageSigma, r.ageSigmaWithDecay));
        }
        const std::string label =
            settings.level == IsochronErrorLevel::Ci95 ? "t 95 %" : "\u03C3\u221AMSWD | t 95 %";
        text =
            say(VANDREL_TRANSLATABLE("vandrel::Isochron", "Overdispersed: %1 Ma (%2)"),
                {ErrorsOnly(sigma, t95 * sigma, settings.level), label + DecayNote(settings, say)});
    }
    if (r.model3) {
        if (const auto age3 = Model3Age(*r.model3, settings)) {
            // The model-3 part can stand alone, so the "; " is added only after a scaled part. Its
            // error label is not printed, only its value and w.
            text +=
                (text.empty() ? "" : "; ") +
                say(VANDREL_TRANSLATABLE("vandrel::Isochron", "model 3: %1 Ma"), {age3->value}) +
                ", " + WText(*r.model3);
        }
    }
    return text;
}

}  // namespace

std::string UranogenicIsochronText(const std::optional<Isochron207Report>& report,
                                   const IsochronSettings& settings,
                                   const IsochronPhrases& phrases) {
    if (!report) {
        return {};
    }
    const Say say(phrases);
    const Isochron207Report& r = *report;
    // Model 3 leads only if the report has it with an age and an error; otherwise control falls
    // through to the model-1 text below.
    if (settings.model == IsochronErrorModel::Model3 && r.model3) {
        if (const auto age3 = Model3Age(*r.model3, settings)) {
            return say(VANDREL_TRANSLATABLE("vandrel::Isochron",
                                            "Isochron age %1 Ma (%2, model 3)"),
                       {age3->value, age3->label + DecayNote(settings, say)}) +
                   ", " + WText(*r.model3) + ", " + FitStatistics(r.fit, r.pValue);
        }
    }
    std::string text = Model1Line(r, settings, say);
    // The test uses p itself and not its rounded text: with a limit of 0.05, a p of 0.048 prints
    // as "0.05" and still gets the second line.
    if (r.pValue && *r.pValue < kOverdispersedBelowP) {
        const std::string second = OverdispersedLine(r, settings, say);
        // The second line may have nothing to say, and then no empty line may follow the first.
        if (!second.empty()) {
            text += "\n" + second;
        }
    }
    return text;
}

std::string ThorogenicIsochronText(const std::optional<Isochron208Report>& report208,
                                   const std::optional<Isochron207Report>& report207,
                                   const IsochronSettings& settings,
                                   const IsochronPhrases& phrases) {
    if (!report208) {
        return {};
    }
    const Say say(phrases);
    // The two fits may rest on different samples (a sample without 208Pb/204Pb is on the 207
    // isochron only), so every figure says whose it is: the 208 fit's MSWD, p and n first, then
    // the Th/U it gives at the 207 fit's age, with that age and the 207 fit's n.
    const Isochron208Report& r = *report208;
    std::string text = say(VANDREL_TRANSLATABLE("vandrel::Isochron", "208 isochron: %1"),
                           {FitStatistics(r.fit, r.pValue)});
    // The Th/U holds for the age of the 207 isochron, so without that age it is left out and the
    // 208 statistics stand alone.
    if (r.kappa && r.kappaSigma && report207 && report207->age) {
        // Of the settings only the error level counts here; neither the chosen model nor the
        // decay-constant switch changes this text. A Th/U of 3.85 with a sigma of 0.021 reads
        // "3.850 ± 0.021 | 0.041".
        const Stated kappa = StateWithError(*r.kappa, *r.kappaSigma,
                                            kNormal95Factor * *r.kappaSigma, settings.level);
        text += "; " + say(VANDREL_TRANSLATABLE("vandrel::Isochron",
                                                "Th/U since the isochron age %1 (%2), at %3 Ma of "
                                                "the 207 isochron, n = %4"),
                           {kappa.value, kappa.label, Fixed(*report207->age, 0),
                            std::to_string(report207->fit.n)});
    }
    return text;
}

namespace {

// Up to eight significant digits without trailing zeros: 1234.56789 gives "1234.5679". Infinity
// and NaN give an empty text, which the callers take as no figure.
std::string Figure(double value) {
    if (!std::isfinite(value)) {
        return {};
    }
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 8);
    return std::string(buffer, result.ptr);
}

void Add(std::vector<IsochronFigure>& out, const std::string& name, double value) {
    std::string text = Figure(value);
    if (!text.empty()) {
        out.emplace_back(name, std::move(text));
    }
}

// Unwraps the value and hands it to the overload for a plain double, so a missing and a non-finite
// figure are both left out of the list.
void Add(std::vector<IsochronFigure>& out, const std::string& name,
         const std::optional<double>& value) {
    if (value) {
        Add(out, name, *value);
    }
}

// The rows common to both isochrons. The prefix tells apart names that occur more than once in the
// list, such as "slope", and the two counts go in as whole numbers.
void AddFit(std::vector<IsochronFigure>& out, const std::string& prefix, const YorkFit& fit, int df,
            const std::optional<double>& pValue, const Say& say) {
    out.emplace_back(prefix + "n", std::to_string(fit.n));
    out.emplace_back(prefix + say(VANDREL_TRANSLATABLE("vandrel::Isochron", "degrees of freedom")),
                     std::to_string(df));
    Add(out, prefix + say(VANDREL_TRANSLATABLE("vandrel::Isochron", "slope")), fit.slope);
    Add(out, prefix + say(VANDREL_TRANSLATABLE("vandrel::Isochron", "slope 1\u03C3")),
        fit.slopeSigma);
    Add(out, prefix + say(VANDREL_TRANSLATABLE("vandrel::Isochron", "intercept")), fit.intercept);
    Add(out, prefix + say(VANDREL_TRANSLATABLE("vandrel::Isochron", "intercept 1\u03C3")),
        fit.interceptSigma);
    Add(out, prefix + "MSWD", fit.mswd);
    Add(out, prefix + say(VANDREL_TRANSLATABLE("vandrel::Isochron", "p (probability of fit)")),
        pValue);
}

}  // namespace

std::vector<IsochronFigure> IsochronFigures(const std::optional<Isochron207Report>& report207,
                                            const std::optional<Isochron208Report>& report208,
                                            const IsochronPhrases& phrases) {
    const Say say(phrases);
    std::vector<IsochronFigure> out;
    if (report207) {
        const Isochron207Report& r = *report207;
        const std::string p = say(VANDREL_TRANSLATABLE("vandrel::Isochron", "207 isochron")) + ", ";
        AddFit(out, p, r.fit, r.df, r.pValue, say);
        Add(out, p + say(VANDREL_TRANSLATABLE("vandrel::Isochron", "age (Ma)")), r.age);
        Add(out, p + say(VANDREL_TRANSLATABLE("vandrel::Isochron", "age 1\u03C3 (Ma)")),
            r.ageSigma);
        // This is the report's own interval, whereas Model1Line works one out from the sigma it
        // shows.
        Add(out, p + say(VANDREL_TRANSLATABLE("vandrel::Isochron", "age 95 % (Ma)")), r.ageCi95);
        Add(out,
            p + say(VANDREL_TRANSLATABLE("vandrel::Isochron",
                                         "age 1\u03C3 with decay-constant errors (Ma)")),
            r.ageSigmaWithDecay);
        Add(out,
            p + say(VANDREL_TRANSLATABLE("vandrel::Isochron",
                                         "age 1\u03C3 \u00D7 \u221AMSWD (Ma)")),
            r.ageSigmaScaled);
        Add(out,
            p + say(VANDREL_TRANSLATABLE("vandrel::Isochron",
                                         "age 95 %, Student's t \u00D7 \u03C3\u221AMSWD (Ma)")),
            r.ageCi95Scaled);
        if (r.model3) {
            const Model3Figures& m3 = *r.model3;
            // The model-3 rows repeat names of the main fit, so their prefix is extended to "207
            // isochron, model 3, ".
            const std::string q =
                p + say(VANDREL_TRANSLATABLE("vandrel::Isochron", "model 3")) + ", ";
            Add(out, q + say(VANDREL_TRANSLATABLE("vandrel::Isochron", "slope")), m3.fit.slope);
            Add(out, q + say(VANDREL_TRANSLATABLE("vandrel::Isochron", "slope 1\u03C3")),
                m3.fit.slopeSigma);
            Add(out, q + say(VANDREL_TRANSLATABLE("vandrel::Isochron", "intercept")),
                m3.fit.intercept);
            Add(out, q + say(VANDREL_TRANSLATABLE("vandrel::Isochron", "intercept 1\u03C3")),
                m3.fit.interceptSigma);
            Add(out, q + "w (207Pb/204Pb)", m3.fit.w);
            Add(out, q + "w 1\u03C3", m3.fit.wSigma);
            Add(out, q + say(VANDREL_TRANSLATABLE("vandrel::Isochron", "age (Ma)")), m3.age);
            Add(out, q + say(VANDREL_TRANSLATABLE("vandrel::Isochron", "age 1\u03C3 (Ma)")),
                m3.ageSigma);
            Add(out, q + say(VANDREL_TRANSLATABLE("vandrel::Isochron", "age 95 % (Ma)")),
                m3.ageCi95);
            Add(out,
                q + say(VANDREL_TRANSLATABLE("vandrel::Isochron",
                                             "age 1\u03C3 with decay-constant errors (Ma)")),
                m3.ageSigmaWithDecay);
        }
        std::string crossings;
        // An isochron can meet the curve more than once, so the ages share one row, as in "52.3,
        // 1805". Non-finite ages are skipped before the comma is set, and if none remain there is
        // no row.
        for (const double age : r.growthIntersections) {
            const std::string text = Figure(age);
            if (!text.empty()) {
                crossings += (crossings.empty() ? "" : ", ") + text;
            }
        }
        if (!crossings.empty()) {
            out.emplace_back(p + say(VANDREL_TRANSLATABLE("vandrel::Isochron",
                                                          "meets the growth curve at (Ma)")),
                             crossings);
        }
    }
    if (report208) {
        const Isochron208Report& r = *report208;
        const std::string p = say(VANDREL_TRANSLATABLE("vandrel::Isochron", "208 isochron")) + ", ";
        AddFit(out, p, r.fit, r.df, r.pValue, say);
        Add(out, p + say(VANDREL_TRANSLATABLE("vandrel::Isochron", "Th/U since the isochron age")),
            r.kappa);
        Add(out, p + say(VANDREL_TRANSLATABLE("vandrel::Isochron", "Th/U 1\u03C3")), r.kappaSigma);
    }
    return out;
}

std::string IsochronFiguresText(const std::vector<IsochronFigure>& figures) {
    std::string text;
    for (const auto& [name, value] : figures) {
        // Every row ends with a line feed, the last one too, and an empty list gives an empty
        // text. Names and values go in unquoted, so a translated name must hold no tab or line end
        // if the two columns are to stay.
        text += name + '\t' + value + '\n';
    }
    return text;
}

}  // namespace vandrel
