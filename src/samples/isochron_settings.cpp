// SPDX-License-Identifier: GPL-3.0-or-later
#include "isochron_settings.h"

#include "files/ini_document.h"

namespace vandrel {

// These words must stay the ones ErrorModelOfWord reads, or a saved choice would fall back to its
// default.
std::string ErrorModelWord(IsochronErrorModel model) {
    return model == IsochronErrorModel::Model3 ? "3" : "1";
}

std::string ErrorLevelWord(IsochronErrorLevel level) {
    return level == IsochronErrorLevel::Ci95 ? "95" : "1s";
}

// Matches the whole word exactly: "3" is understood, while "03" or " 3" gives nullopt, which
// leaves the fallback to the caller.
std::optional<IsochronErrorModel> ErrorModelOfWord(std::string_view word) {
    if (word == "1") {
        return IsochronErrorModel::Model1;
    }
    if (word == "3") {
        return IsochronErrorModel::Model3;
    }
    return std::nullopt;
}

std::optional<IsochronErrorLevel> ErrorLevelOfWord(std::string_view word) {
    if (word == "1s") {
        return IsochronErrorLevel::OneSigma;
    }
    if (word == "95") {
        return IsochronErrorLevel::Ci95;
    }
    return std::nullopt;
}

// Starts from the defaults and treats each key by itself, so one bad word does not disturb the
// other two settings.
IsochronSettings ReadIsochronSettings(const IniDocument& ini) {
    IsochronSettings settings;
    if (const auto model = ini.Get(kIsochronSection, "ErrorModel")) {
        settings.model = ErrorModelOfWord(*model).value_or(settings.model);
    }
    if (const auto level = ini.Get(kIsochronSection, "Errors")) {
        settings.level = ErrorLevelOfWord(*level).value_or(settings.level);
    }
    if (const auto decay = ini.Get(kIsochronSection, "DecayConstantErrors")) {
        // A word such as "true" is passed over, not taken as off.
        if (*decay == "1" || *decay == "0") {
            settings.decayConstantErrors = *decay == "1";
        }
    }
    return settings;
}

// Writes all three keys even at their defaults, in the words ReadIsochronSettings accepts, so that
// the settings read back equal.
void WriteIsochronSettings(IniDocument& ini, const IsochronSettings& settings) {
    ini.Set(kIsochronSection, "ErrorModel", ErrorModelWord(settings.model));
    ini.Set(kIsochronSection, "Errors", ErrorLevelWord(settings.level));
    ini.Set(kIsochronSection, "DecayConstantErrors", settings.decayConstantErrors ? "1" : "0");
}

}  // namespace vandrel
