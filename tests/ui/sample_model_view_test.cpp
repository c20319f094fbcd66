// SPDX-License-Identifier: GPL-3.0-or-later
#include <vector>

#include <gtest/gtest.h>
#include <qcustomplot.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QRadioButton>
#include <QTableView>

#include "model/growth.h"
#include "model/model_controller.h"
#include "model/pb_model_age.h"
#include "model/reference_model.h"
#include "samples/sample_model.h"
#include "samples/sample_table.h"
#include "ui/chart_output.h"
#include "ui/chart_page.h"
#include "ui/definition_page_widget.h"
#include "ui/page_control.h"
#include "ui/sample_ellipses_plottable.h"
#include "ui/sample_isochron_overlay.h"
#include "ui/sample_table_model.h"
#include "ui/samples_page.h"
#include "ui_test_support.h"

namespace vandrel::test {
namespace {

// Appends a posted row; a ratio given as 0 is left empty.
void AddRow(SampleTable& table, const char* number, const char* show, double r64, double r74,
            double r84) {
    table.AppendRow();
    table.SetFieldText(SampleField::Sample_No, number);
    table.SetFieldText(SampleField::Show, show);
    for (const auto& [field, value] :
         {std::pair{SampleField::Pb206Pb204, r64}, std::pair{SampleField::Pb207Pb204, r74},
          std::pair{SampleField::Pb208Pb204, r84}}) {
        if (value != 0) {
            table.SetFieldNumber(field, value);
        }
    }
    table.SaveRow();
}

QString Cell(const QTableView* grid, int row, int column) {
    return grid->model()->index(row, column).data().toString();
}

TEST(SampleModelColumns, ShowEachRowsModelValuesAndFollowTheReferenceModelAndEdits) {
    WindowFixture f;
    SamplesPage* page = f.window.Samples();
    SampleTable& table = f.window.Table();
    AddRow(table, "SK-1", "Y", 13.5, 14.5, 0);       // no 208Pb: no kappa
    AddRow(table, "NO-207", "Y", 18.5, 0, 38.4);     // no 207Pb: no model values at all
    AddRow(table, "FUTURE", "Y", 20.0, 15.7, 39.5);  // more radiogenic than the model today
    AddRow(table, "NO-AGE", "Y", 30.0, 16.0, 50.0);  // no chord from the start point reaches it
    page->Refresh();
    QTableView* grid = page->Grid();
    const int first = SampleTableModel::FirstModelColumn();
    ASSERT_EQ(grid->model()->columnCount(), first + 3);
    EXPECT_EQ(grid->model()->headerData(first, Qt::Horizontal).toString(), "Model age (Ma)");
    EXPECT_EQ(grid->model()->headerData(first + 1, Qt::Horizontal).toString(), "Model mu");
    EXPECT_EQ(grid->model()->headerData(first + 2, Qt::Horizontal).toString(), "Model kappa");
    for (int c = first; c < first + 3; ++c) {
        EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, c)) & Qt::ItemIsEditable);
        EXPECT_FALSE(grid->model()->setData(grid->model()->index(0, c), "5", Qt::EditRole));
        EXPECT_GT(grid->columnWidth(c),
                  grid->fontMetrics().horizontalAdvance(
                      grid->model()->headerData(c, Qt::Horizontal).toString()));
    }

    // The program starts on the Stacey-Kramers model: a published figure.
    EXPECT_EQ(Cell(grid, 0, first), "2509.672");
    EXPECT_EQ(Cell(grid, 0, first + 1), "7.8444");
    EXPECT_EQ(Cell(grid, 0, first + 2), QString());
    for (int c = first; c < first + 3; ++c) {
        EXPECT_EQ(Cell(grid, 1, c), QString()) << "column " << c;
    }
    EXPECT_TRUE(Cell(grid, 2, first).startsWith('-')) << Cell(grid, 2, first).toStdString();
    EXPECT_FALSE(Cell(grid, 2, first + 2).isEmpty());
    for (int c = first; c < first + 3; ++c) {
        EXPECT_EQ(Cell(grid, 3, c), QString()) << "column " << c;
    }

    // Another reference model: the columns follow at once, without a run.
    f.window.Pages()->SetCurrentPage(f.window.Definition());
    QApplication::processEvents();
    f.Choose("rbSingleStage");
    ASSERT_TRUE(f.Find<QRadioButton>("rbSingleStage")->isChecked());
    const PbModelAgeSolver single(ReferenceModelFor(ReferenceModelChoice::SingleStage));
    const std::optional<double> singleAge = single.ModelAge(13.5, 14.5);
    ASSERT_TRUE(singleAge.has_value());
    EXPECT_EQ(Cell(grid, 0, first), QString::number(*singleAge, 'f', 3));
    EXPECT_NE(Cell(grid, 0, first), "2509.672");
    f.Choose("rbTwoStage");
    EXPECT_EQ(Cell(grid, 0, first), "2509.672");

    // An edit of a ratio in the grid changes the row's model values; the others stay.
    ASSERT_TRUE(grid->model()->setData(grid->model()->index(1, 5), "15.6", Qt::EditRole));
    EXPECT_FALSE(Cell(grid, 1, first).isEmpty());
    EXPECT_FALSE(Cell(grid, 1, first + 2).isEmpty());
    EXPECT_EQ(Cell(grid, 0, first), "2509.672");
    // Nothing of it is kept with the samples: the row holds only what was typed.
    const SampleRecord& edited = table.Records().at(1);
    EXPECT_EQ(edited.Pb207Pb204, 15.6);
}

QCPAbstractLegendItem* LegendEntry(ChartPage* chart, QCPAbstractPlottable* plottable) {
    QCPLegend* legend = chart->Plot()->legend;
    for (int i = 0; i < legend->itemCount(); ++i) {
        auto* entry = qobject_cast<QCPPlottableLegendItem*>(legend->item(i));
        if (entry != nullptr && entry->plottable() == plottable) {
            return entry;
        }
    }
    return nullptr;
}

// Four samples close to a 1000 Ma isochron, one shown sample without 207Pb and one not shown.
void AddIsochronSamples(SampleTable& table) {
    AddRow(table, "I-1", "Y", 17.0, 15.40, 37.0);
    AddRow(table, "I-2", "Y", 18.0, 15.475, 38.0);
    AddRow(table, "I-3", "y", 19.0, 15.545, 39.1);
    AddRow(table, "I-4", "Y", 20.0, 15.62, 40.0);
    AddRow(table, "NO-207", "Y", 18.5, 0, 38.4);
    AddRow(table, "HIDDEN", "N", 25.0, 14.0, 30.0);
}

TEST(SampleIsochronOverlay, ARunWithShownSamplesDrawsTheFitItsTextAndTheEllipses) {
    WindowFixture f;
    AddIsochronSamples(f.window.Table());
    f.window.Samples()->Refresh();
    ChartPage* uranogenic = f.window.Chart(2);
    ChartPage* thorogenic = f.window.Chart(3);
    const int ownSeries = static_cast<int>(uranogenic->Def().series.size());
    SampleIsochronOverlay& overlay = f.window.Overlays().Uranogenic();

    // Not ticked: the samples are not drawn, and nothing of theirs is either.
    f.window.Calculate();
    EXPECT_TRUE(overlay.Isochron()->data()->isEmpty());
    EXPECT_FALSE(overlay.TextBox()->visible());
    EXPECT_TRUE(overlay.Ellipses()->Ellipses().empty());

    f.window.Samples()->ShowSamples()->setChecked(true);
    f.window.Calculate();
    f.window.Pages()->SetCurrentPage(uranogenic);
    QApplication::processEvents();
    uranogenic->Plot()->replot();

    // After every series of the chart's own, whose order stays.
    for (int i = 0; i < ownSeries; ++i) {
        EXPECT_EQ(uranogenic->Plot()->plottable(i), uranogenic->Series(i));
    }
    EXPECT_EQ(uranogenic->Plot()->plottable(ownSeries), overlay.Ellipses());
    EXPECT_EQ(uranogenic->Plot()->plottable(ownSeries + 1), overlay.Isochron());
    EXPECT_EQ(overlay.Isochron()->name(), "Sample isochron");
    EXPECT_NE(LegendEntry(uranogenic, overlay.Isochron()), nullptr);
    // The ellipses lie beneath the markers.
    EXPECT_LT(overlay.Ellipses()->layer()->index(), uranogenic->Series(8)->layer()->index());

    // The line spans the chart's x range along the fit through the samples.
    ASSERT_TRUE(overlay.Isochron()->visible());
    const QCPRange view = uranogenic->Plot()->xAxis->range();
    auto data = overlay.Isochron()->data();
    ASSERT_EQ(data->size(), 2);
    EXPECT_DOUBLE_EQ(data->at(0)->key, view.lower);
    EXPECT_DOUBLE_EQ(data->at(1)->key, view.upper);
    const double slope =
        (data->at(1)->value - data->at(0)->value) / (data->at(1)->key - data->at(0)->key);
    EXPECT_NEAR(slope, 0.0733, 0.003);
    EXPECT_NEAR(data->at(0)->value + slope * (18.0 - view.lower), 15.475, 0.01);
    // Zooming keeps it across the view.
    uranogenic->Plot()->xAxis->setRange(17.5, 18.5);
    EXPECT_DOUBLE_EQ(overlay.Isochron()->data()->at(0)->key, 17.5);
    EXPECT_DOUBLE_EQ(overlay.Isochron()->data()->at(1)->key, 18.5);

    const QString text = overlay.TextBox()->text();
    EXPECT_TRUE(overlay.TextBox()->visible());
    EXPECT_TRUE(text.startsWith("Isochron age ")) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(" Ma (1σ | 95 %), MSWD "))) << text.toStdString();
    EXPECT_TRUE(text.section(QLatin1Char('\n'), 0, 0).endsWith(", n = 4")) << text.toStdString();
    const QString thoroText = f.window.Overlays().Thorogenic().TextBox()->text();
    // The 208 fit's own n, and the 207 fit's n beside the age its Th/U is taken at.
    EXPECT_TRUE(thoroText.startsWith("208 isochron: ")) << thoroText.toStdString();
    EXPECT_TRUE(thoroText.contains(", n = 5; Th/U since the isochron age "))
        << thoroText.toStdString();
    EXPECT_TRUE(thoroText.endsWith(" Ma of the 207 isochron, n = 4")) << thoroText.toStdString();
    EXPECT_TRUE(f.window.Overlays().Thorogenic().Isochron()->visible());
    EXPECT_EQ(thorogenic->Plot()->plottable(ownSeries + 1),
              f.window.Overlays().Thorogenic().Isochron());

    // An ellipse for each shown sample with both ratios, around it and closed.
    const auto& ellipses = overlay.Ellipses()->OutlinesOf();
    ASSERT_EQ(ellipses.size(), 4u);
    EXPECT_EQ(f.window.Overlays().Thorogenic().Ellipses()->Ellipses().size(), 5u);
    double minX = 1e9, maxX = -1e9;
    for (const EllipsePoint& p : ellipses[0]) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    EXPECT_LT(minX, 17.0);
    EXPECT_GT(maxX, 17.0);
    EXPECT_EQ(ellipses[0].front().x, ellipses[0].back().x);
    EXPECT_EQ(overlay.Ellipses()->pen().color(), uranogenic->Series(8)->pen().color());

    // The hover names the sample and its model age.
    const QPointF first = uranogenic->Points(8).front();
    uranogenic->Plot()->xAxis->setRange(16.5, 20.5);
    const QPointF pixel(uranogenic->Plot()->xAxis->coordToPixel(first.x()),
                        uranogenic->Plot()->yAxis->coordToPixel(first.y()));
    const QString tip = uranogenic->ToolTipAt(pixel);
    EXPECT_TRUE(tip.startsWith("Sample I-1, model age ")) << tip.toStdString();
    // The model age as the grid shows it, to its last digit.
    const QString gridAge = f.window.Samples()
                                ->Model()
                                ->index(0, SampleTableModel::FirstModelColumn())
                                .data()
                                .toString();
    EXPECT_EQ(tip.section(QLatin1Char('\n'), 0, 0), "Sample I-1, model age " + gridAge + " Ma");

    // "Copy data" takes the samples' isochron along with the chart's own series.
    QGuiApplication::clipboard()->clear();
    uranogenic->findChild<QAction*>(QStringLiteral("actCopyData"))->trigger();
    const QString header = QGuiApplication::clipboard()->text().section(QLatin1Char('\n'), 0, 0);
    EXPECT_TRUE(header.endsWith("\tSample isochron: 206Pb/204Pb\tSample isochron: 207Pb/204Pb"))
        << header.toStdString();

    // Without the samples ticked the next run leaves none of it.
    f.window.Samples()->ShowSamples()->setChecked(false);
    f.window.Calculate();
    EXPECT_TRUE(overlay.Isochron()->data()->isEmpty());
    EXPECT_FALSE(overlay.TextBox()->visible());
    EXPECT_TRUE(overlay.Ellipses()->Ellipses().empty());
}

// The charts keep each ellipse as the few numbers its points are made from; traced, they are the
// samples' own outlines to the last bit, with the page's errors and with a sample's own.
TEST(SampleIsochronOverlay, TheEllipsesAreTheSamplesOutlinesToTheLastBit) {
    WindowFixture f;
    SampleTable& table = f.window.Table();
    AddIsochronSamples(table);
    table.AppendRow();
    table.SetFieldText(SampleField::Sample_No, "OWN");
    table.SetFieldText(SampleField::Show, "Y");
    table.SetFieldNumber(SampleField::Pb206Pb204, 18.25);
    table.SetFieldNumber(SampleField::Pb207Pb204, 15.5);
    table.SetFieldNumber(SampleField::Pb208Pb204, 38.3);
    table.SetFieldNumber(SampleField::Pb206Pb204_1s, 0.011);
    table.SetFieldNumber(SampleField::Pb207Pb204_1s, 0.007);
    table.SetFieldNumber(SampleField::Pb208Pb204_1s, 0.03);
    table.SetFieldNumber(SampleField::Rho_7_6, -0.4);
    table.SetFieldNumber(SampleField::Rho_8_6, 0.95);
    table.SaveRow();
    f.window.Samples()->Refresh();
    f.window.Samples()->ShowSamples()->setChecked(true);
    f.window.Calculate();

    const RatioErrors errors = RatioErrorsOf(f.window.Controller().params);
    // The isochrons the charts state are those of the shown rows.
    const SampleIsochronReports expectedReports = ReportSampleIsochrons(
        table.Records(), errors, ReferenceModelFor(f.window.Controller().params.referenceModel));
    const auto& reports = f.window.Overlays().Reports();
    ASSERT_TRUE(reports && reports->report207 && expectedReports.report207);
    ASSERT_TRUE(reports->report208 && expectedReports.report208);
    EXPECT_EQ(reports->report207->fit.n, 5);
    EXPECT_EQ(reports->report207->fit.slope, expectedReports.report207->fit.slope);
    EXPECT_EQ(reports->report207->fit.intercept, expectedReports.report207->fit.intercept);
    EXPECT_EQ(reports->report207->age, expectedReports.report207->age);
    EXPECT_EQ(reports->report207->growthIntersections,
              expectedReports.report207->growthIntersections);
    EXPECT_EQ(reports->report208->fit.slope, expectedReports.report208->fit.slope);
    EXPECT_EQ(reports->report208->kappa, expectedReports.report208->kappa);
    for (const bool uranogenic : {true, false}) {
        SCOPED_TRACE(uranogenic ? "uranogenic" : "thorogenic");
        std::vector<std::vector<EllipsePoint>> expected;
        for (const SampleRecord& row : table.Records()) {
            if (IsShownOnCharts(row)) {
                auto outline =
                    uranogenic ? UranogenicEllipse(row, errors) : ThorogenicEllipse(row, errors);
                if (!outline.empty()) {
                    expected.push_back(std::move(outline));
                }
            }
        }
        SampleIsochronOverlay& overlay =
            uranogenic ? f.window.Overlays().Uranogenic() : f.window.Overlays().Thorogenic();
        const auto outlines = overlay.Ellipses()->OutlinesOf();
        ASSERT_EQ(outlines.size(), expected.size());
        for (std::size_t e = 0; e < expected.size(); ++e) {
            ASSERT_EQ(outlines[e].size(), expected[e].size()) << e;
            for (std::size_t k = 0; k < expected[e].size(); ++k) {
                EXPECT_EQ(outlines[e][k].x, expected[e][k].x) << e << " " << k;
                EXPECT_EQ(outlines[e][k].y, expected[e][k].y) << e << " " << k;
            }
        }
        // The chart's ranges take in every point of every outline, and no more.
        double minX = outlines[0][0].x, maxX = minX, minY = outlines[0][0].y, maxY = minY;
        for (const auto& outline : outlines) {
            for (const EllipsePoint& p : outline) {
                minX = std::min(minX, p.x);
                maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y);
                maxY = std::max(maxY, p.y);
            }
        }
        bool found = false;
        const QCPRange keys = overlay.Ellipses()->getKeyRange(found);
        ASSERT_TRUE(found);
        EXPECT_EQ(keys.lower, minX);
        EXPECT_EQ(keys.upper, maxX);
        const QCPRange values = overlay.Ellipses()->getValueRange(found);
        ASSERT_TRUE(found);
        EXPECT_EQ(values.lower, minY);
        EXPECT_EQ(values.upper, maxY);
    }
}

// The chart a run brings up is drawn once, with the samples' isochron and ellipses: drawn first
// without them as the page came up, and again with them, it cost a run with thousands of samples
// a third of its time. The other isochron chart traces its ellipses only when it is drawn.
TEST(SampleIsochronOverlay, TheChartARunBringsUpIsDrawnOnceWithTheSamplesEllipses) {
    WindowFixture f;
    AddIsochronSamples(f.window.Table());
    f.window.Samples()->Refresh();
    f.window.Samples()->ShowSamples()->setChecked(true);
    ChartPage* uranogenic = f.window.Chart(2);
    const SampleEllipsesPlottable* ellipses = f.window.Overlays().Uranogenic().Ellipses();
    // The ellipses each drawing of the chart drew.
    std::vector<std::size_t> drawn;
    QObject::connect(uranogenic->Plot(), &QCustomPlot::afterReplot,
                     [&] { drawn.push_back(ellipses->Ellipses().size()); });
    for (int run = 1; run <= 2; ++run) {
        f.window.Pages()->SetCurrentIndex(0);
        QApplication::processEvents();
        drawn.clear();
        f.window.Calculate();
        QApplication::processEvents();
        EXPECT_EQ(f.window.Pages()->CurrentPage(), uranogenic);
        EXPECT_EQ(drawn, std::vector<std::size_t>{4}) << "run " << run;
    }
    // Asked for, the thorogenic chart's are there without its page shown.
    EXPECT_EQ(f.window.Overlays().Thorogenic().Ellipses()->Ellipses().size(), 5u);
}

// The titles of a chart's legend entries after the catalogue's own series.
QStringList AddedLegendTitles(ChartPage* chart) {
    QStringList titles;
    QCPLegend* legend = chart->Plot()->legend;
    for (int i = 0; i < legend->itemCount(); ++i) {
        const QString title =
            qobject_cast<QCPPlottableLegendItem*>(legend->item(i))->plottable()->name();
        if (title.startsWith(QStringLiteral("Sample "))) {
            titles << title;
        }
    }
    return titles;
}

TEST(SampleIsochronOverlay, TheLegendListsTheSamplesEntriesOnlyWhileTheyDrawSomething) {
    WindowFixture f;
    ChartPage* uranogenic = f.window.Chart(2);
    ChartPage* thorogenic = f.window.Chart(3);
    const QStringList both{"Sample isochron", "Sample error ellipses (95 %)"};
    const auto legendHeight = [](ChartPage* chart) {
        ChartPicture(*chart);  // lays the legend out as pictures show it
        return chart->Plot()->legend->outerRect().height();
    };
    struct Case {
        const char* what;
        bool samples;  // rows in the table
        bool shown;    // "Show samples" ticked
        bool oneRow;   // a single shown sample: an ellipse but no isochron
        QStringList listed;
    };
    const Case cases[] = {
        {"no samples", false, true, false, {}},
        {"samples not shown", true, false, false, {}},
        {"one shown sample", true, true, true, {"Sample error ellipses (95 %)"}},
        {"shown samples", true, true, false, both},
        {"none again", false, true, false, {}},
    };
    int heightWithout = 0;
    for (const Case& c : cases) {
        f.window.Table().ReplaceRecords({});
        if (c.samples && c.oneRow) {
            AddRow(f.window.Table(), "I-1", "Y", 17.0, 15.40, 37.0);
        } else if (c.samples) {
            AddIsochronSamples(f.window.Table());
        }
        f.window.Samples()->Refresh();
        f.window.Samples()->ShowSamples()->setChecked(c.shown);
        f.window.Calculate();
        EXPECT_EQ(AddedLegendTitles(uranogenic), c.listed) << c.what;
        EXPECT_EQ(AddedLegendTitles(thorogenic), c.listed) << c.what;
        // Pictures draw the same legend: without the entries it is that much shorter.
        const int height = legendHeight(uranogenic);
        if (c.listed.isEmpty()) {
            heightWithout = height;
        } else {
            EXPECT_GT(height, heightWithout) << c.what;
        }
    }
    // A session keeps the entries' check boxes also while they are not listed.
    const ChartView view = uranogenic->View();
    ASSERT_GE(view.legend.size(), 2u);
    EXPECT_EQ(view.legend[view.legend.size() - 2].first, "Sample isochron");
    EXPECT_EQ(view.legend.back().first, "Sample error ellipses (95 %)");
}

TEST(SampleIsochronOverlay, TheLegendCheckBoxShowsAndHidesTheEllipses) {
    WindowFixture f;
    AddIsochronSamples(f.window.Table());
    f.window.Samples()->ShowSamples()->setChecked(true);
    f.window.Calculate();
    ChartPage* chart = f.window.Chart(3);
    f.window.Pages()->SetCurrentPage(chart);
    QApplication::processEvents();
    chart->Plot()->replot();
    SampleEllipsesPlottable* ellipses = f.window.Overlays().Thorogenic().Ellipses();
    EXPECT_EQ(ellipses->name(), "Sample error ellipses (95 %)");
    EXPECT_TRUE(ellipses->visible()) << "on by default";
    QCPAbstractLegendItem* entry = LegendEntry(chart, ellipses);
    ASSERT_NE(entry, nullptr);
    const QPoint where = entry->rect().center();
    QTest::mouseClick(chart->Plot(), Qt::LeftButton, {}, where);
    EXPECT_FALSE(ellipses->visible());
    QTest::mouseClick(chart->Plot(), Qt::LeftButton, {}, where);
    EXPECT_TRUE(ellipses->visible());
}

// The legend's check boxes of what the window adds are the user's: a run does not tick again
// what the user unticked, nor untick what the user ticked.
TEST(SampleIsochronOverlay, ARunKeepsTheLegendCheckBoxesAsTheUserLeftThem) {
    WindowFixture f;
    AddIsochronSamples(f.window.Table());
    f.window.Samples()->ShowSamples()->setChecked(true);
    f.window.Calculate();
    ChartPage* chart = f.ShowChart(2);
    SampleIsochronOverlay& overlay = f.window.Overlays().Uranogenic();
    const auto click = [&](QCPAbstractPlottable* plottable) {
        QCPAbstractLegendItem* entry = LegendEntry(chart, plottable);
        ASSERT_NE(entry, nullptr);
        QTest::mouseClick(chart->Plot(), Qt::LeftButton, {}, entry->rect().center());
    };
    ASSERT_TRUE(overlay.Isochron()->visible());
    click(overlay.Isochron());
    click(overlay.Ellipses());
    ASSERT_FALSE(overlay.Isochron()->visible());
    ASSERT_FALSE(overlay.Ellipses()->visible());

    f.window.Calculate();
    f.ShowChart(2);
    EXPECT_FALSE(overlay.Isochron()->visible()) << "the run ticked the isochron again";
    EXPECT_FALSE(overlay.Ellipses()->visible());
    // A run without the samples and one with them again: still as the user left it.
    f.window.Samples()->ShowSamples()->setChecked(false);
    f.window.Calculate();
    f.window.Samples()->ShowSamples()->setChecked(true);
    f.window.Calculate();
    f.ShowChart(2);
    EXPECT_FALSE(overlay.Isochron()->visible());

    click(overlay.Isochron());
    f.window.Calculate();
    f.ShowChart(2);
    EXPECT_TRUE(overlay.Isochron()->visible());
    EXPECT_EQ(overlay.Isochron()->data()->size(), 2) << "the ticked line draws the fit";
}

}  // namespace
}  // namespace vandrel::test
