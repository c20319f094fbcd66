// SPDX-License-Identifier: GPL-3.0-or-later
#include "about_box.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace vandrel {

// Provides the version numbers and a modal dialog of fixed size that presents the program. The
// constructor builds and arranges the widgets but leaves the version label empty. Each show event
// then fills that label from ProgramVersion through VersionLine and centres the window on the
// primary screen. The version comes from four build macros, and if one of them is undefined there
// is no version at all, so the line carries no numbers.
std::optional<std::array<int, 4>> ProgramVersion() {
#if defined(VANDREL_VERSION_MAJOR) && defined(VANDREL_VERSION_MINOR) && \
    defined(VANDREL_VERSION_PATCH) && defined(VANDREL_VERSION_TWEAK)
    return std::array<int, 4>{VANDREL_VERSION_MAJOR, VANDREL_VERSION_MINOR, VANDREL_VERSION_PATCH,
                              VANDREL_VERSION_TWEAK};
#else
    return std::nullopt;
#endif
}

QString VersionLine(const std::optional<std::array<int, 4>>& version) {
    QString line = AboutBox::tr("Version ");
    if (version) {
        line += QStringLiteral(" %1.%2.%3.%4")
                    .arg((*version)[0])
                    .arg((*version)[1])
                    .arg((*version)[2])
                    .arg((*version)[3]);
    }
    return line;
}

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutVandrel"));
    setWindowTitle(tr("AboutVandrel"));
    setModal(true);

    // Widgets with a parent are deleted along with it, so nothing here needs an explicit delete.
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    auto* icon = new QLabel(panel);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setPixmap(QIcon(QStringLiteral(":/icons/vandrel.png")).pixmap(48, 48));
    // Two pixels stay free on each side of a picture 48 pixels wide.
    icon->setFixedSize(52, 52);
    icon->setAlignment(Qt::AlignCenter);

    auto* product = new QLabel(tr("Vandrel"), panel);
    product->setObjectName(QStringLiteral("ProductName"));
    QFont bold = product->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    product->setFont(bold);

    // Kept as a member because showEvent sets its text later.
    m_version = new QLabel(panel);
    m_version->setObjectName(QStringLiteral("Version"));
    QFont italic = m_version->font();
    italic.setItalic(true);
    m_version->setFont(italic);
    m_version->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* notice =
        new QLabel(tr("Free software under the GNU GPL version 3 or later; no warranty."), panel);
    notice->setObjectName(QStringLiteral("Copyright"));
    notice->setWordWrap(true);

    auto* comments =
        new QLabel(tr("Software to model changes in Pb isotope composition for U-Th-Pb systems. "
                      "Single or mixed starting compositions may be changed at a subsequent time "
                      "by increasing or decreasing U/Pb and Th/U ratios."),
                   panel);
    comments->setObjectName(QStringLiteral("Comments"));
    comments->setWordWrap(true);
    comments->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    names->addWidget(product);
    names->addWidget(m_version);
    // The stretch takes the spare height, holding name and version together at the top.
    names->addStretch(1);
    auto* top = new QHBoxLayout;
    // This layout and the one for the names start without a parent; addLayout hands each to the
    // layout that takes it in.
    top->setSpacing(10);
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(names, 1);
    auto* inside = new QVBoxLayout(panel);
    inside->setContentsMargins(8, 8, 8, 8);
    inside->addLayout(top);
    inside->addWidget(notice);
    // The stretch factor gives this text the height the other rows leave over.
    inside->addWidget(comments, 1);

    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    // As the default button it also answers the Enter key.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(panel, 1);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    // The user cannot enlarge the window, so longer texts or translations must still fit this
    // area.
    setFixedSize(298, 249);
}

void AboutBox::showEvent(QShowEvent* event) {
    m_version->setText(VersionLine(ProgramVersion()));
    // primaryScreen returns null when there is no screen; the dialog then keeps its position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        // For a window, move places the corner of the frame, not of the contents, so the rectangle
        // centred above has to be the frame geometry.
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}

}  // namespace vandrel
