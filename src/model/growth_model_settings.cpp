// SPDX-License-Identifier: GPL-3.0-or-later
#include "growth_model_settings.h"

#include <algorithm>

#include "user_error.h"

namespace vandrel {

// Turns the stored settings into growth models, or into an error that says why they cannot be
// used. The built-in models and the user's own, if it passes its checks, form one list that is
// rebuilt for each call, and the chosen and drawn models are picked from it by id. Those lookups
// pass over unknown ids silently, so a caller that wants them reported has to run the check.
std::vector<GrowthModel> OfferedGrowthModels(const GrowthModelSettings& settings) {
    std::vector<GrowthModel> models = BuiltInGrowthModels();
    if (settings.user) {
        try {
            models.push_back(UserGrowthModel(*settings.user));
        } catch (const UserError&) {
            // A model that fails its checks is not offered; CheckGrowthModelSettings says why.
        }
    }
    return models;
}

std::optional<GrowthModel> ChosenGrowthModel(const GrowthModelSettings& settings) {
    if (settings.chosen.empty()) {
        return std::nullopt;
    }
    // The list is a temporary that lives until the loop ends, so moving a model out of it leaves
    // the built-in ones intact.
    for (GrowthModel& model : OfferedGrowthModels(settings)) {
        if (model.id == settings.chosen) {
            return std::move(model);
        }
    }
    return std::nullopt;
}

std::vector<GrowthModel> DrawnGrowthModels(const GrowthModelSettings& settings) {
    std::vector<GrowthModel> drawn;
    for (GrowthModel& model : OfferedGrowthModels(settings)) {
        if (std::find(settings.drawn.begin(), settings.drawn.end(), model.id) !=
            settings.drawn.end()) {
            drawn.push_back(std::move(model));
        }
    }
    return drawn;
}

void CheckGrowthModelSettings(const GrowthModelSettings& settings) {
    if (settings.user) {
        // Built only for its exception: a bad user model is thus reported by its own fault, not as
        // an id that is not on offer.
        UserGrowthModel(*settings.user);
    }
    const std::vector<GrowthModel> offered = OfferedGrowthModels(settings);
    const auto check = [&](const std::string& id) {
        if (std::none_of(offered.begin(), offered.end(),
                         [&](const GrowthModel& m) { return m.id == id; })) {
            throw UserError("there is no growth model \"" + id + "\"" +
                            (id == kUserModelId ? " defined" : ""));
        }
    };
    if (!settings.chosen.empty()) {
        check(settings.chosen);
    }
    for (const std::string& id : settings.drawn) {
        check(id);
    }
}

}  // namespace vandrel
