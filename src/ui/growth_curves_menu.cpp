// SPDX-License-Identifier: GPL-3.0-or-later
#include "growth_curves_menu.h"

#include <QMenu>

#include "growth_model_choice.h"

namespace vandrel {

// Offers the growth models as check items and keeps the ticks and the shared choice in step both
// ways. Toggling an item calls SetDrawn; a change made elsewhere returns through DrawnChanged and
// sets the ticks again, while a changed offer rebuilds the whole list.
GrowthCurvesMenu::GrowthCurvesMenu(QMenu& view, GrowthModelChoice& models)
    : QObject(&view), m_models(models) {
    m_menu = view.addMenu(tr("&Growth curves"));
    m_menu->setObjectName(QStringLiteral("GrowthCurves1"));
    Fill();
    connect(&models, &GrowthModelChoice::OfferChanged, this, &GrowthCurvesMenu::Fill);
    connect(&models, &GrowthModelChoice::DrawnChanged, this, [this] {
        for (QAction* item : m_menu->actions()) {
            // Holds back toggled, so that showing the state does not call SetDrawn in turn.
            const QSignalBlocker quiet(item);
            item->setChecked(m_models.IsDrawn(item->data().toString().toStdString()));
        }
    });
}

void GrowthCurvesMenu::Fill() {
    m_menu->clear();
    for (const GrowthModel& model : m_models.Offered()) {
        // "&" in a menu text marks the shortcut letter; a name's own is doubled.
        QAction* item = m_menu->addAction(
            QString::fromStdString(model.name).replace(QLatin1Char('&'), QStringLiteral("&&")));
        item->setObjectName(QStringLiteral("actCurve_%1").arg(QString::fromStdString(model.id)));
        item->setData(QString::fromStdString(model.id));
        item->setCheckable(true);
        item->setChecked(m_models.IsDrawn(model.id));
        // Connected after setChecked, so the initial tick is not reported as the user's.
        connect(item, &QAction::toggled, this,
                [this, id = model.id](bool on) { m_models.SetDrawn(id, on); });
    }
}

}  // namespace vandrel
