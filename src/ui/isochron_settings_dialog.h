// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include "samples/isochron_settings.h"

class QCheckBox;
class QRadioButton;

// "Isochron settings": which fit's age the charts state first (York's, model 1, or the fit with
// overdispersion, model 3), the errors as 1 sigma with the 95 % interval or the 95 % interval
// alone, and whether the decay constants' errors are added to the age's.
namespace vandrel {

class IsochronSettingsDialog : public QDialog {
    Q_OBJECT
  public:
    explicit IsochronSettingsDialog(const IsochronSettings& settings, QWidget* parent = nullptr);

    // The settings as the dialog's controls now stand.
    IsochronSettings Chosen() const;

  private:
    QRadioButton* m_model1 = nullptr;
    QRadioButton* m_model3 = nullptr;
    QRadioButton* m_oneSigma = nullptr;
    QRadioButton* m_ci95 = nullptr;
    QCheckBox* m_decay = nullptr;
};

}  // namespace vandrel
