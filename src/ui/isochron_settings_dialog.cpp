// SPDX-License-Identifier: GPL-3.0-or-later
#include "isochron_settings_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vandrel {

// Shows a set of isochron settings as controls and turns the controls back into settings. The
// constructor builds two groups of radio buttons, a check box and the OK and Cancel buttons, and
// only then sets them from the settings passed in. The dialog keeps no copy of those settings and
// applies nothing itself: the caller reads Chosen() once exec() has returned Accepted, so Cancel
// leaves the old settings in force.
IsochronSettingsDialog::IsochronSettingsDialog(const IsochronSettings& settings, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("IsochronSettingsDialog"));
    setWindowTitle(tr("Isochron settings"));
    auto* layout = new QVBoxLayout(this);

    auto* modelGroup = new QGroupBox(tr("Error model"), this);
    auto* modelLayout = new QVBoxLayout(modelGroup);
    // Radio buttons exclude each other among those with the same parent. Parented to the dialog
    // itself, the model and error buttons would form one set of four, and choosing a level would
    // clear the model.
    m_model1 = new QRadioButton(tr("Model 1: York's fit, the stated errors alone"), modelGroup);
    m_model1->setObjectName(QStringLiteral("rbIsochronModel1"));
    m_model3 = new QRadioButton(tr("Model 3: with an overdispersion w of the initial 207Pb/204Pb"),
                                modelGroup);
    m_model3->setObjectName(QStringLiteral("rbIsochronModel3"));
    modelLayout->addWidget(m_model1);
    modelLayout->addWidget(m_model3);
    layout->addWidget(modelGroup);

    auto* levelGroup = new QGroupBox(tr("Errors"), this);
    auto* levelLayout = new QVBoxLayout(levelGroup);
    m_oneSigma = new QRadioButton(tr("1σ, with the 95 % interval beside it"), levelGroup);
    m_oneSigma->setObjectName(QStringLiteral("rbIsochron1s"));
    m_ci95 = new QRadioButton(tr("95 % interval"), levelGroup);
    m_ci95->setObjectName(QStringLiteral("rbIsochron95"));
    levelLayout->addWidget(m_oneSigma);
    levelLayout->addWidget(m_ci95);
    layout->addWidget(levelGroup);

    m_decay = new QCheckBox(tr("Add the decay constants' errors (1σ: 238U 0.0535 %, 235U 0.068 %)"),
                            this);
    m_decay->setObjectName(QStringLiteral("cbIsochronDecayErrors"));
    layout->addWidget(m_decay);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    (settings.model == IsochronErrorModel::Model3 ? m_model3 : m_model1)->setChecked(true);
    (settings.level == IsochronErrorLevel::Ci95 ? m_ci95 : m_oneSigma)->setChecked(true);
    m_decay->setChecked(settings.decayConstantErrors);
}

IsochronSettings IsochronSettingsDialog::Chosen() const {
    // A field added to the settings without a control here would come back at its default, not at
    // the value the dialog was opened with.
    IsochronSettings settings;
    // One button of each pair tells the choice, as the constructor checks one and exclusion keeps
    // one checked: Model 3 off means Model 1.
    settings.model =
        m_model3->isChecked() ? IsochronErrorModel::Model3 : IsochronErrorModel::Model1;
    settings.level = m_ci95->isChecked() ? IsochronErrorLevel::Ci95 : IsochronErrorLevel::OneSigma;
    settings.decayConstantErrors = m_decay->isChecked();
    return settings;
}

}  // namespace vandrel
