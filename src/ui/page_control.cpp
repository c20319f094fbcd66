#include "page_control.h"

#include <QButtonGroup>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "flow_layout.h"

namespace vandrel {
namespace {

// Tabs drawn as joined buttons: the chosen one merges with the page below it.
constexpr const char* kTabStyle = R"(
QToolButton#pageTab {
    border: 1px solid palette(mid);
    border-bottom: none;
    border-top-left-radius: 4px;
    border-top-right-radius: 4px;
    padding: 3px 8px;
    background: palette(button);
}
QToolButton#pageTab:hover { background: palette(light); }
QToolButton#pageTab:checked { background: palette(base); border-top: 2px solid palette(highlight); }
)";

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
    m_tabStrip->setStyleSheet(kTabStyle);
    m_tabStrip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QSizePolicy policy = m_tabStrip->sizePolicy();
    policy.setHeightForWidth(true);
    m_tabStrip->setSizePolicy(policy);
    m_stack->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(m_tabStrip);
    layout->addWidget(m_stack, 1);
    m_tabs->setExclusive(true);
    connect(m_tabs, &QButtonGroup::idClicked, this, &PageControl::SetCurrentIndex);
}

int PageControl::AddPage(QWidget* page, const QString& caption) {
    const int index = m_stack->addWidget(page);
    auto* tab = new QToolButton(m_tabStrip);
    tab->setObjectName("pageTab");
    tab->setText(caption);
    tab->setCheckable(true);
    tab->setAutoRaise(false);
    tab->setFocusPolicy(Qt::TabFocus);
    m_tabs->addButton(tab, index);
    m_tabStrip->layout()->addWidget(tab);
    if (index == 0) {
        tab->setChecked(true);
    }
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
    if (index != m_stack->currentIndex()) {
        m_stack->setCurrentIndex(index);
        emit CurrentChanged(index);
    }
}

void PageControl::SetCurrentPage(QWidget* page) {
    SetCurrentIndex(IndexOf(page));
}

}  // namespace vandrel
