// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_control.h"

#include <algorithm>
#include <utility>

#include <QButtonGroup>
#include <QEvent>
#include <QKeyEvent>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "flow_layout.h"

namespace vandrel {
namespace {

// Tabs drawn as joined buttons: the chosen one merges with the page below it. The colours are
// the palette's, written out: the style-sheet engine resolves "palette(...)" only when it
// polishes, so a sheet that named them would keep the colours of the style that came before.
QString TabStyleSheet(const QPalette& palette) {
    const auto colour = [&](QPalette::ColorRole role) { return palette.color(role).name(); };
    return QStringLiteral(R"(
QToolButton#pageTab {
    border: 1px solid %1;
    border-bottom: none;
    border-top-left-radius: 4px;
    border-top-right-radius: 4px;
    padding: 3px 8px;
    color: %2;
    background: %3;
}
QToolButton#pageTab:hover { background: %4; }
QToolButton#pageTab:checked { background: %5; border-top: 2px solid %6; }
QToolButton#pageTab:focus { border-left: 1px solid %6; border-right: 1px solid %6;
                            text-decoration: underline; }
)")
        .arg(colour(QPalette::Mid), colour(QPalette::ButtonText), colour(QPalette::Button),
             colour(QPalette::Light), colour(QPalette::Base), colour(QPalette::Highlight));
}

}  // namespace

PageControl::PageControl(QWidget* parent)
    : QWidget(parent),
      m_tabStrip(new QWidget(this)),
      m_tabs(new QButtonGroup(this)),
      m_stack(new QStackedWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 0);
    layout->setSpacing(0);
    auto* flow = new FlowLayout(m_tabStrip, 1);
    flow->setContentsMargins(2, 0, 2, 0);
    DressTabs();
    m_tabStrip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QSizePolicy policy = m_tabStrip->sizePolicy();
    policy.setHeightForWidth(true);
    m_tabStrip->setSizePolicy(policy);
    m_stack->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(m_tabStrip);
    layout->addWidget(m_stack, 1);
    m_tabs->setExclusive(true);
    connect(m_tabs, &QButtonGroup::idClicked, this, &PageControl::SetCurrentIndex);
    AddPageKeys();
}

void PageControl::AddPageKeys() {
    // Shift+Tab arrives as Backtab; both spellings are bound, for keyboards that send either.
    const std::pair<QKeyCombination, int> keys[] = {
        {Qt::CTRL | Qt::Key_Tab, 1},
        {Qt::CTRL | Qt::Key_PageDown, 1},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, -1},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, -1},
        {Qt::CTRL | Qt::Key_PageUp, -1},
    };
    for (const auto& [key, step] : keys) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, step = step] { StepPage(step); });
    }
}

void PageControl::StepPage(int step) {
    const int count = Count();
    if (count == 0) {
        return;
    }
    SetCurrentIndex(((CurrentIndex() + step) % count + count) % count);
}

bool PageControl::eventFilter(QObject* watched, QEvent* event) {
    auto* tab = qobject_cast<QAbstractButton*>(watched);
    if (event->type() != QEvent::KeyPress || tab == nullptr || m_tabs->id(tab) < 0) {
        return QWidget::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & ~Qt::KeypadModifier) {
        return QWidget::eventFilter(watched, event);
    }
    // Along the row as a tab bar moves: no wrapping round at its ends.
    int target = m_tabs->id(tab);
    switch (key->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            target = std::max(target - 1, 0);
            break;
        case Qt::Key_Right:
        case Qt::Key_Down:
            target = std::min(target + 1, Count() - 1);
            break;
        case Qt::Key_Home:
            target = 0;
            break;
        case Qt::Key_End:
            target = Count() - 1;
            break;
        default:
            return QWidget::eventFilter(watched, event);
    }
    SetCurrentIndex(target);
    Tab(target)->setFocus(Qt::TabFocusReason);
    return true;
}

void PageControl::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A new style brings its palette; the tabs take its colours as a fresh window's do. Once the
    // change has reached every widget: the tabs' own palettes follow the application's too.
    if ((event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) &&
        !m_dressPending) {
        m_dressPending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_dressPending = false;
                DressTabs();
            },
            Qt::QueuedConnection);
    }
}

void PageControl::DressTabs() {
    // Set afresh, so that every tab is polished again with the colours of now.
    m_tabStrip->setStyleSheet(QString());
    m_tabStrip->setStyleSheet(TabStyleSheet(palette()));
}

int PageControl::AddPage(QWidget* page, const QString& caption) {
    const int index = m_stack->addWidget(page);
    auto* tab = new QToolButton(m_tabStrip);
    tab->setObjectName("pageTab");
    tab->setText(caption);
    tab->setCheckable(true);
    tab->setAutoRaise(false);
    tab->installEventFilter(this);
    m_tabs->addButton(tab, index);
    m_tabStrip->layout()->addWidget(tab);
    if (index == 0) {
        tab->setChecked(true);
    }
    FollowCurrentTab(CurrentIndex());
    return index;
}

int PageControl::Count() const {
    return m_stack->count();
}

QWidget* PageControl::Page(int index) const {
    return m_stack->widget(index);
}

int PageControl::IndexOf(const QWidget* page) const {
    return m_stack->indexOf(const_cast<QWidget*>(page));
}

QAbstractButton* PageControl::Tab(int index) const {
    return m_tabs->button(index);
}

int PageControl::CurrentIndex() const {
    return m_stack->currentIndex();
}

QWidget* PageControl::CurrentPage() const {
    return m_stack->currentWidget();
}

void PageControl::SetCurrentIndex(int index) {
    if (index < 0 || index >= m_stack->count()) {
        return;
    }
    m_tabs->button(index)->setChecked(true);
    FollowCurrentTab(index);
    if (index != m_stack->currentIndex()) {
        m_stack->setCurrentIndex(index);
        KeepFocusInSight();
        emit CurrentChanged(index);
    }
}

void PageControl::FollowCurrentTab(int index) {
    for (QAbstractButton* tab : m_tabs->buttons()) {
        tab->setFocusPolicy(m_tabs->id(tab) == index ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void PageControl::KeepFocusInSight() {
    QWidget* page = CurrentPage();
    QWidget* focus = window()->focusWidget();
    // The focus elsewhere in the window (a dialog's, a tool's) is left where it is.
    if (page == nullptr || (focus != nullptr && !isAncestorOf(focus))) {
        return;
    }
    // The stack hands the focus to the new page itself when nothing on it takes the keyboard,
    // where it cannot be seen.
    const bool onField = focus != nullptr && focus != page && page->isAncestorOf(focus) &&
                         (focus->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
    if (!onField) {
        Tab(CurrentIndex())->setFocus(Qt::TabFocusReason);
    }
}

void PageControl::SetCurrentPage(QWidget* page) {
    SetCurrentIndex(IndexOf(page));
}

}  // namespace vandrel
