// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "model/control_captions.h"
#include "model/model_controller.h"
#include "model/number_text.h"
#include "model/page_fields.h"
#include "ui/definition_page_widget.h"
#include "ui/page_control.h"
#include "ui_test_support.h"

namespace vandrel::test {
namespace {

// Exercises the definition page through its named controls: the texts it shows, its start modes,
// its corrections and its warnings. Most tests build a fresh WindowFixture, type into fields or
// click buttons, and then compare control texts, the controller's state and the recorded messages.
// Typed text becomes a stored parameter when the page is read, as Calculate does, and comes back
// in the field's display pattern, so expected texts include leading blanks. This helper
// dereferences what Find returns, so the field must exist.
QString Text(const WindowFixture& f, const char* field) {
    return f.Find<QLineEdit>(field)->text();
}

TEST(DefinitionPage, ShowsTheDefaultParametersWithTheirPatterns) {
    WindowFixture f;
    // The blanks belong to the expected text, because they come from the display pattern. For
    // eR84_0 that is "  ##0.000", so 31.23 is shown as two blanks and 31.230.
    const std::pair<const char*, const char*> expected[] = {
        {"eT1", " 3700.0"},      {"eR64_0", "  11.152"},     {"eR74_0", "  12.998"},
        {"eR84_0", "  31.230"},  {"eFromMu", "  9.50"},      {"eToMu", "  9.80"},
        {"eFromK", "  3.60"},    {"eToK", "  4.50"},         {"eNPoints", "   20"},
        {"eT2", " 2000.0"},      {"eTSigma", " 0.0"},        {"eDelMuLo", "-10.00"},
        {"eDelMuHi", "10.00"},   {"eDelKLo", "-10.00"},      {"eDelKHi", "10.00"},
        {"eWeight6", "  0.100"}, {"eWeight7", "  0.100"},    {"eR_Coeff", "    0.900"},
        {"eWeight8", "  0.150"}, {"eR_Coeff8", "    0.800"}, {"e64Min", "0.0"},
        {"e84Max", "0.0"},
    };
    for (const auto& [field, text] : expected) {
        // Stops the test on a missing field before Text would dereference a null pointer.
        ASSERT_NE(f.Find<QLineEdit>(field), nullptr) << field;
        EXPECT_EQ(Text(f, field), QString::fromLatin1(text)) << field;
    }
    // All four are checked at once, which auto-exclusive radio buttons allow only when they belong
    // to different groups.
    for (const char* checked : {"rbUniformStart", "rbRandomMu", "rbRandomChange", "rbTwoStage"}) {
        EXPECT_TRUE(f.Find<QRadioButton>(checked)->isChecked()) << checked;
    }
    EXPECT_FALSE(f.Find<QCheckBox>("cbUseMinMax")->isChecked());
    // A widget counts as visible only while its window and all its parents are shown, so this
    // relies on the fixture having shown the window.
    EXPECT_TRUE(f.Find<QGroupBox>("gbStartUniform")->isVisible());
    EXPECT_FALSE(f.Find<QGroupBox>("gbStartMix")->isVisible());
    EXPECT_EQ(f.Find<QProgressBar>("ProgressBar")->maximum(), 27);
    EXPECT_EQ(f.Find<QGroupBox>("gbStartMix")->title(), QStringLiteral("Starting parameters"));
    // Every field of the model has its control, and the regression group its separating line.
    for (const ParameterField& field : AllParameterFields()) {
        EXPECT_NE(f.Find<QLineEdit>(std::string(field.name).c_str()), nullptr) << field.name;
    }
    auto* line = f.Find<QFrame>("RegressionSeparator");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(qobject_cast<QGroupBox*>(line->parentWidget())->title(),
              QStringLiteral("Regression parameters"));
}

TEST(DefinitionPage, StartModeButtonsSwitchTheGroupsAndKeepBothCompositions) {
    WindowFixture f;
    f.Type("eR64_0", QStringLiteral("12.5"));
    f.window.Calculate();  // reads the page: 12.5 is now the stored uniform ratio
    // Widgets on a page that is not in front are not visible, so the visibility checks below need
    // this page to be current again.
    f.window.Pages()->SetCurrentIndex(0);
    f.Choose("rbMixedStart");
    EXPECT_TRUE(f.Find<QGroupBox>("gbStartMix")->isVisible());
    EXPECT_FALSE(f.Find<QGroupBox>("gbStartUniform")->isVisible());
    EXPECT_EQ(Text(f, "eT1Mix"), QStringLiteral(" 3700.0"));
    // The mixed start still has its own 13.152; the 12.5 typed for the uniform start has not
    // leaked into it.
    EXPECT_EQ(Text(f, "eR64_0s2"), QStringLiteral("  13.152"));
    EXPECT_EQ(Text(f, "eNPointsMix"), QStringLiteral("   20"));

    f.Choose("rbUniformStart");
    EXPECT_TRUE(f.Find<QGroupBox>("gbStartUniform")->isVisible());
    EXPECT_FALSE(f.Find<QGroupBox>("gbStartMix")->isVisible());
    // The value comes back from the stored parameters and not from the old text, so the typed
    // "12.5" returns as "  12.500".
    EXPECT_EQ(Text(f, "eR64_0"), QStringLiteral("  12.500"));
}

TEST(DefinitionPage, ModelFieldEditsMakeTheResultsStaleButRegressionEditsDoNot) {
    WindowFixture f;
    f.window.Calculate();
    // The run title doubles as the mark of valid results: it is filled by a run and emptied when
    // an edit makes the results stale.
    ASSERT_FALSE(f.window.Controller().runTitle.empty());
    f.window.Pages()->SetCurrentIndex(0);
    // The regression edit has to come first. Once the eT2 edit has emptied the title, nothing
    // could show that a weight leaves it alone.
    f.Type("eWeight6", QStringLiteral("0.2"));
    EXPECT_FALSE(f.window.Controller().runTitle.empty());
    f.Type("eT2", QStringLiteral("1900"));
    EXPECT_TRUE(f.window.Controller().runTitle.empty());
}

TEST(DefinitionPage, ModelValuesButtonFillsTheStartFromTheReferenceCurve) {
    WindowFixture f;
    f.Type("eT1", QStringLiteral("2000"));
    auto* button = f.Find<QToolButton>("sbCalculateModelValues");
    EXPECT_EQ(button->toolTip(), QStringLiteral("Calculate model values for this age"));
    // The click has to read the age from the page itself, since no Calculate has stored the typed
    // 2000 yet.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(Text(f, "eR64_0"), QStringLiteral("  15.160"));
    EXPECT_EQ(Text(f, "eR74_0"), QStringLiteral("  15.193"));
    // The first two ratios are pinned as literals; the third is computed from the controller's own
    // reference curve, which also checks that the page formats it with the expected pattern.
    const PbComposition model = ModelCompositionAt(f.window.Controller().reference, 2000);
    EXPECT_EQ(Text(f, "eR84_0"), QString::fromStdString(FormatDisplay(model.r84, "  ##0.000")));
    // The typed age is now in the stored parameters too, so page and model agree after the click.
    EXPECT_EQ(f.window.Controller().params.t1, 2000);
}

TEST(DefinitionPage, AChangeBelowMinus100PercentIsWarnedAboutAndCorrected) {
    WindowFixture f;
    f.Type("eDelMuLo", QStringLiteral("-200"));
    f.Type("eDelKLo", QStringLiteral("-300"));
    f.window.Calculate();
    // Two equal entries are expected: -200 and -300 are each warned about, and the repeated text
    // is not merged into one message.
    EXPECT_EQ(f.messages.warnings, QStringList({"Minimum change may not be less than -100.00 %",
                                                "Minimum change may not be less than -100.00 %"}));
    // The corrected limit is written back to the page, so the user sees the value that replaced
    // the typed one.
    EXPECT_EQ(Text(f, "eDelMuLo"), QStringLiteral("-100.00"));
    EXPECT_EQ(Text(f, "eDelKLo"), QStringLiteral("-100.00"));
    // A corrected value is a matter for a warning only; nothing may reach the error list as well.
    EXPECT_TRUE(f.messages.errors.isEmpty()) << f.messages.errors.join('\n').toStdString();
}

TEST(DefinitionPage, WarningsAreRealMessageBoxesWhenNothingIsInjected) {
    // Built without options, so no RecordingMessages stands between the page and the real box.
    MainWindow window;
    window.show();
    QApplication::processEvents();
    QString seen;
    // The box is modal: answer it from the event loop it runs.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            seen = box->text();
            EXPECT_EQ(box->icon(), QMessageBox::Warning);
            // The click ends the box's modal loop; without it ShowWarning would not return.
            box->button(QMessageBox::Ok)->click();
        }
    });
    // Returns only after the timer's handler has closed the box, so the text is already in seen on
    // the next line. Had no box appeared, seen would still be empty.
    window.Definition()->ShowWarning("Minimum change may not be less than -100.00 %");
    EXPECT_EQ(seen, QStringLiteral("Minimum change may not be less than -100.00 %"));
}

// The runner's --list-controls says what the window calls each control: a button's caption is its
// text, a field's begins with a label of its group, and the group is the group box it sits in.
TEST(DefinitionPage, TheRunnersControlListSaysWhatTheWindowShows) {
    WindowFixture f;
    for (const ControlCaption& control : ControlCaptions()) {
        const std::string name(control.name);
        QWidget* widget = f.Find<QWidget>(name.c_str());
        ASSERT_NE(widget, nullptr) << name;
        const QString caption = QString::fromUtf8(control.caption.data(), control.caption.size());
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            // Qt marks the shortcut letter with an ampersand, so a button text of "&Save" has to
            // be compared as "Save".
            EXPECT_EQ(button->text().remove(QLatin1Char('&')), caption) << name;
        }
        // Finds the nearest enclosing group box: the direct parent if it is one, otherwise the
        // first met on the way up. A control outside any group box ends with null and skips the
        // group checks.
        auto* group = qobject_cast<QGroupBox*>(widget->parentWidget());
        for (QWidget* up = widget->parentWidget(); group == nullptr && up != nullptr;
             up = up->parentWidget()) {
            group = qobject_cast<QGroupBox*>(up);
        }
        if (group != nullptr) {
            const QString listed = QString::fromUtf8(control.group.data(), control.group.size());
            // Only the beginning has to match, so the listed group may say more than the box's
            // title does.
            EXPECT_TRUE(listed.startsWith(group->title()))
                << name << " in " << group->title().toStdString();
            if (control.field) {
                const QList<QLabel*> labels = group->findChildren<QLabel*>();
                // Empty labels are passed over because every string starts with an empty one,
                // which would make the check succeed for any caption.
                EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](const QLabel* label) {
                    return !label->text().isEmpty() && caption.startsWith(label->text());
                })) << name;
            }
        }
    }
}

}  // namespace
}  // namespace vandrel::test
