// SPDX-License-Identifier: GPL-3.0-or-later
#include "styles.h"

#include <array>

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace vandrel {
namespace {

// Switches the whole application between the desktop's own look and the looks in kLooks.
// ApplyStyle resolves the name, remembers the platform's style and palette, builds a palette and
// sheet for the chosen look and hands them to SetLook, which puts them on the application. The
// platform style key, the desktop palette and the current name live in function-local statics and
// so last across calls. The platform's values have to be read before the first SetLook, or the
// default look could not be restored.
constexpr const char* kDefaultStyle = "Windows";

// The colours of one look. Every look is drawn by Fusion, which takes all its colours from the
// palette, so a palette alone gives a whole, consistent look; the style sheet adds only the
// touches a palette cannot (button gradients, flat frames).
struct Look {
    const char* name;
    // Selects more than colours: a dark look gets DarkFusionStyle, the chart tool rules, and a Mid
    // shade lighter than the button instead of darker.
    bool dark;
    // Also the colour that disabled text and highlights are blended towards, and the base of
    // disabled fields.
    const char* window;
    const char* base;
    const char* alternateBase;
    const char* text;
    // Light, Midlight, Mid, Dark and, on light looks, Shadow are computed from this one colour.
    const char* button;
    const char* highlight;
    const char* highlightedText;
    const char* link;
    const char* sheet;  // extra rules, or empty
};

// Glossy buttons: a light upper half over a darker lower half.
constexpr const char* kGlossySheet = R"(
QPushButton {
    color: #f2f2f2;
    border: 1px solid #0b0b0c;
    border-radius: 4px;
    padding: 4px 14px;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #6a6d73, stop:0.49 #3c3e42,
                                stop:0.5 #27282b, stop:1 #34363a);
}
QPushButton:hover {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #7d8087, stop:0.49 #4a4c51,
                                stop:0.5 #303236, stop:1 #43454a);
}
QPushButton:pressed { background: #1e1f22; }
QPushButton:default { border-color: #2f7bd6; }
QPushButton:disabled { color: #77797e; }
QMenuBar {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #45474c, stop:0.5 #2b2c30,
                                stop:0.51 #1e1f22, stop:1 #26272a);
}
QMenuBar::item { background: transparent; padding: 3px 8px; }
QMenuBar::item:selected { background: #2f7bd6; border-radius: 3px; }
)";

constexpr const char* kGoldenSheet = R"(
QLineEdit:focus, QComboBox:focus, QSpinBox:focus { border: 1px solid #c9a227; }
QGroupBox { color: #e0c060; }
QMenuBar::item:selected { background: #c9a227; color: #1a1a1a; }
)";

// Raised, softly rounded buttons of the two light classic looks.
#define VANDREL_CLASSIC_BUTTONS(top, bottom, border, hover)                               \
    "QPushButton { border: 1px solid " border                                             \
    "; border-radius: 3px; padding: 4px 14px;"                                            \
    " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 " top ", stop:1 " bottom \
    "); }"                                                                                \
    "QPushButton:hover { border-color: " hover                                            \
    "; }"                                                                                 \
    "QPushButton:pressed { background: " bottom                                           \
    "; }"                                                                                 \
    "QPushButton:default { border: 2px solid " hover "; padding: 3px 13px; }"

// Flat, square buttons with a coloured frame under the mouse.
#define VANDREL_FLAT_BUTTONS(background, border, hoverBackground, accent, pressed) \
    "QPushButton { background: " background "; border: 1px solid " border          \
    ";"                                                                            \
    " padding: 4px 14px; }"                                                        \
    "QPushButton:hover { background: " hoverBackground "; border-color: " accent   \
    "; }"                                                                          \
    "QPushButton:pressed { background: " pressed "; border-color: " accent         \
    "; }"                                                                          \
    "QPushButton:default { border: 2px solid " accent                              \
    "; padding: 3px 13px; }"                                                       \
    "QLineEdit:focus, QComboBox:focus { border: 1px solid " accent                 \
    "; }"                                                                          \
    "QMenuBar::item:selected { background: " accent "; color: white; }"

// Entries are positional, in the order of Look's fields, and StyleNames returns them in this
// order. The button macros join their arguments to neighbouring string literals, so they take only
// literals. In both, a default button keeps its size: 2px border plus 3px padding equals the usual
// 1px plus 4px, and sideways 2 + 13 equals 1 + 14.
const std::array<Look, 9> kLooks = {{
    {"Carbon", true, "#2d2f31", "#1f2123", "#282a2c", "#e6e6e6", "#3a3d40", "#4a90d9", "#ffffff",
     "#6fb3ff", ""},
    {"Glossy", true, "#1c1c1e", "#121214", "#1e1e22", "#f2f2f2", "#2c2c30", "#2f7bd6", "#ffffff",
     "#66aaff", kGlossySheet},
    {"Golden Graphite", true, "#2a2a2a", "#1d1d1d", "#252525", "#ece6d6", "#383838", "#c9a227",
     "#1a1a1a", "#e0b84a", kGoldenSheet},
    {"Iceberg Classico", false, "#e6eef5", "#ffffff", "#eff5fa", "#1b2a38", "#d9e6f0", "#3d7cb8",
     "#ffffff", "#1f5f9e", VANDREL_CLASSIC_BUTTONS("#f7fafd", "#cfdfec", "#8fa9bf", "#3d7cb8")},
    {"Smokey Quartz Kamri", false, "#d9d3cd", "#f6f3f0", "#ece7e2", "#2e2622", "#cbc2ba", "#8b6f5c",
     "#ffffff", "#6b4c36", VANDREL_CLASSIC_BUTTONS("#ebe5df", "#c3b8ae", "#978a80", "#8b6f5c")},
    {"Windows10", false, "#f0f0f0", "#ffffff", "#f7f7f7", "#000000", "#e1e1e1", "#0078d7",
     "#ffffff", "#0066cc",
     VANDREL_FLAT_BUTTONS("#e1e1e1", "#adadad", "#e5f1fb", "#0078d7", "#cce4f7")},
    {"Windows10 Clear Day", false, "#f4f8fc", "#ffffff", "#edf4fb", "#1e2a36", "#e4eef8", "#2680e0",
     "#ffffff", "#1a73d9",
     VANDREL_FLAT_BUTTONS("#e4eef8", "#a9c2da", "#d6e9fb", "#2680e0", "#bcdcfa")},
    {"Windows10 Dark", true, "#2b2b2b", "#1e1e1e", "#262626", "#f0f0f0", "#333333", "#0078d7",
     "#ffffff", "#4da3ff",
     VANDREL_FLAT_BUTTONS("#333333", "#555555", "#3d3d3d", "#0078d7", "#1f4f78")},
    {"Windows10 SlateGray", true, "#3b4654", "#2e3742", "#354050", "#e8edf2", "#4a5664", "#4a88c7",
     "#ffffff", "#8cc0f0",
     VANDREL_FLAT_BUTTONS("#4a5664", "#6b7888", "#546172", "#4a88c7", "#3a5f85")},
}};

#undef VANDREL_CLASSIC_BUTTONS
#undef VANDREL_FLAT_BUTTONS

// The chart tool bars draw dark icons; on a dark window each button gets a light tile.
constexpr const char* kDarkChartTools = R"(
QToolBar[chartTools="true"] QToolButton {
    background: #d6d6d6; border: 1px solid #9a9a9a; border-radius: 3px; margin: 1px; padding: 1px;
}
QToolBar[chartTools="true"] QToolButton:hover { background: #f2f2f2; }
QToolBar[chartTools="true"] QToolButton:checked,
QToolBar[chartTools="true"] QToolButton:pressed { background: #9ec5ee; }
)";

// Fusion outlines check boxes and radio buttons in a shade darker than the window, which on a
// dark window cannot be seen; these looks draw the outline in a lighter shade over it.
class DarkFusionStyle : public QProxyStyle {
  public:
    DarkFusionStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    // Fusion draws the element first, then check boxes and radio buttons get a translucent outline
    // on top; other elements pass through unchanged.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (element != PE_IndicatorCheckBox && element != PE_IndicatorRadioButton) {
            return;
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        QColor outline = option->palette.color(QPalette::Text);
        // Alpha is 150 of 255 when enabled and 70 when disabled, so a disabled box is outlined
        // more faintly.
        outline.setAlpha(option->state & State_Enabled ? 150 : 70);
        painter->setPen(QPen(outline, 1));
        painter->setBrush(Qt::NoBrush);
        // The half-pixel inset keeps the 1-wide pen inside the rectangle: for a 13 by 13 box at
        // 0,0 the path runs from 0.5 to 12.5 and the stroke covers 0 to 13.
        const QRectF box = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
        if (element == PE_IndicatorRadioButton) {
            painter->drawEllipse(box);
        } else {
            painter->drawRoundedRect(box, 1, 1);
        }
        painter->restore();
    }
};

// The factor is a percentage, as in QColor: 130 on a light look divides the brightness by 1.3, 135
// on a dark one multiplies it by 1.35.
QColor Shade(const QColor& colour, int factor, bool dark) {
    return dark ? colour.lighter(factor) : colour.darker(factor);
}

// Expands the look's few colours into a full palette. A role set without a colour group applies to
// the active, inactive and disabled groups alike, so the disabled overrides must come last or they
// would be overwritten.
QPalette PaletteOf(const Look& look) {
    const QColor window(look.window), base(look.base), text(look.text), button(look.button);
    QPalette p;
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, QColor(look.alternateBase));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Highlight, QColor(look.highlight));
    p.setColor(QPalette::HighlightedText, QColor(look.highlightedText));
    p.setColor(QPalette::Link, QColor(look.link));
    p.setColor(QPalette::LinkVisited, QColor(look.link).darker(120));
    p.setColor(QPalette::ToolTipBase, look.dark ? button.lighter(115) : QColor("#ffffe8"));
    p.setColor(QPalette::ToolTipText, look.dark ? text : QColor(Qt::black));
    // Fusion draws frames and bevels from these: on a dark look "light" must still be lighter.
    p.setColor(QPalette::Light, button.lighter(look.dark ? 140 : 150));
    // lighter() stops at full brightness: for the Windows10 button #e1e1e1, 225 * 1.5 and 225 *
    // 1.15 both pass 255, so Light and Midlight both come out white. On the dark looks' darker
    // buttons the two stay apart.
    p.setColor(QPalette::Midlight, button.lighter(look.dark ? 120 : 115));
    p.setColor(QPalette::Mid, Shade(button, look.dark ? 135 : 130, look.dark));
    p.setColor(QPalette::Dark, button.darker(look.dark ? 160 : 150));
    p.setColor(QPalette::Shadow, look.dark ? QColor(Qt::black) : button.darker(250));
    QColor placeholder = text;
    placeholder.setAlpha(128);
    p.setColor(QPalette::PlaceholderText, placeholder);
    // Disabled controls: text halfway to the background, still readable but plainly inactive.
    const auto halfway = [](const QColor& a, const QColor& b) {
        // Averages each channel in whole numbers: Carbon's text #e6e6e6 (230) with its window
        // #2d2f31 (45, 47, 49) gives 137, 138, 139.
        return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2,
                      (a.blue() + b.blue()) / 2);
    };
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Disabled, role, halfway(text, window));
    }
    p.setColor(QPalette::Disabled, QPalette::Highlight, halfway(QColor(look.highlight), window));
    p.setColor(QPalette::Disabled, QPalette::Base, window);
    return p;
}

// The platform's own look, remembered before the program changes it.
QString& PlatformStyleKey() {
    // The lambda runs once, on the first call, so that call must come before the program sets a
    // style; later calls return the remembered name. A missing or unnamed style counts as Fusion.
    static QString key = [] {
        const QString name =
            QApplication::style() != nullptr ? QApplication::style()->name() : QString();
        return name.isEmpty() ? QStringLiteral("Fusion") : name;
    }();
    return key;
}

std::optional<QPalette>& DesktopPalette() {
    static std::optional<QPalette> palette;
    return palette;
}

// Starts as the default name, so CurrentStyle has an answer before any ApplyStyle.
QString& Current() {
    static QString current = QString::fromLatin1(kDefaultStyle);
    return current;
}

// Replaces style, palette and sheet together. A null palette means the new style's standard one;
// the palette is copied into the application, so a pointer to a local will do.
void SetLook(QStyle* style, const QPalette* palette, const QString& sheet) {
    // The sheet goes first: a new style under an old sheet would be wrapped by the old rules.
    qApp->setStyleSheet(QString());
    // QStyleFactory::create gives null for a key it does not know, which would leave nothing to
    // take a standard palette from.
    if (style == nullptr) {
        style = QStyleFactory::create(QStringLiteral("Fusion"));
    }
    // The application takes ownership of the style and deletes the one it replaces, so callers
    // must pass a new instance each time.
    QApplication::setStyle(style);
    QApplication::setPalette(palette != nullptr ? *palette : style->standardPalette());
    qApp->setStyleSheet(sheet);
}

}  // namespace

QStringList StyleNames() {
    QStringList names{QString::fromLatin1(kDefaultStyle)};
    for (const Look& look : kLooks) {
        names << QString::fromLatin1(look.name);
    }
    return names;
}

// Compares whole names, so "windows" finds "Windows" and never "Windows10". The spelling returned
// is the one in the list, which ApplyStyle relies on for its exact comparisons.
std::optional<QString> FindStyle(const QString& name) {
    for (const QString& known : StyleNames()) {
        if (known.compare(name, Qt::CaseInsensitive) == 0) {
            return known;
        }
    }
    return std::nullopt;
}

// An unknown name returns before anything is remembered or changed. Otherwise the platform's style
// and palette are secured first, even when another look was asked for, because SetLook overwrites
// both.
std::optional<QString> ApplyStyle(const QString& name) {
    const std::optional<QString> found = FindStyle(name);
    if (!found) {
        return std::nullopt;
    }
    const QString platform = PlatformStyleKey();
    if (!DesktopPalette()) {
        DesktopPalette() = QApplication::palette();
    }
    if (*found == QLatin1String(kDefaultStyle)) {
        // The style's name alone is not enough: where the platform's style is Fusion, the light
        // looks use a style of the same name. Each look in kLooks leaves a non-empty sheet behind,
        // and the palette check catches a desktop palette that differs from the one shown.
        if (QApplication::style()->name() == platform && qApp->styleSheet().isEmpty() &&
            QApplication::palette() == *DesktopPalette()) {
            // Already in place (the start, as a rule): set again, it would polish every widget of
            // the window afresh for nothing.
            Current() = *found;
            return found;
        }
        // The desktop's own colours, not the style's standard ones: a dark desktop stays dark.
        SetLook(QStyleFactory::create(platform), &*DesktopPalette(), QString());
    } else {
        for (const Look& look : kLooks) {
            if (*found == QLatin1String(look.name)) {
                const QPalette palette = PaletteOf(look);
                QString sheet = QString::fromLatin1(look.sheet);
                // Appended after the look's own rules; Carbon, whose own sheet is empty, gets just
                // these.
                if (look.dark) {
                    sheet += QString::fromLatin1(kDarkChartTools);
                }
                QStyle* style = look.dark ? new DarkFusionStyle
                                          : QStyleFactory::create(QStringLiteral("Fusion"));
                SetLook(style, &palette, sheet);
                break;
            }
        }
    }
    Current() = *found;
    return found;
}

// Replaces a palette already remembered. Nothing on screen changes until the next ApplyStyle with
// the default name.
void KeepDesktopPalette(const QPalette& palette) {
    DesktopPalette() = palette;
}

QString CurrentStyle() {
    return Current();
}

}  // namespace vandrel
