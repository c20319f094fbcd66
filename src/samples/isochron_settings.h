// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

// How the sample isochrons are stated on the charts: which line's age leads (York's, model 1,
// or the overdispersion fit, model 3), whether the errors are given as 1 sigma with the 95 %
// interval beside it or as the 95 % interval alone, and whether the errors of the U decay
// constants are added to the age's. Kept in the settings' section [Isochron] and in sessions.
namespace vandrel {

class IniDocument;

enum class IsochronErrorModel { Model1, Model3 };
enum class IsochronErrorLevel { OneSigma, Ci95 };

struct IsochronSettings {
    IsochronErrorModel model = IsochronErrorModel::Model1;
    IsochronErrorLevel level = IsochronErrorLevel::OneSigma;
    bool decayConstantErrors = false;

    bool operator==(const IsochronSettings&) const = default;
};

inline constexpr std::string_view kIsochronSection = "Isochron";

// The words the settings file and sessions use: "1" or "3", "1s" or "95", "1" or "0".
std::string ErrorModelWord(IsochronErrorModel model);
std::string ErrorLevelWord(IsochronErrorLevel level);
std::optional<IsochronErrorModel> ErrorModelOfWord(std::string_view word);
std::optional<IsochronErrorLevel> ErrorLevelOfWord(std::string_view word);

// [Isochron] ErrorModel, Errors, DecayConstantErrors; a key missing or not understood keeps
// its default.
IsochronSettings ReadIsochronSettings(const IniDocument& ini);
void WriteIsochronSettings(IniDocument& ini, const IsochronSettings& settings);

}  // namespace vandrel
