// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

#include "files/file_error.h"
#include "model/fit_warnings.h"
#include "model/model_controller.h"
#include "model/translatable.h"
#include "model/user_error.h"
#include "plots/chart_catalog.h"
#include "samples/sample_isochron_text.h"
#include "samples/sample_model.h"
#include "session/session_file.h"
#include "support/sample_rows.h"
#include "ui/chart_text.h"
#include "ui/command_boundary.h"
#include "ui/translations.h"
#include "ui_test_support.h"

extern QString g_installedLanguage;

namespace vandrel {
namespace {

using test::RecordingMessages;
using test::WindowFixture;

QString MenuTitle(const WindowFixture& f, const char* name) {
    const auto* menu = f.Find<QMenu>(name);
    return menu != nullptr ? menu->title() : QString();
}

TEST(GermanWindow, TheSystemsLanguageChoosesTheGermanTranslation) {
    EXPECT_EQ(g_installedLanguage, QStringLiteral("de"));
    // English first keeps the texts as written even when German follows; a language with no
    // translation installs nothing.
    QCoreApplication& app = *QCoreApplication::instance();
    EXPECT_EQ(InstallTranslations(app, {QStringLiteral("en-GB"), QStringLiteral("de-DE")}),
              QString());
    EXPECT_EQ(InstallTranslations(app, {QStringLiteral("fr-FR"), QStringLiteral("fr")}), QString());
}

TEST(GermanWindow, QtsOwnButtonsSpeakGermanToo) {
    // Qt's translation (Debian's qt6-translations-l10n) names the standard buttons.
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')),
              QStringLiteral("Abbrechen"));
}

TEST(GermanWindow, MenusPagesAndChartsSpeakGerman) {
    WindowFixture f;
    EXPECT_EQ(MenuTitle(f, "File1"), QStringLiteral("&Datei"));
    EXPECT_EQ(MenuTitle(f, "Help1"), QStringLiteral("&Hilfe"));
    EXPECT_EQ(MenuTitle(f, "View1"), QStringLiteral("&Ansicht"));
    const auto* open = f.window.findChild<QAction*>(QStringLiteral("Open1"));
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->text(), QStringLiteral("Ö&ffnen"));

    // Every menu's accelerators stay unique, the menu bar's among its titles too.
    const auto unique = [](const QList<QAction*>& actions, const QString& where) {
        QSet<QChar> keys;
        for (const QAction* action : actions) {
            // "&&" is a literal ampersand ("Cumming && Richards"), not an accelerator.
            const QString text = action->text();
            qsizetype at = text.indexOf(QLatin1Char('&'));
            while (at >= 0 && at + 1 < text.size() && text.at(at + 1) == QLatin1Char('&')) {
                at = text.indexOf(QLatin1Char('&'), at + 2);
            }
            if (at < 0 || at + 1 >= text.size()) {
                continue;
            }
            const QChar key = text.at(at + 1).toLower();
            EXPECT_FALSE(keys.contains(key)) << where.toStdString() << ": " << text.toStdString();
            keys.insert(key);
        }
    };
    unique(f.window.menuBar()->actions(), QStringLiteral("menu bar"));
    for (const QMenu* menu : f.window.menuBar()->findChildren<QMenu*>()) {
        unique(menu->actions(), menu->title());
    }

    // Chart captions name the pages; axis titles and series titles are German too.
    const ChartPage* uranogenic = f.ShowChart(NumberOf(ChartId::Uranogenic));
    EXPECT_EQ(uranogenic->Plot()->accessibleName(), QStringLiteral("Uranogenes Pb"));
    const ChartPage* age = f.ShowChart(NumberOf(ChartId::Age64));
    EXPECT_EQ(age->Plot()->xAxis->label(), QStringLiteral("Alter (Ma)"));
    QStringList names;
    for (int i = 0; i < uranogenic->Plot()->plottableCount(); ++i) {
        names << uranogenic->Plot()->plottable(i)->name();
    }
    EXPECT_TRUE(names.contains(QStringLiteral("Ergebnisse Stufe 1")))
        << names.join(u'|').toStdString();

    // The Samples page's navigator buttons too.
    const auto* post = f.window.findChild<QToolButton*>(QStringLiteral("nbPost"));
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->text(), QStringLiteral("\u00DCbernehmen"));
}

TEST(GermanWindow, UserErrorsAreShownInGermanWithTheirPartsFilledIn) {
    WindowFixture f;
    f.Type("eNPoints", QStringLiteral("0"));
    f.window.Calculate();
    ASSERT_EQ(f.messages.errors.size(), 1);
    // The English message keeps its number; the German one carries the same.
    const std::string english = PointCountMessage();
    const QString limit = QString::fromStdString(english.substr(english.rfind(' ') + 1));
    EXPECT_EQ(f.messages.errors.front(),
              QStringLiteral("Die Anzahl der Punkte muss zwischen 1 und %1 liegen").arg(limit));

    // A template's arguments that are marked texts themselves are translated; a file name not.
    struct Case {
        std::function<void()> command;
        QString shown;
    };
    const Case cases[] = {
        {[] {
             throw FileError(VANDREL_TRANSLATABLE("vandrel::Messages", "Cannot write %1: %2"),
                             {"Disk full.png", "Disk full"});
         },
         QStringLiteral("Disk full.png kann nicht geschrieben werden: Datenträger voll")},
        // A file name that looks like a place to fill is left as it is.
        {[] {
             throw FileError(VANDREL_TRANSLATABLE("vandrel::Messages", "Cannot write %1: %2"),
                             {"50%2 of %1.png", "Disk full"});
         },
         QStringLiteral("50%2 of %1.png kann nicht geschrieben werden: Datenträger voll")},
        {[] { throw FileError("File not found"); }, QStringLiteral("Datei nicht gefunden")},
        {[] { throw UserError("A message no translation knows"); },
         QStringLiteral("A message no translation knows")},
        {[] { throw std::logic_error("x"); },
         QStringLiteral("Interner Fehler: x - bitte melden Sie ihn.")},
    };
    for (const Case& c : cases) {
        RecordingMessages messages;
        EXPECT_FALSE(RunCommand(messages, c.command));
        EXPECT_EQ(messages.errors, QStringList{c.shown});
    }
}

TEST(GermanWindow, ABrokenSessionAndTheFitsWarningsAreShownInGerman) {
    // The reason a session cannot be read is itself a template, translated inside the outer one.
    const std::string newer =
        std::string("{\"format\": \"") + std::string(kSessionFormatName) + "\", \"version\": 99.5}";
    RecordingMessages messages;
    EXPECT_FALSE(RunCommand(messages, [&] { ParseSession(newer, "old.json"); }));
    EXPECT_EQ(messages.errors,
              QStringList{QStringLiteral("Die Sitzungsdatei old.json kann nicht gelesen werden: "
                                         "Sie hat die Version 99.5, neuer als diese "
                                         "Vandrel-Version liest (sie liest Version %1)")
                              .arg(kSessionFormatVersion)});

    // A warning kept in English is found to be a filled template; a marked part is translated.
    const struct {
        std::string english;
        QString shown;
    } warnings[] = {
        {FillTemplate(kFitWarningCorrelated, {"T2", "Tau", "0.987"}),
         QStringLiteral("Die Proben können T2 und Tau nicht unterscheiden: Ihre Schätzungen sind "
                        "mit 0.987 korreliert; halten Sie einen fest, um den anderen abzulesen")},
        {FillTemplate(kFitWarningLimitCut, {"the change of mu", "-120.00", "-100.00"}),
         QStringLiteral("Die untere Grenze für die Änderung von Mu (-120.00) wird auf der Seite "
                        "„Definition“ bei -100.00 abgeschnitten")},
        {"A warning of no template", QStringLiteral("A warning of no template")},
    };
    for (const auto& w : warnings) {
        EXPECT_EQ(FitWarningText(w.english), w.shown) << w.english;
    }
}

TEST(GermanWindow, NumbersKeepTheirPointAndSessionsTheirEnglishSeriesTitles) {
    WindowFixture f;
    // The Definition page shows its numbers as the program defines them, German or not.
    const QString start = f.Find<QLineEdit>("eR64_0")->text();
    EXPECT_TRUE(start.contains(QLatin1Char('.'))) << start.toStdString();
    EXPECT_FALSE(start.contains(QLatin1Char(','))) << start.toStdString();

    f.window.Calculate();
    EXPECT_TRUE(f.messages.errors.isEmpty());
    // A session saved from the German window names the legend entries as any other does.
    const ChartView view = f.window.Chart(NumberOf(ChartId::Uranogenic))->View();
    std::vector<std::string> titles;
    for (const auto& [title, shown] : view.legend) {
        titles.push_back(title);
    }
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Stage 1 results"), titles.end());
    EXPECT_EQ(std::find(titles.begin(), titles.end(), "Ergebnisse Stufe 1"), titles.end());
}

// The sample isochrons' texts and figures: their words in German, their figures as in English.
TEST(GermanWindow, SampleIsochronTextsSpeakGerman) {
    const std::vector<SampleRecord> rows = {test::MakeSample("a", "Y", 16.2, 15.29, 35.8),
                                            test::MakeSample("b", "Y", 17.3, 15.40, 36.9),
                                            test::MakeSample("c", "Y", 18.4, 15.57, 38.1),
                                            test::MakeSample("d", "Y", 19.5, 15.62, 39.3)};
    const RatioErrors errors;
    const SampleIsochronReports reports =
        ReportSampleIsochrons(rows, errors, ReferenceModelFor(ReferenceModelChoice::StaceyKramers));
    const std::string english = UranogenicIsochronText(reports.report207, IsochronSettings{});
    const std::string german =
        UranogenicIsochronText(reports.report207, IsochronSettings{}, TranslatedIsochronPhrases());
    ASSERT_EQ(english.rfind("Isochron age ", 0), 0u) << english;
    ASSERT_EQ(german.rfind("Isochronenalter ", 0), 0u) << german;
    // The first line differs only in its words; these samples scatter, so a second line
    // follows with the overdispersed figures and the model-3 age.
    const auto firstLine = [](const std::string& text, std::size_t skip) {
        return text.substr(skip, text.find('\n') - skip);
    };
    EXPECT_EQ(firstLine(german, std::string("Isochronenalter ").size()),
              firstLine(english, std::string("Isochron age ").size()));
    EXPECT_NE(german.find("\n\u00DCberdispers: "), std::string::npos) << german;
    EXPECT_NE(german.find("; Modell 3: "), std::string::npos) << german;
    const auto figures =
        IsochronFigures(reports.report207, reports.report208, TranslatedIsochronPhrases());
    ASSERT_FALSE(figures.empty());
    EXPECT_TRUE(std::any_of(figures.begin(), figures.end(), [](const IsochronFigure& f) {
        return f.first == "207-Isochrone, Steigung";
    }));
}

}  // namespace
}  // namespace vandrel
