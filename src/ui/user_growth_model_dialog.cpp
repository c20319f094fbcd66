// SPDX-License-Identifier: GPL-3.0-or-later
#include "user_growth_model_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QVBoxLayout>

#include "model/user_error.h"

namespace vandrel {
namespace {

// A form for the numbers of a user-defined growth model, which keeps itself open until they can be
// accepted. The constructor fills the fields from a given input or from defaults, and accept reads
// them back into a new input, stores it in m_input and closes the dialog, or shows the problem and
// stays. Values travel through text in both directions, so a start value keeps at most ten
// significant digits.
QString NumberText(double value) {
    return QString::number(value, 'g', 10);
}

// A number as typed, with "." or "," as the decimal point; none for anything else.
std::optional<double> ReadNumber(const QLineEdit& field) {
    // A comma is a decimal point and never groups digits: "3,782" reads as 3.782, while "1,234.5"
    // becomes "1.234.5" and is refused. An empty field gives none as well.
    QString text = field.text().trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

}  // namespace

UserGrowthModelDialog::UserGrowthModelDialog(const std::optional<UserGrowthModelInput>& start,
                                             QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("UserGrowthModelDialog"));
    setWindowTitle(tr("User-defined growth model"));
    // Without a model of the user's yet, the fields start at the Stacey-Kramers second stage.
    const UserGrowthModelInput in = start.value_or(UserGrowthModelInput{
        tr("User-defined").toStdString(), 3700, 11.152, 12.998, 31.23, 9.74, 3.782, true, 137.88});
    auto* layout = new QVBoxLayout(this);
    m_form = new QFormLayout();
    layout->addLayout(m_form);
    m_name = new QLineEdit(QString::fromStdString(in.name), this);
    m_name->setObjectName(QStringLiteral("eModelName"));
    m_name->setMaxLength(80);
    m_form->addRow(tr("Name:"), m_name);
    m_start = AddField("eModelT0", tr("Start age T0 (Ma):"), in.start);
    m_r64 = AddField("eModelR64", tr("206Pb/204Pb at T0:"), in.r64);
    m_r74 = AddField("eModelR74", tr("207Pb/204Pb at T0:"), in.r74);
    m_r84 = AddField("eModelR84", tr("208Pb/204Pb at T0:"), in.r84);
    m_mu = AddField("eModelMu", tr("mu (238U/204Pb):"), in.mu);

    // Both radio buttons share this parent, which makes them exclusive: checking one clears the
    // other without a button group.
    auto* thoriumRow = new QWidget(this);
    auto* thoriumLayout = new QHBoxLayout(thoriumRow);
    thoriumLayout->setContentsMargins(0, 0, 0, 0);
    m_omegaButton = new QRadioButton(tr("omega (232Th/204Pb)"), thoriumRow);
    m_omegaButton->setObjectName(QStringLiteral("rbModelOmega"));
    m_kappaButton = new QRadioButton(tr("kappa (232Th/238U)"), thoriumRow);
    m_kappaButton->setObjectName(QStringLiteral("rbModelKappa"));
    (in.thoriumIsKappa ? m_kappaButton : m_omegaButton)->setChecked(true);
    thoriumLayout->addWidget(m_omegaButton);
    thoriumLayout->addWidget(m_kappaButton);
    m_form->addRow(tr("Thorium given as:"), thoriumRow);
    m_thorium = AddField("eModelThorium", tr("Its value:"), in.thorium);
    m_ratio = AddField("eModelRatio", tr("238U/235U:"), in.u238U235);

    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("lModelProblem"));
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet(QStringLiteral("color: #b00000"));
    m_problem->hide();
    layout->addWidget(m_problem);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // OK leads to the accept below, not straight to QDialog's, so the dialog closes only after the
    // fields are read.
    connect(buttons, &QDialogButtonBox::accepted, this, &UserGrowthModelDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &UserGrowthModelDialog::reject);
    layout->addWidget(buttons);
}

// Needs m_form to exist already. addRow makes a QLabel from the text and ties it to the field, and
// accept later finds it there to name a field in its message.
QLineEdit* UserGrowthModelDialog::AddField(const char* objectName, const QString& label,
                                           double value) {
    auto* field = new QLineEdit(NumberText(value), this);
    field->setObjectName(QString::fromLatin1(objectName));
    m_form->addRow(label, field);
    return field;
}

// The message of the last refused OK; empty before the first one and after an accepted one.
QString UserGrowthModelDialog::Problem() const {
    return m_problem->text();
}

void UserGrowthModelDialog::accept() {
    UserGrowthModelInput in;
    in.name = m_name->text().trimmed().toStdString();
    // Decides how the single thorium value is meant. The number is taken as typed, since switching
    // the buttons does not convert it.
    in.thoriumIsKappa = m_kappaButton->isChecked();
    // Pairs each field with its place in the input, in the form's order from top to bottom, so the
    // first bad field reported is the topmost.
    const struct {
        QLineEdit* field;
        double* value;
    } numbers[] = {{m_start, &in.start},   {m_r64, &in.r64}, {m_r74, &in.r74},
                   {m_r84, &in.r84},       {m_mu, &in.mu},   {m_thorium, &in.thorium},
                   {m_ratio, &in.u238U235}};
    QString problem;
    for (const auto& number : numbers) {
        const std::optional<double> value = ReadNumber(*number.field);
        if (!value) {
            // The label without its colon opens the message, as in: Start age T0 (Ma): "abc" is
            // not a number.
            const QString label = m_form->labelForField(number.field) != nullptr
                                      ? static_cast<QLabel*>(m_form->labelForField(number.field))
                                            ->text()
                                            .remove(QLatin1Char(':'))
                                      : QString();
            // Passing both texts in one arg call keeps a "%1" or "%2" typed by the user from being
            // filled in as a placeholder.
            problem = tr("%1: \"%2\" is not a number.").arg(label, number.field->text());
            number.field->setFocus();
            break;
        }
        *number.value = *value;
    }
    if (problem.isEmpty()) {
        try {
            UserGrowthModel(in);
        } catch (const UserError& e) {
            problem = QString::fromUtf8(e.what());
        }
    }
    // A refusal leaves m_input as it was and the typed texts in place for correcting.
    if (!problem.isEmpty()) {
        m_problem->setText(problem);
        m_problem->show();
        return;
    }
    m_problem->clear();
    m_problem->hide();
    // Stored before QDialog::accept, which announces the result, so that whoever reacts to it
    // finds the new input.
    m_input = in;
    QDialog::accept();
}

}  // namespace vandrel
