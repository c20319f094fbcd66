// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>

#include <algorithm>

#include "model/model_controller.h"
#include "model/model_fit_likelihood.h"
#include "model/model_fit_report.h"
#include "model/number_text.h"
#include "ui/definition_page_widget.h"
#include "ui/fit_dialog.h"
#include "ui/samples_page.h"
#include "ui_test_support.h"

namespace vandrel::test {
namespace {

// The grid of the fit's own checks, made by the two-stage model from the window's own page:
// mu1 = 9.6 + 0.03 (i + 0.5), change -0.3 + 0.06 (j + 0.5), T2 1800 Ma, no noise, errors 0.05 %
// with correlation 0.9 from the page. A first row far off the grid does not show and must not
// enter the fit.
constexpr double kTrueT2 = 1800.0;

void FillGrid(WindowFixture& f) {
    f.window.Definition()->SetText("eWeight6", "0.05");
    f.window.Definition()->SetText("eWeight7", "0.05");
    f.window.Definition()->SetText("eR_Coeff", "0.9");
    f.window.Definition()->SetText("eTSigma", "0");
    f.window.Controller().ReadParameters();
    const FitSettings settings = FitSettingsOf(f.window.Controller().params);
    const StageFactors factors = StageFactorsAt(settings, kTrueT2);
    std::vector<SampleRecord> rows;
    SampleRecord hidden;
    hidden.Sample_No = "hidden";
    hidden.Show = "N";
    hidden.Pb206Pb204 = 30.0;
    hidden.Pb207Pb204 = 20.0;
    rows.push_back(hidden);
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 10; ++j) {
            const double mu1 = 9.6 + 0.03 * (i + 0.5);
            const double mu2 = mu1 * (1.0 - 0.3 + 0.06 * (j + 0.5));
            SampleRecord r;
            r.Sample_No = "g" + std::to_string(10 * i + j);
            r.Show = "Y";
            r.Pb206Pb204 = settings.x0 + mu1 * factors.a8 + mu2 * factors.b8;
            r.Pb207Pb204 = settings.y0 + mu1 * factors.a5 + mu2 * factors.b5;
            rows.push_back(r);
        }
    }
    f.window.Table().ReplaceRecords(rows);
    f.window.Samples()->Refresh();
}

FitDialog* OpenDialog(WindowFixture& f) {
    QAction* entry = f.window.menuBar()->findChild<QAction*>(QStringLiteral("Fitmodeltosamples1"));
    EXPECT_NE(entry, nullptr);
    if (entry != nullptr) {
        entry->trigger();
    }
    QApplication::processEvents();
    return f.window.FitWindow();
}

// Only the parameters of the grid: T2 and the means and spreads of mu and its change.
void FreeOnly(FitDialog& dialog, std::initializer_list<FitParam> free) {
    for (std::size_t i = 0; i < kFitParamCount; ++i) {
        dialog.FreeBox(static_cast<FitParam>(i))->setChecked(false);
    }
    for (FitParam p : free) {
        dialog.FreeBox(p)->setChecked(true);
    }
}

bool RunToEnd(FitDialog& dialog) {
    QSignalSpy ended(&dialog, &FitDialog::FitEnded);
    dialog.findChild<QPushButton*>(QStringLiteral("btFitStart"))->click();
    return ended.count() > 0 || ended.wait(60000);
}

const FitSummary::Parameter& ParameterNamed(const FitSummary& fit, const std::string& name) {
    for (const FitSummary::Parameter& p : fit.parameters) {
        if (p.name == name) {
            return p;
        }
    }
    throw std::runtime_error("no parameter " + name);
}

TEST(FitDialog, FitsTheShownSamplesOnItsThreadAndPutsTheFitOnThePage) {
    WindowFixture f;
    FillGrid(f);
    FitDialog* dialog = OpenDialog(f);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    // Nothing to copy or apply before a fit.
    EXPECT_FALSE(dialog->findChild<QPushButton*>(QStringLiteral("btFitApply"))->isEnabled());
    FreeOnly(*dialog, {FitParam::T2, FitParam::M1, FitParam::S1, FitParam::P, FitParam::Sp});
    ASSERT_TRUE(RunToEnd(*dialog));
    ASSERT_TRUE(f.messages.errors.isEmpty()) << f.messages.errors.join('\n').toStdString();
    ASSERT_TRUE(dialog->Fit().has_value());
    const FitSummary& fit = *dialog->Fit();
    EXPECT_EQ(f.window.LastFit(), fit);

    // The figures of the fit's own check on this grid: T2 1808.1 Ma, 1706.9 to 1898.5.
    const FitSummary::Parameter& t2 = ParameterNamed(fit, "T2");
    EXPECT_TRUE(t2.free);
    EXPECT_NEAR(t2.value, 1808.1, 0.5);
    ASSERT_TRUE(t2.low && t2.high);
    EXPECT_LT(*t2.low, kTrueT2);
    EXPECT_GT(*t2.high, kTrueT2);
    EXPECT_FALSE(ParameterNamed(fit, "tau").free);
    // The hidden first row stays out: the fitted samples are the table's rows 1 to 100.
    ASSERT_EQ(fit.samples.size(), 100u);
    EXPECT_EQ(fit.samples.front().index, 1);
    EXPECT_EQ(fit.samples.back().index, 100);

    // The table shows each parameter with its interval, and the progress bar ran to its end.
    QTableWidget* table = dialog->Parameters();
    ASSERT_EQ(table->rowCount(), static_cast<int>(kFitParamCount));
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("T2"));
    EXPECT_NEAR(table->item(0, 1)->text().toDouble(), t2.value, 0.01);
    EXPECT_NEAR(table->item(0, 2)->text().toDouble(), *t2.low, 0.01);
    EXPECT_EQ(table->item(1, 2)->text(), QString());  // tau is fixed: no interval
    EXPECT_EQ(dialog->Samples()->rowCount(), 100);
    EXPECT_EQ(dialog->Progress()->value(), dialog->Progress()->maximum());

    // Copy: tab-separated lines whose numbers read back as the fit's own.
    dialog->findChild<QPushButton*>(QStringLiteral("btFitCopy"))->click();
    const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
    ASSERT_GT(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("Parameter\tValue\tLow 95%\tHigh 95%\tFree"));
    const QStringList t2Cells = lines[1].split(QLatin1Char('\t'));
    ASSERT_EQ(t2Cells.size(), 5);
    EXPECT_EQ(t2Cells[0], QStringLiteral("T2"));
    EXPECT_EQ(t2Cells[1].toDouble(), t2.value);
    EXPECT_EQ(t2Cells[2].toDouble(), *t2.low);
    EXPECT_EQ(t2Cells[4], QStringLiteral("yes"));
    EXPECT_TRUE(lines.contains(QStringLiteral("-2 log L\t") +
                               QString::fromStdString(CsvNumber(fit.minus2LogL))));

    // Apply: the page holds the fit's values as its fields show them, and a Calculate draws the
    // fitted population over the samples.
    dialog->findChild<QPushButton*>(QStringLiteral("btFitApply"))->click();
    for (const auto& [field, text] : fit.pageValues) {
        EXPECT_EQ(f.Find<QLineEdit>(field.c_str())->text().toStdString(), text) << field;
    }
    // The page shows T2 to a tenth of a million years.
    EXPECT_NEAR(f.Find<QLineEdit>("eT2")->text().toDouble(), t2.value, 0.05);
    f.window.Calculate();
    EXPECT_TRUE(f.messages.errors.isEmpty()) << f.messages.errors.join('\n').toStdString();
    EXPECT_NEAR(f.window.Controller().params.t2, t2.value, 0.05);
    EXPECT_FALSE(f.window.Controller().run.points.empty());
}

TEST(FitDialog, CancelStopsARunningFitWhileTheWindowAnswers) {
    WindowFixture f;
    FillGrid(f);
    FitDialog* dialog = OpenDialog(f);
    ASSERT_NE(dialog, nullptr);
    QSignalSpy ended(dialog, &FitDialog::FitEnded);
    dialog->findChild<QPushButton*>(QStringLiteral("btFitStart"))->click();
    ASSERT_TRUE(dialog->Running());
    EXPECT_FALSE(dialog->findChild<QPushButton*>(QStringLiteral("btFitStart"))->isEnabled());
    // While the fit runs the window takes typing, and the progress bar moves from its timer.
    f.Type("eNPoints", QStringLiteral("77"));
    EXPECT_EQ(f.Find<QLineEdit>("eNPoints")->text(), QStringLiteral("77"));
    QTRY_VERIFY_WITH_TIMEOUT(dialog->Progress()->value() > 0 || !dialog->Running(), 30000);
    ASSERT_TRUE(dialog->Running()) << "the fit ended before it could be cancelled";
    dialog->findChild<QPushButton*>(QStringLiteral("btFitCancel"))->click();
    ASSERT_TRUE(ended.count() > 0 || ended.wait(30000));
    EXPECT_FALSE(dialog->Running());
    EXPECT_FALSE(dialog->Fit().has_value());
    EXPECT_FALSE(f.window.LastFit().has_value());
    EXPECT_TRUE(f.messages.errors.isEmpty()) << f.messages.errors.join('\n').toStdString();
    EXPECT_TRUE(dialog->findChild<QPushButton*>(QStringLiteral("btFitStart"))->isEnabled());
}

TEST(FitDialog, SamplesTheFitCannotUseAreRefusedAtTheWindowsMessageBoundary) {
    WindowFixture f;
    f.window.Table().ReplaceRecords({});
    FitDialog* dialog = OpenDialog(f);
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QPushButton*>(QStringLiteral("btFitStart"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->Running(), 10000);
    ASSERT_EQ(f.messages.errors.size(), 1);
    EXPECT_FALSE(f.messages.errors[0].startsWith(QStringLiteral("Internal error")))
        << f.messages.errors[0].toStdString();
    EXPECT_FALSE(dialog->Fit().has_value());
}

TEST(FitDialog, ASessionSavedAfterAFitShowsTheFitWhenOpened) {
    std::optional<FitSummary> saved;
    QString file;
    QTemporaryDir folder;
    {
        WindowFixture f;
        FillGrid(f);
        FitDialog* dialog = OpenDialog(f);
        ASSERT_NE(dialog, nullptr);
        FreeOnly(*dialog, {FitParam::T2, FitParam::P});
        ASSERT_TRUE(RunToEnd(*dialog));
        ASSERT_TRUE(dialog->Fit().has_value());
        saved = dialog->Fit();
        file = QDir(folder.path()).filePath(QStringLiteral("fit.vandrel"));
        f.dialogs.answer = file;
        f.window.SaveSession();
        ASSERT_TRUE(f.messages.errors.isEmpty()) << f.messages.errors.join('\n').toStdString();
    }
    WindowFixture f;
    EXPECT_FALSE(f.window.LastFit().has_value());
    f.dialogs.answer = file;
    f.window.OpenSession();
    ASSERT_TRUE(f.messages.errors.isEmpty()) << f.messages.errors.join('\n').toStdString();
    ASSERT_TRUE(f.window.LastFit().has_value());
    // Everything but the order of the page values, which a session keeps by name.
    FitSummary expected = *saved;
    std::sort(expected.pageValues.begin(), expected.pageValues.end());
    EXPECT_EQ(*f.window.LastFit(), expected);
    FitDialog* dialog = OpenDialog(f);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->Parameters()->rowCount(), static_cast<int>(kFitParamCount));
    EXPECT_NEAR(dialog->Parameters()->item(0, 1)->text().toDouble(), saved->parameters[0].value,
                0.01);
    EXPECT_TRUE(dialog->findChild<QPushButton*>(QStringLiteral("btFitApply"))->isEnabled());
}

}  // namespace
}  // namespace vandrel::test
