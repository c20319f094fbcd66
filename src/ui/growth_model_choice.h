// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QObject>

#include "model/growth_model_settings.h"

// The window's growth models: the one the Samples page's model columns are against, the user's
// own, and the curves the charts draw. The Samples page, the View menu and the charts follow it.
namespace vandrel {

class GrowthModelChoice : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

    const GrowthModelSettings& Settings() const { return m_settings; }
    std::optional<GrowthModel> Chosen() const { return ChosenGrowthModel(m_settings); }
    std::vector<GrowthModel> Offered() const { return OfferedGrowthModels(m_settings); }
    std::vector<GrowthModel> Drawn() const { return DrawnGrowthModels(m_settings); }
    bool IsDrawn(const std::string& id) const;

    // An id on offer, or empty for the Definition page's reference model.
    void Choose(const std::string& id);
    // Checks the user's model (UserError naming the value) and chooses it.
    void DefineUserModel(const UserGrowthModelInput& input);
    void SetDrawn(const std::string& id, bool drawn);
    // All at once, as a session holds it; checked first (UserError), nothing changes then.
    void Restore(const GrowthModelSettings& settings);

  signals:
    void ChosenChanged();
    void OfferChanged();  // the user's model was defined or replaced
    void DrawnChanged();

  private:
    GrowthModelSettings m_settings;
};

}  // namespace vandrel
