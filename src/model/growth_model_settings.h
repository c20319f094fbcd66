// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "growth_model.h"

// Which growth models the user works with: the one the samples' model values are against, a
// model of the user's own, and the models drawn on the charts beside the reference curve. The
// window keeps it, a session carries it.
namespace vandrel {

// The id of the user's own model among the choices and the curves drawn.
inline constexpr std::string_view kUserModelId = "user";

struct GrowthModelSettings {
    std::string chosen;                        // empty: the Definition page's reference model
    std::optional<UserGrowthModelInput> user;  // the user's model, once defined
    std::vector<std::string> drawn;            // ids of the curves drawn, in catalogue order

    bool operator==(const GrowthModelSettings&) const = default;
};

// The models on offer: the built-in ones, then the user's where there is one (id "user").
std::vector<GrowthModel> OfferedGrowthModels(const GrowthModelSettings& settings);

// The model of the model values; none for the Definition page's model or an id not on offer.
std::optional<GrowthModel> ChosenGrowthModel(const GrowthModelSettings& settings);

// The models drawn, in the order they are offered.
std::vector<GrowthModel> DrawnGrowthModels(const GrowthModelSettings& settings);

// Throws UserError naming the first id that is not on offer, or the fault of the user's model.
void CheckGrowthModelSettings(const GrowthModelSettings& settings);

}  // namespace vandrel
