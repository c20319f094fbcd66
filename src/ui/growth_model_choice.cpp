// SPDX-License-Identifier: GPL-3.0-or-later
#include "growth_model_choice.h"

#include <algorithm>

namespace vandrel {

// Holds the growth model settings and announces which part of them changed. A value is stored
// before its signal goes out, so slots read the new state; Choose and SetDrawn stay silent when
// nothing changes, which stops echoes from the widgets that follow.
bool GrowthModelChoice::IsDrawn(const std::string& id) const {
    return std::find(m_settings.drawn.begin(), m_settings.drawn.end(), id) !=
           m_settings.drawn.end();
}

void GrowthModelChoice::Choose(const std::string& id) {
    if (id == m_settings.chosen) {
        return;
    }
    m_settings.chosen = id;
    emit ChosenChanged();
}

void GrowthModelChoice::DefineUserModel(const UserGrowthModelInput& input) {
    // The returned model is dropped: the call is there to throw on bad input before anything is
    // stored.
    UserGrowthModel(input);
    m_settings.user = input;
    emit OfferChanged();
    m_settings.chosen = std::string(kUserModelId);
    emit ChosenChanged();
    if (IsDrawn(std::string(kUserModelId))) {
        emit DrawnChanged();
    }
}

void GrowthModelChoice::SetDrawn(const std::string& id, bool drawn) {
    if (drawn == IsDrawn(id)) {
        return;
    }
    if (drawn) {
        m_settings.drawn.push_back(id);
    } else {
        std::erase(m_settings.drawn, id);
    }
    emit DrawnChanged();
}

void GrowthModelChoice::Restore(const GrowthModelSettings& settings) {
    CheckGrowthModelSettings(settings);
    // A new user model also counts as a change of the chosen and drawn ones, since the same id may
    // now stand for other values.
    const bool offer = settings.user != m_settings.user;
    const bool chosen = offer || settings.chosen != m_settings.chosen;
    const bool drawn = offer || settings.drawn != m_settings.drawn;
    m_settings = settings;
    if (offer) {
        emit OfferChanged();
    }
    if (chosen) {
        emit ChosenChanged();
    }
    if (drawn) {
        emit DrawnChanged();
    }
}

}  // namespace vandrel
