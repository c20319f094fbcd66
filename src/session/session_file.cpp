// SPDX-License-Identifier: GPL-3.0-or-later
#include "session_file.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "files/atomic_file.h"
#include "files/read_file.h"
#include "model/page_fields.h"
#include "model/user_error.h"
#include "model/wired_page.h"
#include "session_fit.h"

namespace vandrel {
namespace {

// Written in the order a reader expects; read into a tree whose names are found by search.
using Json = nlohmann::ordered_json;
using ReadJson = nlohmann::json;

// A session holds a page and a sample table; anything far larger is not one.
constexpr std::size_t kMaxSessionBytes = 256u * 1024 * 1024;

// The session itself is at most five levels deep; the bound leaves room for later versions.
constexpr int kMaxNesting = 32;

// Chart numbers are small; a window object that names others is not one this program wrote.
constexpr int kMaxChartNumber = 99;

// Caps a real session never reaches, checked while reading before anything is kept: the sample
// table's row limit, a page of some hundred fields, short texts.
constexpr std::size_t kMaxSamples = 1'000'000;
// Holds for lists in general; the sample table and the fit's results per sample go by kMaxSamples
// instead.
constexpr std::size_t kMaxListEntries = 1000;
// Counted for each object by itself, so the members of a nested object do not add to those of the
// outer one. Member 1000 still passes, member 1001 is refused.
constexpr std::size_t kMaxMembers = 1000;
// Measured in bytes of the decoded text, once JSON escapes are resolved, so a text of non-ASCII
// letters reaches it with fewer characters. Names are held to it as well as values.
constexpr std::size_t kMaxTextBytes = 65536;

// Why a session file cannot be read, the reason "The session file %1 cannot be read: %2" gives.
class BrokenSession : public UserError {
  public:
    using UserError::UserError;
};

// Asks the same list that CaptureSession saves from, so a field captured there is known again when
// the file is read. The whole name must match, case included.
bool IsFieldName(std::string_view name) {
    for (std::string_view known : SessionFieldNames()) {
        if (known == name) {
            return true;
        }
    }
    return false;
}

// The name of a button that cannot be checked is refused too, since a session stores a checked
// state and such a button has none.
bool IsButtonName(std::string_view name) {
    for (const PageButton& button : PageButtons()) {
        if (button.checkable && button.name == name) {
            return true;
        }
    }
    return false;
}

// Returns a reference into the object's own tree, so it must not outlive that tree. Only a missing
// name throws: a member that is null is returned like any other, which is why callers test the
// type themselves and why the seed can be stored as null.
const ReadJson& Member(const ReadJson& object, const char* name) {
    const auto it = object.find(name);
    if (it == object.end()) {
        throw BrokenSession(VANDREL_TRANSLATABLE("vandrel::Messages", "it has no \"%1\""), {name});
    }
    return *it;
}

// Writes each of the basic sample fields even when it has no value, so rows share the same members
// in the same order. A missing ratio becomes null, which SampleFromJson reads back as missing.
Json SampleJson(const SampleRecord& row) {
    Json out = Json::object();
    for (const SampleFieldDefinition& field : SampleFields()) {
        if (field.isText) {
            out[field.name] = TextOf(row, field.field);
        } else if (const auto& value = RatioOf(row, field.field)) {
            // JSON has no infinity or NaN; the library writes such a value as null, so it would
            // come back as a missing ratio.
            out[field.name] = *value;
        } else {
            out[field.name] = nullptr;
        }
    }
    // The sample's own errors, only those it holds: a row without any reads as before.
    for (const SampleFieldDefinition& field : SampleErrorFields()) {
        if (const auto& value = RatioOf(row, field.field)) {
            out[field.name] = *value;
        }
    }
    return out;
}

// The fields of a sample that a number is read into: the ratios, and the five error fields,
// which version 1 files do not hold.
void ReadSampleErrors(const ReadJson& json, const std::string& number, SampleRecord& row) {
    for (const SampleFieldDefinition& field : SampleErrorFields()) {
        // A missing name and a null are treated alike: the row keeps no error of its own for this
        // field.
        const auto it = json.find(field.name);
        if (it == json.end() || it->is_null()) {
            continue;
        }
        // The type is tested before the value is fetched. Fetching a double from a text would
        // throw the library's own error, and the message would lose the sample's number and the
        // field's name.
        if (!it->is_number() || !std::isfinite(it->get<double>())) {
            throw BrokenSession(
                VANDREL_TRANSLATABLE("vandrel::Messages", "sample %1: %2 is not a finite number"),
                {number, field.name});
        }
        const double value = it->get<double>();
        // Being finite is not enough for an error value: the field's own rule is asked as well,
        // and the value is stored only after it raises no fault.
        if (const auto fault = ErrorFieldFault(field.field, value)) {
            throw BrokenSession(VANDREL_TRANSLATABLE("vandrel::Messages", "sample %1: %2 is %3"),
                                {number, field.name, *fault});
        }
        RatioOf(row, field.field) = value;
    }
}

Json IsochronSettingsJson(const IsochronSettings& settings) {
    Json out = Json::object();
    // Model3 is written as 3 and anything else as 1, the two numbers IsochronSettingsFromJson
    // accepts. A further model would need its own number in both functions.
    out["errorModel"] = settings.model == IsochronErrorModel::Model3 ? 3 : 1;
    out["errors"] = ErrorLevelWord(settings.level);
    out["decayConstantErrors"] = settings.decayConstantErrors;
    return out;
}

// Once the member \"isochronSettings\" is present, its three members are all required; a partial
// object is refused rather than filled up with defaults.
IsochronSettings IsochronSettingsFromJson(const ReadJson& json) {
    if (!json.is_object()) {
        throw BrokenSession(
            VANDREL_TRANSLATABLE("vandrel::Messages", "\"isochronSettings\" is not an object"));
    }
    IsochronSettings settings;
    const ReadJson& model = Member(json, "errorModel");
    // Compares the JSON value itself, so a text or null is simply unequal to both numbers and ends
    // in the error below without a type test of its own.
    if (model == 1 || model == 3) {
        settings.model = model == 3 ? IsochronErrorModel::Model3 : IsochronErrorModel::Model1;
    } else {
        throw BrokenSession(VANDREL_TRANSLATABLE("vandrel::Messages",
                                                 "the isochron error model is neither 1 nor 3"));
    }
    const ReadJson& errors = Member(json, "errors");
    // A value that is not a text and a word that is not known both end as an empty level, so one
    // check below covers the two cases.
    const auto level =
        errors.is_string() ? ErrorLevelOfWord(errors.get<std::string>()) : std::nullopt;
    if (!level) {
        throw BrokenSession(VANDREL_TRANSLATABLE(
            "vandrel::Messages", "the isochron errors are neither \"1s\" nor \"95\""));
    }
    settings.level = *level;
    const ReadJson& decay = Member(json, "decayConstantErrors");
    if (!decay.is_boolean()) {
        throw BrokenSession(VANDREL_TRANSLATABLE(
            "vandrel::Messages", "the isochron decayConstantErrors is not true or false"));
    }
    settings.decayConstantErrors = decay.get<bool>();
    return settings;
}

SampleRecord SampleFromJson(const ReadJson& json, std::size_t index) {
    // The index counts from 0 and the messages from 1: the row at index 0 is reported as sample 1.
    const std::string number = std::to_string(index + 1);
    if (!json.is_object()) {
        throw BrokenSession(VANDREL_TRANSLATABLE("vandrel::Messages", "sample %1 is not an object"),
                            {number});
    }
    SampleRecord row;
    for (const SampleFieldDefinition& field : SampleFields()) {
        const auto it = json.find(field.name);
        // Leaves the field as a new SampleRecord has it. SampleJson writes null for a ratio
        // without a value, so this is the normal way back for such a cell, not an error.
        if (it == json.end() || it->is_null()) {
            continue;
        }
        if (field.isText) {
            if (!it->is_string()) {
                throw BrokenSession(
                    VANDREL_TRANSLATABLE("vandrel::Messages", "sample %1: %2 is not a text"),
                    {number, field.name});
            }
            // A text that is too long is shortened to the field's width instead of refused, unlike
            // a value of the wrong type, which stops the whole read.
            TextOf(row, field.field) = CutToCharacters(it->get<std::string>(), field.width);
        } else {
            if (!it->is_number() || !std::isfinite(it->get<double>())) {
                throw BrokenSession(VANDREL_TRANSLATABLE("vandrel::Messages",
                                                         "sample %1: %2 is not a finite number"),
                                    {number, field.name});
            }
            RatioOf(row, field.field) = it->get<double>();
        }
    }
    // Kept apart from the loop above because these values have a further rule to pass, beyond
    // being finite numbers.
    ReadSampleErrors(json, number, row);
    return row;
}

// The range of a chart view's axis ("x" or "y").
std::pair<double, double> RangeFromJson(const ReadJson& json, const std::string& number,
                                        const char* axis) {
    // The size is tested before the two entries are touched, since indexing a constant list past
    // its end is not checked by the library.
    if (!json.is_array() || json.size() != 2 || !json[0].is_number() || !json[1].is_number()) {
        throw BrokenSession(
            VANDREL_TRANSLATABLE("vandrel::Messages", "chart view %1: %2 is not a pair of numbers"),
            {number, axis});
    }
    const double lower = json[0].get<double>();
    const double upper = json[1].get<double>();
    // Written as not lower < upper, so equal ends are refused along with reversed ones: 5 to 5
    // fails just as 7 to 5 does, while 5 to 7 passes.
    if (!std::isfinite(lower) || !std::isfinite(upper) || !(lower < upper)) {
        throw BrokenSession(
            VANDREL_TRANSLATABLE(
                "vandrel::Messages",
                "chart view %1: %2 is not a range from a lower to a higher finite number"),
            {number, axis});
    }
    return {lower, upper};
}

// The position in the list, counted from 1, names the view in messages. It is not the chart
// number, which is read from the view itself: the first entry may well hold chart 4 and is still
// reported as chart view 1.
ChartView ChartViewFromJson(const ReadJson& json, std::size_t index) {
    const std::string where = std::to_string(index + 1);
    if (!json.is_object()) {
        throw BrokenSession(
            VANDREL_TRANSLATABLE("vandrel::Messages", "chart view %1 is not an object"), {where});
    }
    ChartView view;
    const ReadJson& number = Member(json, "number");
    // Whole numbers only: 2.0 is stored as a floating-point value and is refused. An unsigned
    // number too large for 64 signed bits turns negative in the conversion and so fails the lower
    // bound. The narrowing to int below relies on this range check.
    if (!number.is_number_integer() || number.get<std::int64_t>() < 1 ||
        number.get<std::int64_t>() > kMaxChartNumber) {
        throw BrokenSession(
            VANDREL_TRANSLATABLE(
                "vandrel::Messages",
                "chart view %1: the chart number is not a whole number from 1 to %2"),
            {where, std::to_string(kMaxChartNumber)});
    }
    view.number = number.get<int>();
    // The legend and both axis ranges are optional. Without them the view keeps an empty legend
    // and unset ranges.
    if (const auto legend = json.find("legend"); legend != json.end()) {
        if (!legend->is_array()) {
            throw BrokenSession(VANDREL_TRANSLATABLE("vandrel::Messages",
                                                     "chart view %1: \"legend\" is not a list"),
                                {where});
        }
        for (const ReadJson& entry : *legend) {
            // Member must be asked first: the lookups by name further down work on a constant
            // object, where the library requires the name to exist. Once both tests pass, these
            // lookups cannot miss.
            if (!entry.is_object() || !Member(entry, "series").is_string() ||
                !Member(entry, "shown").is_boolean()) {
                throw BrokenSession(
                    VANDREL_TRANSLATABLE(
                        "vandrel::Messages",
                        "chart view %1: a legend entry is not a series and true or false"),
                    {where});
            }
            view.legend.emplace_back(entry["series"].get<std::string>(),
                                     entry["shown"].get<bool>());
        }
    }
    if (const auto x = json.find("x"); x != json.end()) {
        view.x = RangeFromJson(*x, where, "x");
    }
    if (const auto y = json.find("y"); y != json.end()) {
        view.y = RangeFromJson(*y, where, "y");
    }
    return view;
}

// The counterpart of ChartViewFromJson. The legend is written even when empty, while an axis
// without a range is left out altogether, because the reader would refuse a null in its place.
Json ChartViewJson(const ChartView& view) {
    Json out = Json::object();
    out["number"] = view.number;
    out["legend"] = Json::array();
    for (const auto& [series, shown] : view.legend) {
        out["legend"].push_back(Json{{"series", series}, {"shown", shown}});
    }
    if (view.x) {
        out["x"] = Json::array({view.x->first, view.x->second});
    }
    if (view.y) {
        out["y"] = Json::array({view.y->first, view.y->second});
    }
    return out;
}

// A user's model name is a line of a menu; a few hundred bytes say all it needs.
constexpr std::size_t kMaxModelNameBytes = 200;

// The members of a user's model, in the order they are written.
struct UserModelMember {
    const char* name;
    // A pointer to a member says which number of the input this row stands for, so one loop can
    // read or write all of them without naming each.
    double UserGrowthModelInput::*value;
};
// Both GrowthModelsJson and GrowthModelsFromJson run through this table, so a row added here is
// written and read at once. The reader demands each name, so files saved without the new member
// would then be refused.
constexpr UserModelMember kUserModelNumbers[] = {
    {"start", &UserGrowthModelInput::start},
    {"r64", &UserGrowthModelInput::r64},
    {"r74", &UserGrowthModelInput::r74},
    {"r84", &UserGrowthModelInput::r84},
    {"mu", &UserGrowthModelInput::mu},
    {"thorium", &UserGrowthModelInput::thorium},
    {"u238U235", &UserGrowthModelInput::u238U235},
};

Json GrowthModelsJson(const GrowthModelSettings& settings) {
    Json json = Json::object();
    json["chosen"] = settings.chosen;
    json["drawn"] = settings.drawn;
    // Without a user's model the member is left out, and the reader takes its absence as none.
    if (settings.user) {
        const UserGrowthModelInput& user = *settings.user;
        Json u = Json::object();
        u["name"] = user.name;
        for (const UserModelMember& member : kUserModelNumbers) {
            // The member access binds first, so this reads as user.*(member.value): the row
            // supplies the pointer and the user's model the number.
            u[member.name] = user.*member.value;
        }
        u["thoriumIsKappa"] = user.thoriumIsKappa;
        json["user"] = u;
    }
    return json;
}

// Checks the types member by member, then hands the finished settings to CheckGrowthModelSettings
// for the rules on their content. Only a result that passes both is returned.
GrowthModelSettings GrowthModelsFromJson(const ReadJson& json) {
    if (!json.is_object()) {
        throw BrokenSession(VANDREL_TRANSLATABLE(
            "vandrel::Messages", "its growth models: \"growthModels\" is not an object"));
    }
    GrowthModelSettings settings;
    const ReadJson& chosen = Member(json, "chosen");
    if (!chosen.is_string()) {
        throw BrokenSession(VANDREL_TRANSLATABLE("vandrel::Messages",
                                                 "its growth models: \"chosen\" is not a text"));
    }
    settings.chosen = chosen.get<std::string>();
    const ReadJson& drawn = Member(json, "drawn");
    if (!drawn.is_array()) {
        throw BrokenSession(VANDREL_TRANSLATABLE("vandrel::Messages",
                                                 "its growth models: \"drawn\" is not a list"));
    }
    for (const ReadJson& id : drawn) {
        if (!id.is_string()) {
            throw BrokenSession(VANDREL_TRANSLATABLE(
                "vandrel::Messages", "its growth models: an entry of \"drawn\" is not a text"));
        }
        // Each id is compared with those already taken, so the second of two equal ids is the one
        // refused. The plain search stays cheap because the checking pass has limited the list to
        // kMaxListEntries.
        if (std::find(settings.drawn.begin(), settings.drawn.end(), id.get<std::string>()) !=
            settings.drawn.end()) {
            throw BrokenSession(
                VANDREL_TRANSLATABLE("vandrel::Messages",
                                     "its growth models: \"drawn\" names \"%1\" twice"),
                {id.get<std::string>()});
        }
        settings.drawn.push_back(id.get<std::string>());
    }
    if (const auto user = json.find("user"); user != json.end()) {
        if (!user->is_object()) {
            throw BrokenSession(VANDREL_TRANSLATABLE(
                "vandrel::Messages", "its growth models: \"user\" is not an object"));
        }
        UserGrowthModelInput input;
        const ReadJson& name = Member(*user, "name");
        // The limit counts bytes, not letters: 200 ASCII letters fit, but 101 letters of two bytes
        // each make 202 bytes and are refused. The type test comes first, since size is asked of
        // the text.
        if (!name.is_string() || name.get<std::string>().size() > kMaxModelNameBytes) {
            throw BrokenSession(
                VANDREL_TRANSLATABLE(
                    "vandrel::Messages",
                    "its growth models: the user's model name is not a text of at most %1 bytes"),
                {std::to_string(kMaxModelNameBytes)});
        }
        input.name = name.get<std::string>();
        for (const UserModelMember& member : kUserModelNumbers) {
            const ReadJson& value = Member(*user, member.name);
            if (!value.is_number()) {
                throw BrokenSession(VANDREL_TRANSLATABLE(
                                        "vandrel::Messages",
                                        "its growth models: the user's model's %1 is not a number"),
                                    {member.name});
            }
            // Stores through the same pointer that GrowthModelsJson reads from, so a number
            // returns to the member it came from. Whole numbers are accepted too and become
            // doubles.
            input.*member.value = value.get<double>();
        }
        const ReadJson& kappa = Member(*user, "thoriumIsKappa");
        if (!kappa.is_boolean()) {
            throw BrokenSession(VANDREL_TRANSLATABLE(
                "vandrel::Messages",
                "its growth models: the user's model's thoriumIsKappa is not true or false"));
        }
        input.thoriumIsKappa = kappa.get<bool>();
        // Assigned only once its members have all been read, so the settings hold either a
        // complete user's model or none.
        settings.user = input;
    }
    // The check throws a general UserError, but ParseSession adds the file name only to a
    // BrokenSession. Without this translation the message would reach the user without saying
    // which file is at fault.
    try {
        CheckGrowthModelSettings(settings);
    } catch (const UserError& e) {
        throw BrokenSession(VANDREL_TRANSLATABLE("vandrel::Messages", "its growth models: %1"), {},
                            e);
    }
    return settings;
}

// Builds the state section by section and throws at the first fault, so the caller gets a complete
// state or none. The format name, version, fields, buttons, reference model, seed and samples are
// required; the fit, isochron settings, growth models and window may be absent.
SessionState FromJson(const ReadJson& json) {
    // The object test comes first, so a file whose top level is a list or a number is reported as
    // not a session instead of as lacking a format name.
    if (!json.is_object() || Member(json, "format") != std::string(kSessionFormatName)) {
        throw BrokenSession(
            VANDREL_TRANSLATABLE("vandrel::Messages", "it is not a Vandrel session"));
    }
    const ReadJson& version = Member(json, "version");
    // Comes before the whole-number test so that a fractional version above the known one is
    // reported as newer. A fractional version that is not above it falls through to the next
    // check.
    if (version.is_number_float() && version.get<double>() > kSessionFormatVersion) {
        throw BrokenSession(VANDREL_TRANSLATABLE("vandrel::Messages",
                                                 "it has version %1, newer than this version of "
                                                 "Vandrel reads (it reads version %2)"),
                            {version.dump(), std::to_string(kSessionFormatVersion)});
    }
    if (!version.is_number_integer()) {
        throw BrokenSession(
            VANDREL_TRANSLATABLE("vandrel::Messages", "its version is not a whole number"));
    }
    // A whole number passes whether the parser stored it as signed or unsigned. One too large for
    // 64 signed bits turns negative in the conversion and is caught by the lower bound.
    if (version.get<std::int64_t>() < kOldestSessionFormatVersion ||
        version.get<std::int64_t>() > kSessionFormatVersion) {
        throw BrokenSession(VANDREL_TRANSLATABLE("vandrel::Messages",
                                                 "it has version %1, which this version of Vandrel "
                                                 "does not know (it knows versions %2 to %3)"),
                            {version.dump(), std::to_string(kOldestSessionFormatVersion),
                             std::to_string(kSessionFormatVersion)});
    }
    SessionState state;
    const ReadJson& fields = Member(json, "fields");
    if (!fields.is_object()) {
        throw BrokenSession(
            VANDREL_TRANSLATABLE("vandrel::Messages", "\"fields\" is not an object"));
    }
    for (const auto& [name, text] : fields.items()) {
        // A name that is not known stops the read instead of being skipped, so nothing in the file
        // is dropped silently. Fields that the file lacks are not an error here; they are just
        // absent from the state.
        if (!IsFieldName(name) || !text.is_string()) {
            throw BrokenSession(
                VANDREL_TRANSLATABLE("vandrel::Messages", "the field %1 is unknown or not a text"),
                {name});
        }
        state.fields.emplace(name, text.get<std::string>());
    }
    const ReadJson& buttons = Member(json, "buttons");
    if (!buttons.is_object()) {
        throw BrokenSession(
            VANDREL_TRANSLATABLE("vandrel::Messages", "\"buttons\" is not an object"));
    }
    for (const auto& [name, checked] : buttons.items()) {
        if (!IsButtonName(name) || !checked.is_boolean()) {
            throw BrokenSession(
                VANDREL_TRANSLATABLE("vandrel::Messages",
                                     "the button %1 is unknown or not true or false"),
                {name});
        }
        state.buttons.emplace(name, checked.get<bool>());
    }
    // The reference model is kept by name as well as by its buttons; the name decides.
    const ReadJson& reference = Member(json, "referenceModel");
    if (reference == "stacey-kramers" || reference == "single") {
        const bool single = reference == "single";
        // Both buttons are overwritten, so they cannot disagree with the name or with each other.
        // If the buttons say single is checked but the name is \"stacey-kramers\", single becomes
        // false and the two-stage button true.
        state.buttons[std::string(kSingleStage)] = single;
        state.buttons[std::string(kTwoStage)] = !single;
    } else {
        throw BrokenSession(VANDREL_TRANSLATABLE(
            "vandrel::Messages",
            "the reference model is neither \"stacey-kramers\" nor \"single\""));
    }
    const ReadJson& seed = Member(json, "seed");
    // The parser stores whole numbers from 0 up as unsigned, so -1 and 5.0 fail here. So does
    // 18446744073709551616, one more than 64 bits hold, which the parser keeps as a floating-point
    // number. Null means that no seed is held.
    if (seed.is_number_unsigned()) {
        state.seed = seed.get<std::uint64_t>();
    } else if (!seed.is_null()) {
        throw BrokenSession(VANDREL_TRANSLATABLE(
            "vandrel::Messages", "the seed is not a whole number from 0 to 18446744073709551615"));
    }
    const ReadJson& samples = Member(json, "samples");
    if (!samples.is_array()) {
        throw BrokenSession(VANDREL_TRANSLATABLE("vandrel::Messages", "\"samples\" is not a list"));
    }
    // The samples must be read before the fit, which is checked against their number.
    for (std::size_t i = 0; i < samples.size(); ++i) {
        state.samples.push_back(SampleFromJson(samples[i], i));
    }
    if (const auto fit = json.find("fit"); fit != json.end()) {
        try {
            state.fit = SessionFitFromJson(*fit, state.samples.size());
        } catch (const BrokenFit& e) {
            // Only BrokenFit is translated, so that ParseSession can name the file; the inner
            // error is passed along to keep its reason.
            throw BrokenSession(VANDREL_TRANSLATABLE("vandrel::Messages", "its fit: %1"), {}, e);
        }
    }
    // An absent section leaves its part of the state unset, which is how a file without it still
    // opens. A section that is present must be valid in full.
    if (const auto isochron = json.find("isochronSettings"); isochron != json.end()) {
        state.isochron = IsochronSettingsFromJson(*isochron);
    }
    if (const auto growth = json.find("growthModels"); growth != json.end()) {
        state.growthModels = GrowthModelsFromJson(*growth);
    }
    // A window without charts is accepted, and the state then holds no chart views.
    if (const auto window = json.find("window"); window != json.end()) {
        if (!window->is_object()) {
            throw BrokenSession(
                VANDREL_TRANSLATABLE("vandrel::Messages", "\"window\" is not an object"));
        }
        if (const auto charts = window->find("charts"); charts != window->end()) {
            if (!charts->is_array()) {
                throw BrokenSession(
                    VANDREL_TRANSLATABLE("vandrel::Messages", "\"charts\" is not a list"));
            }
            for (std::size_t i = 0; i < charts->size(); ++i) {
                state.charts.push_back(ChartViewFromJson((*charts)[i], i));
            }
        }
    }
    return state;
}

// One pass over the text that keeps only the open containers: it bounds the nesting (writing
// and freeing a tree recurses once per level), the entries of lists and objects, the text
// lengths, refuses a name given twice in one object (which of the two would count?), and says
// where the text stops being JSON.
class SessionShapeCheck {
  public:
    // Keeps a view of the text, not a copy, so the text must outlive the check. It is used to work
    // out the line and column of a syntax error.
    explicit SessionShapeCheck(std::string_view text) : text_(text) {}

    // The handlers report trouble by throwing and otherwise return true, so the parser is not told
    // to stop by a false result. Plain values differ only in type, which does not matter for
    // counting.
    bool null() { return Value(); }
    bool boolean(bool) { return Value(); }
    bool number_integer(std::int64_t) { return Value(); }
    bool number_unsigned(std::uint64_t) { return Value(); }
    bool number_float(double, const std::string&) { return Value(); }
    bool binary(ReadJson::binary_t&) { return Value(); }
    bool string(std::string& value) {
        CheckLength(value);
        return Value();
    }
    bool start_object(std::size_t) {
        Open(true);
        return true;
    }
    // The parser announces a name before its value, so the innermost open container is the object
    // that the name belongs to. Members are counted here, while list entries are counted in Value.
    bool key(std::string& name) {
        CheckLength(name);
        Level& level = open_.back();
        if (++level.entries > kMaxMembers) {
            throw BrokenSession(
                VANDREL_TRANSLATABLE("vandrel::Messages", "an object holds more than %1 members"),
                {std::to_string(kMaxMembers)});
        }
        // The set refuses a second copy of a name. It belongs to this one object, so the same name
        // may appear again in another object, as it does in the rows of the sample table.
        if (!level.names.insert(name).second) {
            throw BrokenSession(
                VANDREL_TRANSLATABLE("vandrel::Messages", "it gives \"%1\" twice in one object"),
                {name});
        }
        // Open looks at this name to tell what the next container is for. The move comes last
        // because the name is still needed by the checks and messages above.
        level.lastName = std::move(name);
        return true;
    }
    bool end_object() {
        // Returns to the enclosing container, whose count and names were kept meanwhile.
        open_.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        Open(false);
        return true;
    }
    bool end_array() {
        open_.pop_back();
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) {
        // The position counts the characters read, the offending one last.
        const std::size_t at = std::min(position == 0 ? 0 : position - 1, text_.size());
        const std::string_view before = text_.substr(0, at);
        const std::size_t line =
            1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
        const std::size_t lineStart =
            before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
        throw BrokenSession(
            VANDREL_TRANSLATABLE("vandrel::Messages", "it is not valid JSON at line %1, column %2"),
            {std::to_string(line), std::to_string(at - lineStart + 1)});
    }

  private:
    // One open container. The names and the last name are filled for objects only, and the samples
    // mark is set for lists only; the entries are members or list values, depending on the kind.
    struct Level {
        bool isObject = false;
        bool isSamples = false;
        std::size_t entries = 0;
        std::unordered_set<std::string> names;
        std::string lastName;
    };

    void CheckLength(const std::string& text) const {
        if (text.size() > kMaxTextBytes) {
            throw BrokenSession(
                VANDREL_TRANSLATABLE("vandrel::Messages", "a text is longer than %1 bytes"),
                {std::to_string(kMaxTextBytes)});
        }
    }

    // Counts a value in the open list; an object's values are counted by their names.
    bool Value() {
        // With nothing open, the value is the whole document. It passes here, and FromJson then
        // refuses it if it is not an object.
        if (open_.empty() || open_.back().isObject) {
            return true;
        }
        Level& list = open_.back();
        ++list.entries;
        // The count has already gone up, so exactly 1000000 samples pass and the next one throws
        // before it is kept anywhere.
        if (list.isSamples && list.entries > kMaxSamples) {
            throw BrokenSession(
                VANDREL_TRANSLATABLE("vandrel::Messages", "it holds more than %1 samples"),
                {std::to_string(kMaxSamples)});
        }
        if (!list.isSamples && list.entries > kMaxListEntries) {
            throw BrokenSession(
                VANDREL_TRANSLATABLE("vandrel::Messages", "a list holds more than %1 entries"),
                {std::to_string(kMaxListEntries)});
        }
        return true;
    }

    void Open(bool isObject) {
        if (open_.size() > static_cast<std::size_t>(kMaxNesting)) {
            throw BrokenSession(
                VANDREL_TRANSLATABLE("vandrel::Messages", "it is nested more than %1 levels deep"),
                {std::to_string(kMaxNesting)});
        }
        // Counts the new container as an entry of the list around it. This must happen before it
        // is added below, or it would be counted as an entry of itself.
        Value();
        // The sample table and the fit's results per sample may be as long as the table.
        const bool isSamples =
            !isObject &&
            ((open_.size() == 1 && open_.front().isObject && open_.front().lastName == "samples") ||
             (open_.size() == 2 && open_.front().lastName == "fit" && open_.back().isObject &&
              open_.back().lastName == "samples"));
        // Added only after the samples test, which looks at the containers around the new one.
        // Growing the vector may move its elements, so a reference to a level must not be held
        // across this line.
        Level& level = open_.emplace_back();
        level.isObject = isObject;
        level.isSamples = isSamples;
    }

    std::string_view text_;
    std::vector<Level> open_;
};

}  // namespace

// The one list of names for saving and for checking on reading: the parameter fields, then the
// scale fields. A name taken out of it makes older sessions that hold the field unreadable,
// because FromJson refuses unknown names.
std::vector<std::string_view> SessionFieldNames() {
    std::vector<std::string_view> names;
    for (const ParameterField& field : AllParameterFields()) {
        names.push_back(field.name);
    }
    names.insert(names.end(), kScaleFields.begin(), kScaleFields.end());
    return names;
}

// The counterpart of FromJson: members that it requires are written even when empty, and optional
// ones only when the state holds them. A member added here needs its reading there, or its content
// is lost on opening.
std::string SessionJson(const SessionState& state) {
    Json json;
    json["format"] = std::string(kSessionFormatName);
    json["version"] = kSessionFormatVersion;
    // Set before the loop so that a state without fields still writes an empty object; the reader
    // refuses a file in which the member is missing. The buttons and samples are started the same
    // way.
    json["fields"] = Json::object();
    for (const auto& [name, text] : state.fields) {
        json["fields"][name] = text;
    }
    json["buttons"] = Json::object();
    for (const auto& [name, checked] : state.buttons) {
        json["buttons"][name] = checked;
    }
    // Without an entry for the single-stage button, the file names \"stacey-kramers\". On reading,
    // this name sets both buttons, whatever they held before.
    const auto single = state.buttons.find(kSingleStage);
    json["referenceModel"] =
        single != state.buttons.end() && single->second ? "single" : "stacey-kramers";
    // Null stands for no seed and keeps it apart from the valid seed 0. The member is written in
    // both cases because the reader requires it.
    json["seed"] = state.seed ? Json(*state.seed) : Json(nullptr);
    json["samples"] = Json::array();
    for (const SampleRecord& row : state.samples) {
        json["samples"].push_back(SampleJson(row));
    }
    if (!state.charts.empty()) {
        // The library creates the window object on this first access by name, so a session without
        // chart views has no window member at all.
        json["window"]["charts"] = Json::array();
        for (const ChartView& view : state.charts) {
            json["window"]["charts"].push_back(ChartViewJson(view));
        }
    }
    // A fit that does not pass the test against the number of samples is left out, and the session
    // is saved without it instead of failing.
    if (state.fit && CanKeepFit(*state.fit, state.samples.size())) {
        json["fit"] = FitSummaryJson(*state.fit);
    }
    if (state.isochron) {
        json["isochronSettings"] = IsochronSettingsJson(*state.isochron);
    }
    if (state.growthModels) {
        json["growthModels"] = GrowthModelsJson(*state.growthModels);
    }
    // A sample number read from an old store may hold bytes that are not UTF-8; JSON cannot.
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// Both passes run inside one try block, so a fault found by either reaches the caller as a
// UserError that names the file. The file name serves the messages only; nothing is opened here.
SessionState ParseSession(std::string_view text, const std::string& fileName) {
    try {
        // The checking pass refuses a deep, huge or ambiguous file before any tree is built; the
        // tree is then built without a callback, in time in proportion to the size.
        SessionShapeCheck check(text);
        // The result is not needed: the handlers throw on a fault, syntax errors included, so
        // getting past this line means that the text passed.
        ReadJson::sax_parse(text, &check);
        return FromJson(ReadJson::parse(text));
    } catch (const BrokenSession& e) {
        throw UserError(
            VANDREL_TRANSLATABLE("vandrel::Messages", "The session file %1 cannot be read: %2"),
            {fileName}, e);
    } catch (const ReadJson::exception&) {
        // Catches what the library itself throws, such as an error from building the tree. The
        // reason is then given in general terms, without the library's wording.
        throw UserError(
            VANDREL_TRANSLATABLE("vandrel::Messages", "The session file %1 cannot be read: %2"),
            {fileName, VANDREL_TRANSLATABLE("vandrel::Messages", "it is not valid JSON")});
    }
}

// The text is complete before the write begins, so a failure while building it leaves an existing
// session file as it was.
void SaveSessionFile(const std::filesystem::path& target, const SessionState& state) {
    WriteFileAtomically(target, SessionJson(state));
}

// Reads the bytes under the size limit, then leaves everything about their content to
// ParseSession.
SessionState OpenSessionFile(const std::filesystem::path& source) {
    std::string text;
    // Covers the reading alone. ParseSession stays outside because its errors already carry the
    // file name and would otherwise be wrapped a second time.
    try {
        text = ReadFileBytes(source, kMaxSessionBytes);
    } catch (const std::exception& e) {
        throw UserError(
            VANDREL_TRANSLATABLE("vandrel::Messages", "The session file %1 cannot be read: %2"),
            {source.string(), e.what()});
    }
    return ParseSession(text, source.string());
}

}  // namespace vandrel
