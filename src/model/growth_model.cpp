// SPDX-License-Identifier: GPL-3.0-or-later
#include "growth_model.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "constants.h"
#include "user_error.h"

namespace vandrel {
namespace {

// A constant stage grows with exp(lambda T0) - exp(lambda t), computed as the Definition page's
// curve has always computed it (lambda times the age in Ma, then times 1e6), so that its model
// gives the same compositions to the last bit.
double Increment(double lambda, double eps, double t0, double t) {
    // Only a rate of exactly 0 takes the plain difference. The other branch passes its ages in
    // years, because eps is a rate per year.
    if (eps == 0.0) {
        return std::exp(lambda * t0 * yearsPerMa) - std::exp(lambda * t * yearsPerMa);
    }
    return GrowthIncrement(std::exp(lambda * t * yearsPerMa), lambda,
                           lambda * ((t0 - t) * yearsPerMa), eps, t0 * yearsPerMa);
}

// The two zeros are the decline rates, which send Increment down its constant branch.
GrowthStage ConstantStage(double start, PbComposition atStart, double mu, double omega) {
    return {start, atStart, mu, 0.0, omega, 0.0};
}

// Albarède and Juteau (1984) fix today's composition; the start is where it grew from.
GrowthModel AlbaredeJuteau() {
    constexpr double start = 3800.0, mu = 9.66, kappa = 3.90, ratio = 137.79;
    // A stage that starts today. Evaluated at 3800 Ma its increments are 1 - exp(lambda t), below
    // 0, so the growth runs backwards and takes from today's ratios what the time since then has
    // added. The result becomes the start of the stage returned below. Its omega is mu times
    // kappa, 9.66 x 3.90 = 37.674.
    const GrowthStage today = ConstantStage(0.0, {18.75, 15.63, 38.86}, mu, mu * kappa);
    return {"albarede-juteau",
            "Albar\xC3\xA8"
            "de & Juteau (1984)",
            {ConstantStage(start, StageCompositionAt(today, ratio, start), mu, mu * kappa)},
            ratio};
}

std::vector<GrowthModel> MakeBuiltInModels() {
    constexpr PbComposition primordial{primR64, primR74, primR84};
    // In a model of two stages the older one comes first: CompositionAt keeps the last stage that
    // had started by the age asked for. A stage written out in full lists its start, composition,
    // mu, decline of mu, omega and decline of omega.
    return {
        {"stacey-kramers",
         "Stacey & Kramers (1975), two-stage",
         {ConstantStage(4570.0, primordial, 7.19, 33.21),
          ConstantStage(3700.0, {11.152, 12.998, 31.23}, 9.74, 36.84)},
         137.88},
        GrowthModelOf(ReferenceModelFor(ReferenceModelChoice::SingleStage), "single",
                      "Single stage (Definition page)"),
        {"cumming-richards",
         "Cumming & Richards (1975), model III",
         {{4509.0, {9.307, 10.294, 29.476}, 10.7505, 5.0e-11, 41.25, 3.7e-11}},
         137.88},
        AlbaredeJuteau(),
        {"maltese-mezger",
         "Maltese & Mezger (2020)",
         {ConstantStage(4500.0, {9.345, 10.37, 29.51}, 8.63, 34.9515)},
         137.88},
        {"thorpe-abitibi",
         "Thorpe (1999), Abitibi-Wawa",
         {ConstantStage(4490.0, {9.431, 10.495, 29.681}, 8.29, 33.914)},
         137.88},
    };
}

// Formats a refused value for an error message: values that are not finite get words, the others
// the stream's default six significant digits.
std::string Text(double value) {
    if (std::isnan(value)) {
        return "not a number";
    }
    if (std::isinf(value)) {
        return "infinite";
    }
    std::ostringstream out;
    out << value;
    return out.str();
}

// The arguments are built before the call, so building them must be possible even when the check
// holds.
void Require(bool ok, const char* messageTemplate, std::vector<std::string> arguments = {}) {
    if (!ok) {
        throw UserError(messageTemplate, std::move(arguments));
    }
}

// "user:T0,x0,y0,z0,mu,omega[,ratio]"
GrowthModel ParseUserModel(std::string_view id) {
    std::vector<double> values;
    // GrowthModelById has already seen the prefix "user:", so there is a colon to find.
    std::string_view rest = id.substr(id.find(':') + 1);
    while (true) {
        const std::size_t comma = rest.find(',');
        // In the last field comma is npos, and substr then takes all that is left.
        const std::string_view field = rest.substr(0, comma);
        double value = 0.0;
        // from_chars ignores the locale, so the decimal sign is a point whatever the user's
        // settings, and it skips no leading space or plus sign. The comparison of end refuses
        // trailing text such as "12abc". An empty field, as after a trailing comma, is refused
        // too. "inf" and "nan" do parse; UserGrowthModel turns them away.
        const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
        Require(error == std::errc() && end == field.data() + field.size() && !field.empty(),
                VANDREL_TRANSLATABLE(
                    "vandrel::Messages",
                    "A user-defined reference model is written "
                    "user:T0,x0,y0,z0,mu,omega[,238U/235U]; \"%1\" in \"%2\" is not a number."),
                {std::string(field), std::string(id)});
        values.push_back(value);
        if (comma == std::string_view::npos) {
            break;
        }
        rest = rest.substr(comma + 1);
    }
    // Has to come before the indexing below, which reads six values without a check.
    Require(values.size() == 6 || values.size() == 7,
            VANDREL_TRANSLATABLE("vandrel::Messages",
                                 "A user-defined reference model is written "
                                 "user:T0,x0,y0,z0,mu,omega[,238U/235U]; \"%1\" has %2 numbers."),
            {std::string(id), std::to_string(values.size())});
    UserGrowthModelInput input;
    input.start = values[0];
    input.r64 = values[1];
    input.r74 = values[2];
    input.r84 = values[3];
    input.mu = values[4];
    input.thorium = values[5];
    // Without a seventh number the default of UserGrowthModelInput stands.
    if (values.size() == 7) {
        input.u238U235 = values[6];
    }
    GrowthModel model = UserGrowthModel(input);
    // Replaces the plain "user" with the full text, from which GrowthModelById can build the same
    // model again.
    model.id = std::string(id);
    return model;
}

}  // namespace

// stage.mu is the value at age 0, not at the stage's start. With 10.7505 and a decline of 5.0e-11
// per year, mu at 4509 Ma is 10.7505 x (1 - 0.22545) = 8.327.
double MuAt(const GrowthStage& stage, double t) {
    return stage.mu * (1.0 - stage.muDecline * t * yearsPerMa);
}

double OmegaAt(const GrowthStage& stage, double t) {
    return stage.omega * (1.0 - stage.omegaDecline * t * yearsPerMa);
}

// The same at every age of a constant stage; where omega and mu decline at different rates, kappa
// changes with age as well.
double KappaAt(const GrowthStage& stage, double t) {
    return OmegaAt(stage, t) / MuAt(stage, t);
}

// An age above the stage's start is accepted and gives negative growth, which AlbaredeJuteau
// relies on. Nothing here throws on overflow, unlike GrowClosedSystem, so a caller has to test for
// values that are not finite.
PbComposition StageCompositionAt(const GrowthStage& stage, double ratio238235, double t) {
    const double t0 = stage.start;
    // 235U/204Pb follows from mu through the model's own 238U/235U, not the global constant, and
    // shares the decline of mu.
    const double muU235 = stage.mu / ratio238235;
    return {stage.atStart.r64 + stage.mu * Increment(lambda238, stage.muDecline, t0, t),
            stage.atStart.r74 + muU235 * Increment(lambda235, stage.muDecline, t0, t),
            stage.atStart.r84 + stage.omega * Increment(lambda232, stage.omegaDecline, t0, t)};
}

PbComposition CompositionAt(const GrowthModel& model, double t) {
    // The fallback for an age before the first stage began, which is then extrapolated backwards
    // from that stage.
    const GrowthStage* stage = &model.stages.front();
    for (const GrowthStage& s : model.stages) {
        // There is no break, so the last stage that qualifies wins. With starts at 4570 and 3700
        // Ma, an age of 4000 keeps the first stage and 3700 itself already takes the second; both
        // give the age to a stage that has begun.
        if (s.start >= t) {
            stage = &s;
        }
    }
    return StageCompositionAt(*stage, model.u238U235, t);
}

double SourceMuAt(const GrowthModel& model, double t, double r64, double r74) {
    // The source composition at t is start + k (a8, a5) for the model's own increments; the
    // isochron of age t through the sample fixes k.
    const GrowthStage& stage = model.Last();
    // In years, as the decay constants need it. expm1 keeps the digits that exp(x) - 1 would lose
    // at a small age.
    const double ty = t * yearsPerMa;
    // At age 0 the isochron is the tangent to growth today, the limit of its slope.
    const double isochron =
        ty == 0.0 ? lambda235 / (model.u238U235 * lambda238)
                  : std::expm1(lambda235 * ty) / (model.u238U235 * std::expm1(lambda238 * ty));
    // What the model's own mu adds to 206Pb/204Pb and 207Pb/204Pb between the stage's start and t.
    const double a8 = stage.mu * Increment(lambda238, stage.muDecline, stage.start, t);
    const double a5 =
        stage.mu / model.u238U235 * Increment(lambda235, stage.muDecline, stage.start, t);
    // Solves r74 - start74 - k a5 = isochron (r64 - start64 - k a8) for k, which is 1 when the
    // isochron passes through the model's own composition at t. In a constant stage a8 and a5 are
    // 0 at t = stage.start, and the result is not finite.
    const double k =
        (r74 - stage.atStart.r74 - isochron * (r64 - stage.atStart.r64)) / (a5 - isochron * a8);
    // k scales the whole history of mu, so the source's mu at t is k times the model's at that
    // age.
    return k * MuAt(stage, t);
}

// A reference model gives kappa while a stage stores omega, hence the product; 238U/235U is the
// global constant.
GrowthModel GrowthModelOf(const ReferenceModel& reference, std::string id, std::string name) {
    const GrowthStage stage =
        ConstantStage(reference.refAge, {reference.refR64, reference.refR74, reference.refR84},
                      reference.refMu, reference.refMu * reference.refKappa);
    return {std::move(id), std::move(name), {stage}, u238U235};
}

const std::vector<GrowthModel>& BuiltInGrowthModels() {
    // Built at the first call and kept, so references to the models stay valid between calls.
    static const std::vector<GrowthModel> models = MakeBuiltInModels();
    return models;
}

GrowthModel GrowthModelById(std::string_view id) {
    // The colon is part of the test: a plain "user" is looked up among the built-in ids instead.
    if (id.starts_with("user:")) {
        return ParseUserModel(id);
    }
    std::string ids;
    for (const GrowthModel& model : BuiltInGrowthModels()) {
        if (model.id == id) {
            return model;
        }
        // Every id brings its own ", ", which is why "%2and" has no space in the message below.
        ids += model.id + ", ";
    }
    throw UserError(VANDREL_TRANSLATABLE("vandrel::Messages",
                                         "There is no reference model \"%1\"; the models are %2and "
                                         "user:T0,x0,y0,z0,mu,omega[,238U/235U]."),
                    {std::string(id), ids});
}

GrowthModel UserGrowthModel(const UserGrowthModelInput& in) {
    // An upper bound on T0 keeps the curve within the age of the Solar System; the ratios must be
    // those of a real Pb, U and Th.
    constexpr double kOldest = 4600.0;
    // The message spells out 4600, so it has to change together with kOldest.
    Require(std::isfinite(in.start) && in.start > 0.0 && in.start <= kOldest,
            VANDREL_TRANSLATABLE("vandrel::Messages",
                                 "The start age T0 of a user-defined model must be above 0 and at "
                                 "most 4600 Ma (it is %1)."),
            {Text(in.start)});
    // One table lets a single loop name the ratio it refuses. Zero is not allowed because mu is a
    // divisor in KappaAt and 238U/235U is one in StageCompositionAt.
    const struct {
        const char* what;
        double value;
    } ratios[] = {{"206Pb/204Pb", in.r64},
                  {"207Pb/204Pb", in.r74},
                  {"208Pb/204Pb", in.r84},
                  {"mu (238U/204Pb)", in.mu},
                  {"238U/235U", in.u238U235}};
    for (const auto& ratio : ratios) {
        Require(std::isfinite(ratio.value) && ratio.value > 0.0,
                VANDREL_TRANSLATABLE(
                    "vandrel::Messages",
                    "The %1 of a user-defined model must be a number above 0 (it is %2)."),
                {ratio.what, Text(ratio.value)});
    }
    // Zero is allowed here: without Th, 208Pb/204Pb simply stays at its starting value.
    Require(std::isfinite(in.thorium) && in.thorium >= 0.0,
            VANDREL_TRANSLATABLE(
                "vandrel::Messages",
                "The %1 of a user-defined model must be a number of 0 or more (it is %2)."),
            {in.thoriumIsKappa ? "kappa (232Th/238U)" : "omega (232Th/204Pb)", Text(in.thorium)});
    // The field holds kappa or omega, as the flag says, and the stage needs omega: mu 9.74 with
    // kappa 3.78 gives 36.8172.
    const double omega = in.thoriumIsKappa ? in.mu * in.thorium : in.thorium;
    // Two finite factors can still overflow, such as 1e200 x 1e200, so the product needs its own
    // check.
    Require(
        std::isfinite(omega),
        VANDREL_TRANSLATABLE("vandrel::Messages",
                             "The omega (mu times kappa) of a user-defined model is too large."));
    return {"user",
            in.name.empty() ? "User-defined" : in.name,
            {ConstantStage(in.start, {in.r64, in.r74, in.r84}, in.mu, omega)},
            in.u238U235};
}

}  // namespace vandrel
