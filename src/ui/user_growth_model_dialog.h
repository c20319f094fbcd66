// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QDialog>

#include "model/growth_model.h"

class QFormLayout;
class QLabel;
class QLineEdit;
class QRadioButton;

// "User-defined..." on the Samples page: a single-stage growth model of the user's own, its
// name, start age T0, the three 204 ratios at T0, mu, omega or kappa and 238U/235U. OK checks
// every value and keeps the dialog open with a message naming the field while one is wrong.
namespace vandrel {

class UserGrowthModelDialog : public QDialog {
    Q_OBJECT
  public:
    explicit UserGrowthModelDialog(const std::optional<UserGrowthModelInput>& start,
                                   QWidget* parent = nullptr);

    // The model as accepted; only after OK.
    const UserGrowthModelInput& Input() const { return m_input; }
    // The message of the last refused OK; empty when none.
    QString Problem() const;

    void accept() override;

  private:
    QLineEdit* AddField(const char* objectName, const QString& label, double value);

    QLineEdit* m_name = nullptr;
    QLineEdit* m_start = nullptr;
    QLineEdit* m_r64 = nullptr;
    QLineEdit* m_r74 = nullptr;
    QLineEdit* m_r84 = nullptr;
    QLineEdit* m_mu = nullptr;
    QRadioButton* m_omegaButton = nullptr;
    QRadioButton* m_kappaButton = nullptr;
    QLineEdit* m_thorium = nullptr;
    QLineEdit* m_ratio = nullptr;
    QLabel* m_problem = nullptr;
    QFormLayout* m_form = nullptr;
    UserGrowthModelInput m_input;
};

}  // namespace vandrel
