// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <qcustomplot.h>
#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <cmath>
#include <map>

#include "files/settings.h"
#include "ui/about_box.h"
#include "ui/chart_output.h"
#include "ui/chart_page.h"
#include "ui/definition_page_widget.h"
#include "ui/page_control.h"
#include "ui/samples_page.h"
#include "ui/styles.h"
#include "ui_test_support.h"

namespace vandrel::test {
namespace {

// A file that cannot be opened gives an empty array, as an empty file does, so a check for a
// signature fails on a missing file without a test of its own.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gives WindowFixture a step that writes a settings file naming this style, so that the window
// starts with it. The lambda keeps the pointer and not the text, which must therefore live until
// the step has run.
WindowFixture::Prepare StoredStyle(const char* name) {
    return [name](const SettingsPaths& paths) {
        Settings settings = DefaultSettings(paths);
        settings.chosenStyle = name;
        WriteSettings(paths, settings);
    };
}

// Gives every checked entry instead of the first, so a test also notices when two are checked or
// none. The texts are as the menu shows them, with any accelerator mark.
QStringList CheckedEntries(const WindowFixture& f) {
    QStringList checked;
    for (QAction* entry : f.window.StylesMenu()->actions()) {
        if (entry->isChecked()) {
            checked << entry->text();
        }
    }
    return checked;
}

// The WCAG contrast ratio of two colours: 4.5 is the least for body text to read well.
double Contrast(const QColor& a, const QColor& b) {
    // Each channel is first made linear, then weighted by how bright it looks to the eye. The
    // weights add up to 1, so white gives 1 and black 0.
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. Black and
    // white give (1 + 0.05) / (0 + 0.05) = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Runs check on the modal dialog that the next command opens, then closes it.
void OnNextModal(std::function<void(QWidget*)> check) {
    // Must be called before the command, which does not return while its dialog is open; the timer
    // fires in the dialog's event loop. A failed ASSERT in check leaves check alone, so the dialog
    // is still closed and the command returns. That is why callers keep a flag of their own to see
    // that check ran.
    QTimer::singleShot(0, [check = std::move(check)] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        check(modal);
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        }
    });
}

TEST(Styles, MenuListsTheStylesAndAChoiceIsStoredOnlyByExit) {
    WindowFixture f;
    QStringList entries;
    for (QAction* entry : f.window.StylesMenu()->actions()) {
        entries << entry->text();
    }
    EXPECT_EQ(entries,
              QStringList({"Windows", "Carbon", "Glossy", "Golden Graphite", "Iceberg Classico",
                           "Smokey Quartz Kamri", "Windows10", "Windows10 Clear Day",
                           "Windows10 Dark", "Windows10 SlateGray"}));
    EXPECT_EQ(CheckedEntries(f), QStringList({"Windows"}));
    EXPECT_TRUE(f.messages.errors.isEmpty());

    // The menu may show the entry with an accelerator mark; the style's name has none.
    QAction* dark = f.window.StylesMenu()->actions()[8];
    dark->setText(QStringLiteral("Windows10 &Dark"));
    dark->trigger();
    EXPECT_EQ(CurrentStyle(), QStringLiteral("Windows10 Dark"));
    EXPECT_EQ(f.window.CurrentSettings().chosenStyle, "Windows10 Dark");
    EXPECT_EQ(CheckedEntries(f), QStringList({"Windows10 &Dark"}));
    // Lightness runs from 0 to 255, so below 80 means a clearly dark window.
    EXPECT_LT(QApplication::palette().color(QPalette::Window).lightness(), 80);
    EXPECT_LT(f.window.Definition()->palette().color(QPalette::Window).lightness(), 80)
        << "every window follows the style";
    const SettingsPaths paths(f.appData.path().toStdString());
    // Read from the disk, while CurrentSettings above is the window's own copy: the choice has
    // changed only the copy so far.
    EXPECT_EQ(ReadSettings(paths).chosenStyle, "Windows") << "not written before Exit";

    // A second choice must uncheck the first, and it is this last one that Exit writes.
    f.window.StylesMenu()->actions()[3]->trigger();
    EXPECT_EQ(CheckedEntries(f), QStringList({"Golden Graphite"}));
    f.window.Exit();
    EXPECT_EQ(ReadSettings(paths).chosenStyle, "Golden Graphite");
}

TEST(Styles, AStoredNameAppliesWhateverItsLetterCase) {
    WindowFixture f(StoredStyle("windows10 dark"));
    EXPECT_TRUE(f.messages.errors.isEmpty());
    EXPECT_EQ(CurrentStyle(), QStringLiteral("Windows10 Dark"));
    // The menu entry is found by the style's proper name even though the setting is spelled
    // otherwise.
    EXPECT_EQ(CheckedEntries(f), QStringList({"Windows10 Dark"}));
    EXPECT_EQ(f.window.CurrentSettings().chosenStyle, "windows10 dark") << "kept as typed";
}

TEST(Styles, AnUnknownStoredNameIsReportedAndTheDefaultLookStays) {
    WindowFixture f(StoredStyle("Neon"));
    EXPECT_EQ(f.messages.errors, QStringList({"Style 'Neon' not found"}));
    EXPECT_EQ(CurrentStyle(), QStringLiteral("Windows"));
    EXPECT_EQ(CheckedEntries(f), QStringList({"Windows"}));
    // The unknown name stays in the settings although another look is in use, so Exit writes it
    // back and does not replace it with "Windows".
    EXPECT_EQ(f.window.CurrentSettings().chosenStyle, "Neon");
    f.window.Exit();
    EXPECT_EQ(ReadSettings(SettingsPaths(f.appData.path().toStdString())).chosenStyle, "Neon");
}

TEST(Styles, EveryStyleIsReadable) {
    WindowFixture f;
    for (const QString& name : StyleNames()) {
        // The name goes in upper case and has to come back in its proper spelling, which also
        // checks that letter case is ignored.
        ASSERT_EQ(ApplyStyle(name.toUpper()), name);
        const QPalette p = QApplication::palette();
        // Checks one text colour against the ground it is drawn on. The bounds are the usual
        // contrast levels: 7 for the main text, 4.5 for buttons and tips, and 3 for highlighted
        // text.
        const auto pair = [&](QPalette::ColorRole fore, QPalette::ColorRole back, double least) {
            EXPECT_GE(Contrast(p.color(fore), p.color(back)), least)
                << name.toStdString() << ": roles " << fore << " on " << back;
        };
        pair(QPalette::WindowText, QPalette::Window, 7.0);
        pair(QPalette::Text, QPalette::Base, 7.0);
        pair(QPalette::ButtonText, QPalette::Button, 4.5);
        pair(QPalette::HighlightedText, QPalette::Highlight, 3.0);
        pair(QPalette::ToolTipText, QPalette::ToolTipBase, 4.5);
        // The charts keep their white ground and dark ink in every style.
        const QImage chart = ChartPicture(*f.window.Chart(11));
        // Two pixels below the top edge and halfway across, the picture shows the chart's ground.
        EXPECT_EQ(chart.pixelColor(chart.width() / 2, 2), QColor(Qt::white)) << name.toStdString();
        EXPECT_GE(Contrast(f.window.Chart(11)->Plot()->xAxis->labelColor(), Qt::white), 7.0);
        if (name == QStringLiteral("Windows")) {
            continue;  // the platform's own palette is what it is
        }
        // Disabled text must look different from enabled text and yet be legible.
        const QColor disabled = p.color(QPalette::Disabled, QPalette::WindowText);
        EXPECT_NE(disabled, p.color(QPalette::WindowText)) << name.toStdString();
        EXPECT_GE(Contrast(disabled, p.color(QPalette::Window)), 2.0) << name.toStdString();
    }
    // An unknown name gives a result without a value, where the calls above gave the style's name.
    EXPECT_FALSE(ApplyStyle(QStringLiteral("Neon")));
    // The style belongs to the whole application, so it is put back for the tests that run after
    // this one.
    ApplyStyle(QStringLiteral("Windows"));
}

// The platform's look keeps the desktop's own colours: a dark desktop gives a dark window, also
// after another look was chosen and left again.
TEST(Styles, ThePlatformLookFollowsTheDesktopsPalette) {
    // Applied first, so that the palette read next is the platform's and not one left by another
    // style.
    ApplyStyle(QStringLiteral("Windows"));
    const QPalette desktop = QApplication::palette();
    QPalette dark = desktop;
    dark.setColor(QPalette::Window, QColor(0x20, 0x22, 0x25));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Base, QColor(0x18, 0x18, 0x18));
    dark.setColor(QPalette::Text, QColor(0xf0, 0xf0, 0xf0));
    // Stands for a desktop with dark colours. It has to come before the window is made and the
    // styles are applied, since they take the platform's colours from here.
    KeepDesktopPalette(dark);
    WindowFixture f;
    // The last step is the one that counts: the way back from Windows10 must bring the desktop's
    // colours again, not those of the style just left.
    for (const char* name : {"Windows", "Windows10", "Windows"}) {
        ApplyStyle(QString::fromLatin1(name));
    }
    const QPalette shown = QApplication::palette();
    EXPECT_EQ(shown.color(QPalette::Window), QColor(0x20, 0x22, 0x25));
    EXPECT_EQ(shown.color(QPalette::Text), QColor(0xf0, 0xf0, 0xf0));
    // The charts keep their white ground and dark ink on a dark desktop too.
    const QImage chart = ChartPicture(*f.window.Chart(11));
    EXPECT_EQ(chart.pixelColor(chart.width() / 2, 2), QColor(Qt::white));
    // The kept palette is put back before the style is applied, because applying "Windows" takes
    // its colours from it. The other way round, the dark colours would stay on for later tests.
    KeepDesktopPalette(desktop);
    ApplyStyle(QStringLiteral("Windows"));
}

// What a user sees of the page tabs: their strip's rules, the colours the tabs are drawn from
// and the tabs themselves, chosen and not.
struct TabLook {
    QString sheet;
    QPalette palette;
    // Kept as pictures, so that they outlast the window they were taken from and can be compared
    // pixel by pixel.
    QImage chosen, other;
};

TabLook LookOfTabs(const WindowFixture& f) {
    PageControl* pages = f.window.Pages();
    // A style's change goes round the widgets partly through posted events, some posted while
    // others are handled; the event loop of the program runs them all.
    for (int round = 0; round < 3; ++round) {
        // One round would leave some of the change undone, and the pictures would show tabs
        // halfway between two styles.
        QApplication::processEvents();
    }
    QAbstractButton* chosen = pages->Tab(pages->CurrentIndex());
    // Takes the first tab unless that is the chosen one, and then the second, so the two are never
    // the same.
    QAbstractButton* other = pages->Tab(pages->CurrentIndex() == 0 ? 1 : 0);
    // The style sheet is read from the parent, as the rules are set on the strip and not on each
    // tab. Both pictures are brought to one format, so that comparing them compares colours only.
    return {chosen->parentWidget()->styleSheet(), chosen->palette(),
            chosen->grab().toImage().convertToFormat(QImage::Format_RGB32),
            other->grab().toImage().convertToFormat(QImage::Format_RGB32)};
}

TEST(Styles, EverySwitchLeavesTheTabsAsAFreshStartInThatStyle) {
    std::map<QString, TabLook> fresh;
    for (const QString& name : StyleNames()) {
        // Without this each window would start in the style left by the round before, and the look
        // would not be that of a fresh start.
        ApplyStyle(QStringLiteral("Windows"));  // the program starts in the platform's look
        // The fixture ends with each round, so every style gets a window of its own that never saw
        // another style chosen in its menu.
        WindowFixture f(StoredStyle(name.toLatin1().constData()));
        ASSERT_EQ(CurrentStyle(), name);
        fresh[name] = LookOfTabs(f);
    }
    EXPECT_NE(fresh[QStringLiteral("Carbon")].chosen, fresh[QStringLiteral("Windows")].chosen)
        << "the looks differ, or the comparison shows nothing";

    ApplyStyle(QStringLiteral("Windows"));
    WindowFixture f;
    QList<QAction*> entries = f.window.StylesMenu()->actions();
    // The way back starts with the style just applied, so the loop drops it with mid(1). That
    // makes 10 + 9 + 2 = 21 switches, the last of them from "Windows" to "Carbon" and back to
    // "Windows".
    QList<QAction*> back(entries.rbegin(), entries.rend());
    // Through all ten, then back through them the other way, and a dark look straight to the
    // platform's.
    for (QAction* entry : entries + back.mid(1) + QList<QAction*>{entries[1], entries[0]}) {
        // The entry's text is the key into fresh. A text that is not a style's name would add an
        // empty look there, and the comparisons below would fail.
        const QString name = entry->text();
        entry->trigger();
        const TabLook now = LookOfTabs(f);
        const TabLook& expected = fresh[name];
        // Compared as std::string, so that a failure prints the two sheets as readable text.
        EXPECT_EQ(now.sheet.toStdString(), expected.sheet.toStdString()) << name.toStdString();
        EXPECT_TRUE(now.palette == expected.palette) << name.toStdString();
        EXPECT_TRUE(now.chosen == expected.chosen) << name.toStdString() << ": the chosen tab";
        EXPECT_TRUE(now.other == expected.other) << name.toStdString() << ": another tab";
    }
    ApplyStyle(QStringLiteral("Windows"));
}

TEST(ExportGraph, WritesTheFormatTheNamesExtensionSaysAndABitmapOtherwise) {
    WindowFixture f;
    // Gives the charts their content, so that the pictures of charts 11 and 12 can differ in the
    // check below.
    f.window.Calculate();
    PageControl* pages = f.window.Pages();
    pages->SetCurrentIndex(pages->IndexOf(f.window.Chart(12)));
    // Lets the page that was just brought to the front take its final size before its picture is
    // compared.
    QApplication::processEvents();
    struct Case {
        const char* name;
        QByteArray start;  // the format's signature at the start of the file
        const char* format;
    };
    // Letter case does not count, as "chart.JPEG" shows, and a name with no extension or an
    // unknown one gives a bitmap. A null format marks the files that are not pixel pictures, for
    // which only the signature is checked.
    const Case cases[] = {
        {"chart.png", "\x89PNG\r\n", "PNG"},
        {"chart.jpg", "\xFF\xD8\xFF", "JPEG"},
        {"chart.JPEG", "\xFF\xD8\xFF", "JPEG"},
        {"chart.bmp", "BM", "BMP"},
        {"chart.svg", "<?xml", nullptr},
        {"chart.pdf", "%PDF-", nullptr},
        {"chart", "BM", "BMP"},
        {"chart.tif", "BM", "BMP"},
    };
    QStringList names;
    for (const Case& c : cases) {
        const QString path = QDir(f.appData.path()).filePath(QString::fromLatin1(c.name));
        f.dialogs.answer = path;
        f.Find<QAction>("Exportgraph1")->trigger();
        names << QString::fromLatin1(c.name);
        const QByteArray bytes = Bytes(path);
        EXPECT_TRUE(bytes.startsWith(c.start)) << c.name << ": " << bytes.left(8).toHex().data();
        if (c.format == nullptr) {
            continue;
        }
        // The picture is the chart as the page shows it.
        QImage written;
        ASSERT_TRUE(written.loadFromData(bytes, c.format)) << c.name;
        const QCustomPlot* plot = f.window.Chart(12)->Plot();
        // The plot's size is in logical pixels and the file's in device pixels: at a ratio of 2, a
        // plot of 400 by 300 is written as 800 by 600.
        EXPECT_EQ(written.size(), plot->size() * plot->devicePixelRatioF()) << c.name;
        // A bitmap keeps each pixel as it is, so it can be compared exactly, which a JPEG does not
        // allow. The second comparison shows that it is chart 12 that was written and not just
        // some chart.
        if (QByteArray(c.format) == "BMP") {
            EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32),
                      ChartPicture(*f.window.Chart(12)).convertToFormat(QImage::Format_RGB32));
            EXPECT_NE(written.convertToFormat(QImage::Format_RGB32),
                      ChartPicture(*f.window.Chart(11)).convertToFormat(QImage::Format_RGB32));
        }
    }
    // One request for each case: every export asks for a file name once.
    ASSERT_EQ(f.dialogs.saved.size(), static_cast<qsizetype>(std::size(cases)));
    const FileRequest& request = f.dialogs.saved[0];
    EXPECT_EQ(request.fileName, QStringLiteral("Vandrel.jpg"));
    EXPECT_EQ(request.defaultSuffix, QStringLiteral("jpg"));
    EXPECT_TRUE(request.confirmCreate);
    // The part before the first ";;" is the group the dialog starts with, so it has to list every
    // format that can be written.
    for (const char* pattern : {"*.bmp", "*.jpg", "*.jpeg", "*.png", "*.svg", "*.pdf"}) {
        EXPECT_TRUE(
            request.filter.section(QStringLiteral(";;"), 0, 0).contains(QLatin1String(pattern)))
            << pattern;
    }
    EXPECT_FALSE(request.filter.contains(QLatin1String("*.tif"))) << "offered, written as BMP";
    EXPECT_TRUE(f.messages.errors.isEmpty()) << f.messages.errors.join('\n').toStdString();
    // Nothing is left beside them.
    names.sort();
    // The folder holds the exported files and nothing more: no temporary file, and no settings
    // file either. Both lists are sorted in the same way, so that their order does not matter.
    QStringList written = QDir(f.appData.path()).entryList(QDir::Files);
    written.sort();
    EXPECT_EQ(written, names);
}

TEST(ExportGraph, WritesNothingFromTheDefinitionAndSamplesPagesOrWhenCancelled) {
    WindowFixture f;
    const QString path = QDir(f.appData.path()).filePath(QStringLiteral("none.bmp"));
    PageControl* pages = f.window.Pages();
    // Neither page has a chart to write. The name is still asked for, but no file may appear under
    // it.
    for (QWidget* page : {static_cast<QWidget*>(f.window.Definition()),
                          static_cast<QWidget*>(f.window.Samples())}) {
        pages->SetCurrentPage(page);
        f.dialogs.answer = path;
        f.window.ExportGraph();
        EXPECT_FALSE(QFile::exists(path));
    }
    EXPECT_EQ(f.dialogs.saved.size(), 2) << "the dialog still shows";
    pages->SetCurrentIndex(pages->IndexOf(f.window.Chart(11)));
    // An empty answer stands for a cancelled dialog, this time from a page that does have a chart.
    f.dialogs.answer.clear();
    f.window.ExportGraph();
    EXPECT_EQ(QDir(f.appData.path()).entryList(QDir::Files).filter(QStringLiteral(".bmp")),
              QStringList());
    EXPECT_TRUE(f.messages.errors.isEmpty());
}

TEST(ExportGraph, AFileThatCannotBeWrittenIsReported) {
    WindowFixture f;
    f.window.Pages()->SetCurrentIndex(f.window.Pages()->IndexOf(f.window.Chart(13)));
    // The folder "missing" does not exist, so the file cannot be created.
    f.dialogs.answer = QDir(f.appData.path()).filePath(QStringLiteral("missing/chart.bmp"));
    f.window.ExportGraph();
    ASSERT_EQ(f.messages.errors.size(), 1);
    EXPECT_TRUE(f.messages.errors[0].contains(QStringLiteral("chart.bmp")));
}

// A PDF printer standing for the current printer, in portrait as a user left it.
struct PdfPrinter {
    // Declared before the printer and the path: the path is built from it, and it is removed only
    // after the printer is gone.
    QTemporaryDir folder;
    QPrinter printer{QPrinter::HighResolution};
    QString path = QDir(folder.path()).filePath(QStringLiteral("print.pdf"));
    PdfPrinter() {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A4));
        // Set explicitly, so that the tests can tell whether printing in landscape gave the
        // orientation back.
        printer.setPageOrientation(QPageLayout::Portrait);
    }
};

TEST(PrintGraph, PrintsTheShownChartInLandscapeAndGivesTheOrientationBack) {
    // Made before the window and so destroyed after it, because the window is given a pointer to
    // this printer.
    PdfPrinter pdf;
    WindowFixture f({}, &pdf.printer);
    f.window.Calculate();
    f.Find<QAction>("Printgraph1")->trigger();
    EXPECT_TRUE(f.messages.errors.isEmpty() && f.messages.warnings.isEmpty());
    const QByteArray bytes = Bytes(pdf.path);
    ASSERT_TRUE(bytes.startsWith("%PDF"));
    // A4 on its side: 842 points wide, 595 high.
    const QRegularExpressionMatch box =
        QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"))
            .match(QString::fromLatin1(bytes));
    ASSERT_TRUE(box.hasMatch());
    // Only the proportion is checked, not the exact points, so rounding in the page size does not
    // matter.
    EXPECT_GT(box.captured(1).toDouble(), box.captured(2).toDouble());
    EXPECT_EQ(pdf.printer.pageLayout().orientation(), QPageLayout::Portrait);
}

TEST(PrintGraph, NothingFromTheDefinitionPageAndAFailureKeepsTheOrientation) {
    PdfPrinter pdf;
    WindowFixture f({}, &pdf.printer);
    f.window.PrintGraph();  // the Definition page shows
    EXPECT_FALSE(QFile::exists(pdf.path));
    EXPECT_TRUE(f.messages.errors.isEmpty());

    // The folder "no" does not exist, so the printer cannot start. The orientation must be given
    // back on this path as well, not only after a successful print.
    pdf.printer.setOutputFileName(QDir(pdf.folder.path()).filePath(QStringLiteral("no/such.pdf")));
    f.window.Pages()->SetCurrentIndex(f.window.Pages()->IndexOf(f.window.Chart(11)));
    f.window.PrintGraph();
    ASSERT_EQ(f.messages.errors.size(), 1);
    EXPECT_EQ(pdf.printer.pageLayout().orientation(), QPageLayout::Portrait);
}

TEST(PrintGraph, WithoutAPrinterThePreviewPrintsToAPdfFile) {
    // With a printer installed the command has no need of the PDF preview, so the test has nothing
    // to look at there.
    if (!QPrinterInfo::availablePrinters().isEmpty()) {
        GTEST_SKIP() << "this machine has a printer";
    }
    WindowFixture f;
    f.window.Calculate();
    f.window.Pages()->SetCurrentIndex(f.window.Pages()->IndexOf(f.window.Chart(11)));
    QApplication::processEvents();
    const QString pdf = QDir(f.appData.path()).filePath(QStringLiteral("printed.pdf"));
    bool seen = false;
    OnNextModal([&](QWidget* modal) {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(modal);
        ASSERT_NE(preview, nullptr);
        seen = true;
        // The old message is still said, beside what the preview offers instead.
        auto* note = modal->findChild<QLabel*>(QStringLiteral("lPrintNote"));
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->text().startsWith(QStringLiteral("No printer is installed.")))
            << note->text().toStdString();
        EXPECT_TRUE(note->text().contains(QStringLiteral("PDF")));
        QPrinter* printer = preview->printer();
        EXPECT_EQ(printer->outputFormat(), QPrinter::PdfFormat);
        // The proposed file name is taken from the chart on show, here chart 11.
        EXPECT_TRUE(printer->outputFileName().endsWith(QStringLiteral("Age vs 206Pb-204Pb.pdf")))
            << printer->outputFileName().toStdString();
        // What its Print does once the file is chosen.
        printer->setOutputFileName(pdf);
        modal->findChild<QPrintPreviewWidget*>()->print();
    });
    f.Find<QAction>("Printgraph1")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(seen) << "no preview";
    EXPECT_TRUE(f.messages.warnings.isEmpty()) << f.messages.warnings.join('\n').toStdString();
    EXPECT_TRUE(f.messages.errors.isEmpty()) << f.messages.errors.join('\n').toStdString();
    EXPECT_TRUE(Bytes(pdf).startsWith("%PDF"));
}

TEST(PrintGraph, PreviewSwitchesProportionalOffAndADoubleClickOnChart1SwitchesItOn) {
    WindowFixture f;
    f.window.Calculate();
    ChartPage* chart1 = f.window.Chart(1);
    ChartPage* chart2 = f.window.Chart(2);
    // All the charts start out proportional, so the change seen below comes from the preview
    // alone.
    for (int n = 1; n <= 13; ++n) {
        EXPECT_TRUE(f.window.Chart(n)->Proportional()) << "chart " << n;
    }
    f.window.Pages()->SetCurrentIndex(f.window.Pages()->IndexOf(chart1));
    QApplication::processEvents();
    bool seen = false;
    OnNextModal([&](QWidget* modal) {
        ASSERT_NE(qobject_cast<QPrintPreviewDialog*>(modal), nullptr);
        auto* proportional = modal->findChild<QCheckBox*>(QStringLiteral("cbProportional"));
        ASSERT_NE(proportional, nullptr);
        EXPECT_TRUE(proportional->isChecked());
        // A click and not setChecked, so that the box reacts as it does for a user.
        proportional->click();
        seen = true;
    });
    // The chart's own print action, not the command in the main menu, opens the preview here.
    chart1->findChild<QAction*>(QStringLiteral("actPrint"))->trigger();
    ASSERT_TRUE(seen);
    // The preview was closed by reject(), and the change is kept all the same: it takes effect
    // with the click.
    EXPECT_FALSE(chart1->Proportional());

    // Switched off by code first, because a double click that wrongly switched it on could not be
    // seen on a chart that was already proportional.
    chart2->SetProportional(false);
    QTest::mouseDClick(chart2->Plot(), Qt::LeftButton, {}, chart2->Plot()->rect().center());
    EXPECT_FALSE(chart2->Proportional()) << "only chart 1 answers a double click";
    QTest::mouseDClick(chart1->Plot(), Qt::LeftButton, {}, chart1->Plot()->rect().center());
    EXPECT_TRUE(chart1->Proportional());
}

TEST(AboutBox, ShowsTheProgramsVersionAndClosesWithOk) {
    WindowFixture f;
    bool seen = false;
    OnNextModal([&](QWidget* modal) {
        // The dialog on show is the very object the window keeps, not one made for this command.
        EXPECT_EQ(modal, f.window.About());
        EXPECT_EQ(modal->objectName(), QStringLiteral("AboutVandrel"));
        EXPECT_EQ(modal->windowTitle(), QStringLiteral("AboutVandrel"));
        EXPECT_EQ(modal->size(), QSize(298, 249));
        auto* version = modal->findChild<QLabel*>(QStringLiteral("Version"));
        ASSERT_NE(version, nullptr);
        // Two spaces stand between the word and the number. The number itself comes from the
        // build, so this test needs no change for a new version.
        EXPECT_EQ(version->text(),
                  QStringLiteral("Version  ") + QLatin1String(VANDREL_EXPECTED_VERSION));
        EXPECT_TRUE(version->font().italic());
        auto* product = modal->findChild<QLabel*>(QStringLiteral("ProductName"));
        EXPECT_EQ(product->text(), QStringLiteral("Vandrel"));
        EXPECT_TRUE(product->font().bold());
        EXPECT_FALSE(modal->findChild<QLabel*>(QStringLiteral("ProgramIcon"))->pixmap().isNull());
        EXPECT_TRUE(modal->findChild<QLabel*>(QStringLiteral("Comments"))
                        ->text()
                        .startsWith(QStringLiteral("Software to model changes in Pb isotope")));
        // Either the short or the long name of the licence will do, with or without the comma.
        EXPECT_TRUE(modal->findChild<QLabel*>(QStringLiteral("Copyright"))
                        ->text()
                        .contains(QRegularExpression(QStringLiteral(
                            "GNU (GPL|General Public License),? version 3 or later"))));
        auto* ok = modal->findChild<QPushButton*>(QStringLiteral("OKButton"));
        EXPECT_TRUE(ok->isDefault());
        // OK closes the box by itself, and the checks run before OnNextModal calls reject() on a
        // box that is already hidden.
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_FALSE(modal->isVisible());
        seen = true;
    });
    f.Find<QAction>("About1")->trigger();
    EXPECT_TRUE(seen);
    // The line is also checked apart from the box: four numbers are joined with dots, and without
    // a version only the word and one space remain.
    EXPECT_EQ(VersionLine(std::array<int, 4>{1, 0, 0, 0}), QStringLiteral("Version  1.0.0.0"));
    EXPECT_EQ(VersionLine(std::nullopt), QStringLiteral("Version "));
}

}  // namespace
}  // namespace vandrel::test
