// SPDX-License-Identifier: GPL-3.0-or-later
// The samples' own errors in the grid, the isochron settings and the "Isochron" box, driven as a
// user drives them.
#include <gtest/gtest.h>
#include <qcustomplot.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "files/settings.h"
#include "samples/isochron_settings.h"
#include "samples/sample_table.h"
#include "ui/isochron_box.h"
#include "ui/isochron_settings_dialog.h"
#include "ui/sample_edit_commands.h"
#include "ui/sample_isochron_overlay.h"
#include "ui/sample_table_model.h"
#include "ui/samples_page.h"
#include "ui/sheet_import_dialog.h"
#include "ui_test_support.h"

namespace vandrel::test {
namespace {

// Ten samples on a 1800 Ma line from one initial Pb, with a scatter of their initial
// 207Pb/204Pb of about 0.02 that their errors of 0.005 do not allow: an overdispersed set.
void AddOverdispersedSamples(SampleTable& table) {
    // The spread set lies on y = 13.6 + slope × (x − 16), so only the offsets below move the
    // points off the line.
    const double slope = 0.11017;  // 1800 Ma
    // The offsets add up to 0.001, so they hardly shift the line itself. Their root mean square is
    // about 0.019, nearly four times the error of 0.005 given to each ratio, which is what makes
    // the fit overdispersed.
    const double offsets[] = {0.021, -0.018, 0.030, -0.025, 0.004,
                              0.016, -0.031, 0.012, -0.006, -0.002};
    for (int i = 0; i < 10; ++i) {
        const double x = 16.0 + 0.6 * i;
        // The order matters: AppendRow opens the row, the setters fill it and SaveRow keeps it,
        // once for each sample.
        table.AppendRow();
        table.SetFieldText(SampleField::Sample_No, "D-" + std::to_string(i + 1));
        table.SetFieldText(SampleField::Show, "Y");
        table.SetFieldNumber(SampleField::Pb206Pb204, x);
        // For i = 1, x is 16.6 and the ratio is 13.6 + 0.0661 − 0.018 = 13.6481.
        table.SetFieldNumber(SampleField::Pb207Pb204, 13.6 + slope * (x - 16.0) + offsets[i]);
        // The 208Pb/204Pb ratios lie exactly on a line of slope 1.1, so the scatter is in the
        // uranogenic data alone. Their error and correlation stay unset.
        table.SetFieldNumber(SampleField::Pb208Pb204, 36.0 + 1.1 * (x - 16.0));
        table.SetFieldNumber(SampleField::Pb206Pb204_1s, 0.005);
        table.SetFieldNumber(SampleField::Pb207Pb204_1s, 0.005);
        table.SetFieldNumber(SampleField::Rho_7_6, 0.5);
        table.SaveRow();
    }
}

// Starts from one sample without errors, checks the headings, then edits through the grid's model,
// so that the checks of the values, the undo history and the messages all follow the path of a
// typed cell.
TEST(SampleErrorColumns, FollowTheNineWithToolTipsAndEditAsOtherCellsDo) {
    WindowFixture f;
    SamplesPage* page = f.window.Samples();
    SampleTable& table = f.window.Table();
    table.AppendRow();
    table.SetFieldText(SampleField::Sample_No, "E-1");
    table.SetFieldNumber(SampleField::Pb206Pb204, 18.7);
    table.SaveRow();
    page->Refresh();
    QAbstractItemModel* model = page->Grid()->model();
    const int first = SampleTableModel::FirstErrorColumn();
    // The five error columns take 9 to 13 and the three columns from 14 to 16 follow them, which
    // gives 17. These are ASSERTs because the indices below are built on them.
    ASSERT_EQ(first, 9);
    ASSERT_EQ(SampleTableModel::FirstModelColumn(), 14);
    ASSERT_EQ(model->columnCount(), 17);
    const QString titles[] = {"206Pb/204Pb 1σ", "207Pb/204Pb 1σ", "208Pb/204Pb 1σ", "ρ 7/4-6/4",
                              "ρ 8/4-6/4"};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(model->headerData(first + k, Qt::Horizontal).toString(), titles[k]);
        const QString tip =
            model->headerData(first + k, Qt::Horizontal, Qt::ToolTipRole).toString();
        // Columns k = 0 to 2 are errors and k = 3 and 4 are correlations, so the tip changes its
        // wording at k = 3.
        EXPECT_TRUE(tip.contains(k < 3 ? "1σ absolute" : "Error correlation")) << k;
        EXPECT_TRUE(
            tip.contains(k < 3 ? "empty: the page's % wt" : "empty: the page's correlation"))
            << k;
        // Narrow beside the ratio columns.
        EXPECT_LT(page->Grid()->columnWidth(first + k), page->Grid()->columnWidth(4) + 20);
    }
    EXPECT_EQ(model->headerData(14, Qt::Horizontal).toString(), "Model age (Ma)");
    // The sample has only its 206Pb/204Pb ratio, so its model age, a cell that cannot be edited,
    // is still empty.
    EXPECT_FALSE(model->index(0, 14).flags() & Qt::ItemIsEditable);
    // The model age still follows its row's ratios from its new place.
    EXPECT_TRUE(model->index(0, 14).data().toString().isEmpty());

    // With the first error column at 9, these are columns 10 and 12.
    const QModelIndex sigma7 = model->index(0, first + 1);
    const QModelIndex rho = model->index(0, first + 3);
    EXPECT_TRUE(model->setData(sigma7, "0.00123", Qt::EditRole));
    EXPECT_EQ(table.Records()[0].Pb207Pb204_1s, 0.00123);
    EXPECT_EQ(sigma7.data().toString(), "0.00123");
    // Undo takes the edit back as it does for any cell.
    SampleEditHistory* history = page->History();
    // Stops the test here if the edit was not recorded, since the steps below depend on it.
    ASSERT_TRUE(history->Stack().canUndo());
    history->Undo();
    // Undo must bring back an unset error, shown as an empty cell and not as a zero.
    EXPECT_FALSE(table.Records()[0].Pb207Pb204_1s);
    EXPECT_TRUE(model->index(0, first + 1).data().toString().isEmpty());
    history->Redo();
    EXPECT_EQ(table.Records()[0].Pb207Pb204_1s, 0.00123);
    // Refused, naming the row and the column; the value stays.
    const struct {
        QModelIndex cell;
        const char* typed;
        const char* message;
    } refused[] = {
        {sigma7, "-0.1", "Row 1, column Pb207Pb204_1s: -0.1 is a negative error"},
        {rho, "1.5", "Row 1, column Rho_7_6: 1.5 is a correlation outside [-1, 1]"},
    };
    for (const auto& r : refused) {
        // Clearing the list for each case makes the count of one below mean one message for this
        // edit alone.
        f.messages.errors.clear();
        EXPECT_FALSE(model->setData(r.cell, r.typed, Qt::EditRole));
        ASSERT_EQ(f.messages.errors.size(), 1);
        EXPECT_EQ(f.messages.errors.front(), r.message);
    }
    // The error set by Redo outlasts the refused −0.1, and the correlation that never had a value
    // remains unset after the refused 1.5.
    EXPECT_EQ(table.Records()[0].Pb207Pb204_1s, 0.00123);
    EXPECT_FALSE(table.Records()[0].Rho_7_6);
}

// Calculates with the default settings first, then changes them through the dialog, and reads the
// chart text after each step. The figures in the box are checked last, while model 3 is still the
// choice.
TEST(IsochronSettings, TheChartTextFollowsTheChoiceAndTheBoxListsEveryFigure) {
    WindowFixture f;
    AddOverdispersedSamples(f.window.Table());
    f.window.Samples()->Refresh();
    f.window.Samples()->ShowSamples()->setChecked(true);
    IsochronBox* box = f.window.Samples()->Isochron();
    // Showing the samples is not enough to fill the box: before the first calculation it has no
    // rows and nothing to copy.
    EXPECT_EQ(box->Figures()->rowCount(), 0);
    EXPECT_FALSE(box->CopyButton()->isEnabled());
    f.window.Calculate();
    SampleIsochronOverlay& overlay = f.window.Overlays().Uranogenic();
    // A copy of the text, taken before the dialog changes it.
    const QString model1 = overlay.TextBox()->text();
    // Overdispersed: a second line with the scaled and model-3 figures.
    EXPECT_TRUE(model1.startsWith("Isochron age ")) << model1.toStdString();
    EXPECT_TRUE(model1.contains(QString::fromUtf8(" Ma (1σ | 95 %), MSWD ")))
        << model1.toStdString();
    EXPECT_TRUE(model1.contains("\nOverdispersed: ")) << model1.toStdString();
    EXPECT_TRUE(model1.contains("; model 3: ")) << model1.toStdString();

    // The dialog, answered as a user answers it: model 3, the 95 % interval, decay errors.
    QTimer::singleShot(0, [] {
        // The timer is set before the click because the click does not return while the modal
        // dialog is open. The dialog's own event loop runs this function, which answers and closes
        // it.
        auto* dialog = qobject_cast<IsochronSettingsDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QRadioButton*>("rbIsochronModel3")->setChecked(true);
        dialog->findChild<QRadioButton*>("rbIsochron95")->setChecked(true);
        dialog->findChild<QCheckBox*>("cbIsochronDecayErrors")->setChecked(true);
        dialog->accept();
    });
    box->SettingsButton()->click();
    const IsochronSettings chosen{IsochronErrorModel::Model3, IsochronErrorLevel::Ci95, true};
    EXPECT_EQ(f.window.Overlays().Settings(), chosen);
    // No second Calculate is called: accepting the dialog must by itself renew the text on the
    // chart.
    const QString model3 = overlay.TextBox()->text();
    EXPECT_TRUE(model3.contains(QString::fromUtf8(" Ma (95 %, with λ errors, model 3), w = ")))
        << model3.toStdString();
    // The line on overdispersion belongs to the model 1 text; with model 3 chosen the text is a
    // single line.
    EXPECT_FALSE(model3.contains('\n')) << model3.toStdString();

    // Cancel changes nothing.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<IsochronSettingsDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // A button is changed before the dialog is rejected, so that settings applied at the click
        // instead of on accepting would be noticed.
        dialog->findChild<QRadioButton*>("rbIsochronModel1")->setChecked(true);
        dialog->reject();
    });
    box->SettingsButton()->click();
    EXPECT_EQ(f.window.Overlays().Settings(), chosen);

    // The box: every figure, with more digits than the chart.
    QTableWidget* figures = box->Figures();
    ASSERT_GT(figures->rowCount(), 20);
    QStringList names;
    for (int row = 0; row < figures->rowCount(); ++row) {
        // Column 0 holds the names of the figures.
        names << figures->item(row, 0)->text();
    }
    // The names come from both isochrons, and the scaled model 1 error is among them although
    // model 3 is chosen: the choice shapes the chart text, not the list. The names hold × and √,
    // hence fromUtf8.
    for (const char* name :
         {"207 isochron, p (probability of fit)", "207 isochron, age 1σ × √MSWD (Ma)",
          "207 isochron, model 3, w (207Pb/204Pb)", "208 isochron, Th/U since the isochron age",
          "208 isochron, Th/U 1σ"}) {
        EXPECT_TRUE(names.contains(QString::fromUtf8(name))) << name;
    }
    // Emptied first, so that text left from before cannot pass for the copy.
    QApplication::clipboard()->clear();
    box->CopyButton()->click();
    const QString copied = QApplication::clipboard()->text();
    // Each row is copied as name, tab, value and a line end, with no heading line, so the line
    // ends equal the rows.
    EXPECT_EQ(copied.count('\n'), figures->rowCount());
    EXPECT_TRUE(copied.startsWith("207 isochron, n\t10\n")) << copied.toStdString();

    // Without the samples on the charts the box is empty again.
    f.window.Samples()->ShowSamples()->setChecked(false);
    // The box is read after a new calculation made with the samples hidden.
    f.window.Calculate();
    EXPECT_EQ(figures->rowCount(), 0);
}

// One window saves the choice and exits; a second, with its own fixture, must begin with the
// defaults and take the choice from the session file alone.
TEST(IsochronSettings, KeptInTheSettingsFileAndInSessions) {
    // Declared outside the block, so the session file outlives the first window.
    QTemporaryDir sessions;
    const QString session = QDir(sessions.path()).filePath("iso.vandrel");
    const IsochronSettings chosen{IsochronErrorModel::Model3, IsochronErrorLevel::OneSigma, true};
    {
        WindowFixture f;
        f.window.Overlays().SetIsochronSettings(chosen);
        // The file dialog's answer has to be set before the command that asks for it.
        f.dialogs.answer = session;
        f.window.SaveSession();
        f.Find<QAction>("Exit1")->trigger();
        const Settings settings = ReadSettings(SettingsPaths(f.appData.path().toStdString()));
        EXPECT_EQ(ReadIsochronSettings(settings.ini), chosen);
        // The stored text is checked as well, because reading back alone would still pass if
        // writer and reader changed their format together.
        EXPECT_EQ(settings.ini.Get("Isochron", "ErrorModel"), "3");
    }
    WindowFixture f;
    EXPECT_EQ(f.window.Overlays().Settings(), IsochronSettings{});
    f.dialogs.answer = session;
    f.window.OpenSession();
    EXPECT_EQ(f.window.Overlays().Settings(), chosen);
}

TEST(SheetImportDialogErrors, HasTheFiveErrorColumnsAndTheirUnits) {
    WindowFixture f;
    // Built as the window builds it; the entries are there before a workbook is open.
    Settings settings = DefaultSettings(SettingsPaths(f.appData.path().toStdString()));
    ImportMemory memory;
    // The dialog needs a table to be built, but nothing is imported here, so every operation does
    // nothing. It is declared before the dialog and therefore destroyed after it.
    struct NoTable : ImportTable {
        void DeleteAllRows() override {}
        void AppendRow() override {}
        void SetFieldText(std::size_t, const std::string&) override {}
        void SetFieldNumber(std::size_t, double) override {}
        void SaveRow() override {}
        void CancelRow() override {}
        void SaveAndReload() override {}
    } table;
    SheetImportDialog dialog({f.dialogs, f.messages, memory, settings, table, '.', QString()});
    for (std::size_t k = 0; k < kSampleErrorFieldCount; ++k) {
        ASSERT_NE(dialog.ErrorColumnEntry(k), nullptr);
    }
    // Index 1 is the second choice of each list.
    EXPECT_EQ(dialog.ErrorSigmas()->itemText(1), "2σ");
    EXPECT_EQ(dialog.ErrorPercent()->itemText(1), "per cent");
}

}  // namespace
}  // namespace vandrel::test
