// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <qcustomplot.h>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>

#include "model/growth_model.h"
#include "samples/sample_table.h"
#include "session/session_file.h"
#include "ui/chart_page.h"
#include "ui/growth_curve_overlay.h"
#include "ui/growth_curves_menu.h"
#include "ui/growth_model_choice.h"
#include "ui/sample_isochron_overlay.h"
#include "ui/sample_table_model.h"
#include "ui/samples_page.h"
#include "ui/user_growth_model_dialog.h"
#include "ui_test_support.h"

namespace vandrel::test {
namespace {

// Drives a test window through the ways a lead growth model is used: picking one for the samples'
// model ages, typing in a user's own, drawing model curves on the charts, and saving and reopening
// all of it in a session. A pick in the Samples page's box changes the model columns, their tool
// tips and the isochron texts, while the curves menu separately decides what the charts draw. Both
// keep their state in the page's GrowthModels(). Rows are written here straight into the table, so
// each test that adds some calls Refresh() before it reads the page.
void AddSample(SampleTable& table, const char* number, double r64, double r74, double r84) {
    // None of the calls below names a row: the fields go to the row just appended, and SaveRow
    // comes last, once all five are set.
    table.AppendRow();
    table.SetFieldText(SampleField::Sample_No, number);
    table.SetFieldText(SampleField::Show, "Y");
    table.SetFieldNumber(SampleField::Pb206Pb204, r64);
    table.SetFieldNumber(SampleField::Pb207Pb204, r74);
    table.SetFieldNumber(SampleField::Pb208Pb204, r84);
    table.SaveRow();
}

// Picks the box's entry as a user does, by its text.
void Pick(QComboBox* box, const QString& text) {
    const int entry = box->findText(text);
    // findText gives -1 for a text the box does not hold. ASSERT_GE then leaves only this helper:
    // the calling test is marked failed but runs on with the box unchanged.
    ASSERT_GE(entry, 0) << text.toStdString();
    box->setCurrentIndex(entry);
    // QComboBox emits activated only for a user's own action, not for setCurrentIndex, so the
    // signal is sent by hand.
    emit box->activated(entry);
}

TEST(GrowthModelChoiceBox, TheModelColumnsFollowTheModelChosenAndNameIt) {
    WindowFixture f;
    SamplesPage* page = f.window.Samples();
    AddSample(f.window.Table(), "AJ", 18.23247, 15.65199, 38.5167);
    page->Refresh();
    QComboBox* box = page->ModelChoiceBox();
    ASSERT_NE(box, nullptr);
    // The page's own model is entry 0, the built-in models are entries 1 to 6, and the entry that
    // asks for a model comes last at 7.
    ASSERT_EQ(box->count(), 8);
    EXPECT_EQ(box->itemText(0), "the Definition page's reference model");
    EXPECT_EQ(box->currentIndex(), 0);
    // The literal is split after \xA8 because a hex escape takes every hex digit that follows: the
    // d and e of the name would be read as part of it.
    EXPECT_EQ(box->itemText(4), QString::fromUtf8("Albar\xC3\xA8"
                                                  "de & Juteau (1984)"));
    EXPECT_EQ(box->itemText(7), "User-defined...");

    const QAbstractItemModel* grid = page->Grid()->model();
    const int age = SampleTableModel::FirstModelColumn();
    // Kept as text before any pick, so that going back to entry 0 at the end can be compared with
    // what the page showed at first.
    const QString pageAge = grid->index(0, age).data().toString();
    EXPECT_EQ(grid->headerData(age, Qt::Horizontal, Qt::ToolTipRole).toString(),
              "Model age (Ma) against the Definition page's Stacey-Kramers model");

    Pick(box, box->itemText(4));
    // The model columns stand side by side from FirstModelColumn(), the age first, so age + 1 and
    // age + 2 read the other two values of the same sample.
    EXPECT_EQ(grid->index(0, age).data().toString(), "428.396");
    EXPECT_EQ(grid->index(0, age + 1).data().toString(), "9.8591");
    EXPECT_EQ(grid->index(0, age + 2).data().toString(), "4.0749");
    EXPECT_EQ(grid->headerData(age, Qt::Horizontal).toString(), "Model age (Ma)");
    EXPECT_THAT(grid->headerData(age + 1, Qt::Horizontal, Qt::ToolTipRole).toString().toStdString(),
                testing::EndsWith("against Albar\xC3\xA8"
                                  "de & Juteau (1984)"));

    Pick(box, box->itemText(0));
    EXPECT_EQ(grid->index(0, age).data().toString(), pageAge);
}

TEST(GrowthModelChoiceBox, UserDefinedAsksForAModelAndKeepsTheOldChoiceWhenCancelled) {
    WindowFixture f;
    SamplesPage* page = f.window.Samples();
    AddSample(f.window.Table(), "SK", 13.5, 14.5, 33.0);
    page->Refresh();
    QComboBox* box = page->ModelChoiceBox();
    Pick(box, "Cumming & Richards (1975), model III");
    std::optional<UserGrowthModelInput> answer;
    int asked = 0;
    // The lambda holds answer by reference: empty now, it acts as a cancelled dialog, and once
    // answer is assigned below the same callback acts as a confirmed one.
    page->SetUserModelAsk([&](const std::optional<UserGrowthModelInput>&) {
        ++asked;
        return answer;
    });
    Pick(box, "User-defined...");
    EXPECT_EQ(asked, 1);
    // Pick had already moved the box to "User-defined...", so this shows that a cancelled question
    // puts the box back as well as leaving the stored choice alone.
    EXPECT_EQ(box->currentText(), "Cumming & Richards (1975), model III");
    EXPECT_EQ(page->GrowthModels().Settings().chosen, "cumming-richards");

    // The Stacey-Kramers second stage typed in: the published model age.
    answer = UserGrowthModelInput{"My SK", 3700, 11.152, 12.998, 31.23, 9.74, 36.84, false, 137.88};
    Pick(box, "User-defined...");
    EXPECT_EQ(box->currentText(), "My SK");
    ASSERT_EQ(box->count(), 9);
    // The new model takes entry 7 and "User-defined..." moves behind it, which is why the entries
    // are picked by text and not by number.
    EXPECT_EQ(box->itemText(7), "My SK");
    EXPECT_EQ(
        page->Grid()->model()->index(0, SampleTableModel::FirstModelColumn()).data().toString(),
        "2509.672");
    // The dialog starts from the model the user defined last.
    std::optional<UserGrowthModelInput> offered;
    // This callback replaces the first one. It copies what it is offered, to be checked after the
    // pick, and returns nothing, so the pick counts as cancelled and "My SK" stays chosen.
    page->SetUserModelAsk([&](const std::optional<UserGrowthModelInput>& current) {
        offered = current;
        return std::optional<UserGrowthModelInput>();
    });
    Pick(box, "User-defined...");
    ASSERT_TRUE(offered);
    EXPECT_EQ(offered->name, "My SK");
    EXPECT_EQ(box->currentText(), "My SK");
}

TEST(GrowthModelChoiceBox, TheIsochronTextsAndToolTipsNameTheModelChosen) {
    WindowFixture f;
    SampleTable& table = f.window.Table();
    AddSample(table, "I-1", 17.0, 15.40, 37.0);
    AddSample(table, "I-2", 18.0, 15.475, 38.0);
    AddSample(table, "I-3", 19.0, 15.545, 39.1);
    f.window.Samples()->Refresh();
    f.window.Samples()->ShowSamples()->setChecked(true);
    f.window.Calculate();
    SampleIsochronOverlay& overlay = f.window.Overlays().Uranogenic();
    const QString text = overlay.TextBox()->text();
    ASSERT_TRUE(text.startsWith("Isochron age ")) << text.toStdString();
    // With the page's own model the text is a single line, so the second line expected below comes
    // from the pick alone.
    EXPECT_FALSE(text.contains('\n'));

    QComboBox* box = f.window.Samples()->ModelChoiceBox();
    Pick(box, "Maltese & Mezger (2020)");
    EXPECT_EQ(overlay.TextBox()->text(), text + "\nModel ages against Maltese & Mezger (2020)");
    EXPECT_TRUE(f.window.Overlays().Thorogenic().TextBox()->text().endsWith(
        "\nModel ages against Maltese & Mezger (2020)"));
    Pick(box, "the Definition page's reference model");
    // Equality with the first text shows that the added line is taken away again, with no line
    // break left behind.
    EXPECT_EQ(overlay.TextBox()->text(), text);
}

TEST(UserGrowthModelDialogChecks, RefusesWhatIsNotAModelNamingTheField) {
    UserGrowthModelDialog dialog(std::nullopt);
    const auto field = [&](const char* name) {
        return dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
    };
    const struct {
        const char* field;
        const char* text;
        const char* message;
    } cases[] = {
        {"eModelT0", "old", "Start age T0 (Ma): \"old\" is not a number."},
        {"eModelT0", "5000",
         "The start age T0 of a user-defined model must be above 0 and at most 4600 Ma (it is "
         "5000)."},
        {"eModelR74", "-2",
         "The 207Pb/204Pb of a user-defined model must be a number above 0 (it is -2)."},
        {"eModelThorium", "-1", "must be a number of 0 or more (it is -1)."},
        {"eModelRatio", "0", "The 238U/235U of a user-defined model must be a number above 0"},
    };
    // One dialog serves all cases. Each spoils a single field and then puts its old text back, so
    // the next case meets only its own error. Messages are matched by a part, since some cases
    // give only the piece that matters.
    for (const auto& c : cases) {
        QLineEdit* edit = field(c.field);
        ASSERT_NE(edit, nullptr) << c.field;
        const QString before = edit->text();
        edit->setText(QString::fromLatin1(c.text));
        dialog.accept();
        EXPECT_NE(dialog.result(), QDialog::Accepted) << c.field;
        EXPECT_THAT(dialog.Problem().toStdString(), testing::HasSubstr(c.message)) << c.field;
        edit->setText(before);
    }
    // The other fields hold their starting values again, so accepting now also shows that those
    // form a valid model and that the earlier refusals left nothing behind.
    field("eModelT0")->setText("2900,5");  // a decimal comma is read as a point
    dialog.findChild<QLineEdit*>(QStringLiteral("eModelName"))->setText("Mine");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Input().start, 2900.5);
    EXPECT_EQ(dialog.Input().name, "Mine");
    EXPECT_TRUE(dialog.Input().thoriumIsKappa);
    EXPECT_EQ(dialog.Problem(), QString());
}

TEST(GrowthCurveCharts, ACheckedModelIsDrawnWithItsAgesLegendAndColourInBothPalettes) {
    WindowFixture f;
    ChartPage* chart = f.window.Chart(ChartId::Uranogenic);
    QCPLegend* legend = chart->Plot()->legend;
    // Counts and view are taken before any curve is drawn: later checks look at the difference
    // from them, and the last ones ask for exactly these again.
    const int entries = legend->itemCount();
    const int labels = chart->CurveLabelCount();
    const ChartView before = chart->View();
    QMenu* menu = f.window.GrowthCurvesMenuOf()->Menu();
    ASSERT_EQ(menu->actions().size(), 6);
    for (QAction* item : menu->actions()) {
        EXPECT_TRUE(item->isCheckable());
        EXPECT_FALSE(item->isChecked());
    }
    // A menu text needs "&&" to show one ampersand, as a single one marks an accelerator. The
    // legend name checked below has the plain "&".
    EXPECT_EQ(menu->actions()[0]->text(), "Stacey && Kramers (1975), two-stage");

    QAction* cr = menu->findChild<QAction*>(QStringLiteral("actCurve_cumming-richards"));
    QAction* mm = menu->findChild<QAction*>(QStringLiteral("actCurve_maltese-mezger"));
    ASSERT_TRUE(cr && mm);
    // Each trigger flips the check mark: the first draws the curve, the second, near the end,
    // takes it off.
    cr->trigger();
    mm->trigger();
    GrowthCurveOverlay* overlay = f.window.GrowthCurves().front();
    QCPCurve* crCurve = overlay->Curve(2);
    QCPCurve* mmCurve = overlay->Curve(4);
    EXPECT_EQ(legend->itemCount(), entries + 2);
    ASSERT_NE(legend->itemWithPlottable(crCurve), nullptr);
    EXPECT_EQ(crCurve->name(), "Cumming & Richards (1975), model III");
    // From 4509 Ma every 10 Ma to today, on the chart's axes.
    const std::vector<QPointF> points = PlottablePoints(crCurve);
    // Steps of 10 Ma from 4509 down to 9 give 451 points, and today, at 0, is added as the last:
    // 452.
    ASSERT_EQ(points.size(), 452u);
    const PbComposition today = CompositionAt(GrowthModelById("cumming-richards"), 0);
    EXPECT_DOUBLE_EQ(points.back().x(), today.r64);
    EXPECT_DOUBLE_EQ(points.back().y(), today.r74);
    // Ages every 500 Ma, 0 to 4500, on both curves.
    EXPECT_EQ(chart->CurveLabelCount(), labels + 20);
    // Each its own colour, another in the colour-blind safe palette.
    const QColor standard = crCurve->pen().color();
    EXPECT_NE(standard, mmCurve->pen().color());
    f.window.UseColourBlindSafeColours(true);
    EXPECT_NE(crCurve->pen().color(), standard);
    EXPECT_NE(crCurve->pen().color(), mmCurve->pen().color());
    // In the colour-blind safe palette the line style differs too, so the two curves can be told
    // apart without their colours.
    EXPECT_NE(crCurve->pen().style(), mmCurve->pen().style());
    f.window.UseColourBlindSafeColours(false);
    EXPECT_EQ(crCurve->pen().color(), standard);
    // The Thorogenic chart and the 207Pb/206Pb charts draw it too; the others do not.
    EXPECT_EQ(PlottablePoints(f.window.GrowthCurves()[1]->Curve(2)).size(), 452u);
    EXPECT_EQ(PlottablePoints(f.window.GrowthCurves()[2]->Curve(2)).size(), 452u);

    cr->trigger();
    mm->trigger();
    EXPECT_EQ(legend->itemCount(), entries);
    EXPECT_EQ(chart->CurveLabelCount(), labels);
    // Unchecking empties the curve but keeps the plottable, so crCurve can still be read here.
    EXPECT_TRUE(PlottablePoints(crCurve).empty());
    EXPECT_EQ(chart->View(), before);
}

TEST(GrowthCurveCharts, TheUsersModelIsOfferedOnceDefined) {
    WindowFixture f;
    GrowthModelChoice& models = f.window.Samples()->GrowthModels();
    QMenu* menu = f.window.GrowthCurvesMenuOf()->Menu();
    // The model starts at 2000 Ma with a 206Pb/204Pb of 14, the two figures the point checks at
    // the end rest on.
    models.DefineUserModel({"Mine", 2000, 14, 14.8, 34, 10, 40, false, 137.88});
    ASSERT_EQ(menu->actions().size(), 7);
    QAction* mine = menu->findChild<QAction*>(QStringLiteral("actCurve_user"));
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->text(), "Mine");
    mine->trigger();
    // Defining a model does not draw it. The id "user" enters the drawn list through the menu
    // entry.
    EXPECT_EQ(models.Settings().drawn, std::vector<std::string>{"user"});
    // The built-in models hold curves 0 to 5, so the user's model is curve 6.
    QCPCurve* curve = f.window.GrowthCurves().front()->Curve(6);
    EXPECT_EQ(curve->name(), "Mine");
    // 2000 Ma in steps of 10 Ma makes 200 steps and so 201 points, both ends included; the oldest
    // comes first, at the model's start.
    EXPECT_EQ(PlottablePoints(curve).size(), 201u);
    EXPECT_EQ(PlottablePoints(curve).front().x(), 14.0);
}

TEST(GrowthModelSessions, TheWindowSavesItsGrowthModelsAndOpensThemAgain) {
    const QTemporaryDir folder;
    const QString session = folder.filePath(QStringLiteral("curves.vandrel"));
    const QString plain = folder.filePath(QStringLiteral("plain.vandrel"));
    {
        // This window lives only inside the block, so whatever the second window shows later can
        // have come only from the session file.
        WindowFixture f;
        f.dialogs.answer = plain;
        // Saved before anything is changed, this session gives both the file without growth models
        // and, at the end, the way back to the defaults.
        f.window.findChild<QAction*>(QStringLiteral("Savesession1"))->trigger();
        GrowthModelChoice& models = f.window.Samples()->GrowthModels();
        // Defining the model also chooses it for the samples, with no pick in the box: the
        // reopened window is expected to show "Mine".
        models.DefineUserModel({"Mine", 2000, 14, 14.8, 34, 10, 40, false, 137.88});
        f.window.GrowthCurvesMenuOf()
            ->Menu()
            ->findChild<QAction*>(QStringLiteral("actCurve_thorpe-abitibi"))
            ->trigger();
        f.dialogs.answer = session;
        f.window.findChild<QAction*>(QStringLiteral("Savesession1"))->trigger();
        ASSERT_TRUE(f.messages.errors.isEmpty()) << f.messages.errors.join('\n').toStdString();
    }
    // A window whose user changed nothing writes no growth models.
    EXPECT_FALSE(OpenSessionFile(plain.toStdString()).growthModels);

    WindowFixture f;
    f.dialogs.answer = session;
    f.window.findChild<QAction*>(QStringLiteral("Opensession1"))->trigger();
    ASSERT_TRUE(f.messages.errors.isEmpty()) << f.messages.errors.join('\n').toStdString();
    EXPECT_EQ(f.window.Samples()->ModelChoiceBox()->currentText(), "Mine");
    QMenu* menu = f.window.GrowthCurvesMenuOf()->Menu();
    EXPECT_TRUE(menu->findChild<QAction*>(QStringLiteral("actCurve_thorpe-abitibi"))->isChecked());
    // The chosen model and the drawn curves are kept apart: "Mine" comes back as the choice, yet
    // its curve stays unchecked because it was never drawn.
    EXPECT_FALSE(menu->findChild<QAction*>(QStringLiteral("actCurve_user"))->isChecked());
    EXPECT_EQ(PlottablePoints(f.window.GrowthCurves().front()->Curve(5)).size(), 450u);

    // A session without the member puts the defaults back.
    f.dialogs.answer = plain;
    f.window.findChild<QAction*>(QStringLiteral("Opensession1"))->trigger();
    EXPECT_EQ(f.window.Samples()->ModelChoiceBox()->currentIndex(), 0);
    EXPECT_TRUE(PlottablePoints(f.window.GrowthCurves().front()->Curve(5)).empty());
    // Six entries again: opening the plain session removes the user's model itself, not just its
    // choice.
    EXPECT_EQ(menu->actions().size(), 6);
}

}  // namespace
}  // namespace vandrel::test
