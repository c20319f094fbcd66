// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QStackedWidget;

// Pages with tabs above them. The tabs wrap into as many rows as the window's width needs, so
// every page's caption stays readable at once; a scrolling tab bar would hide most of the
// fifteen. The keyboard reaches them as it reaches a tab bar's: Ctrl+Tab, Ctrl+Shift+Tab,
// Ctrl+PgDown and Ctrl+PgUp step through the pages from anywhere in the window, the tab row is a
// single stop of the Tab key (the current tab), and the arrows, Home and End move along it.
namespace vandrel {

class PageControl : public QWidget {
    Q_OBJECT
  public:
    explicit PageControl(QWidget* parent = nullptr);

    // The page takes the caption as its tab's text; returns the page's index.
    int AddPage(QWidget* page, const QString& caption);
    int Count() const;
    QWidget* Page(int index) const;
    int IndexOf(const QWidget* page) const;
    QAbstractButton* Tab(int index) const;

    int CurrentIndex() const;
    QWidget* CurrentPage() const;
    void SetCurrentIndex(int index);
    void SetCurrentPage(QWidget* page);
    // The page after (step 1) or before (step -1) the current one, round from the last to the
    // first; the focus goes to its tab unless it is on a field of that page.
    void StepPage(int step);

  signals:
    void CurrentChanged(int index);

  protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void DressTabs();
    void AddPageKeys();
    // Only the current tab is a stop of the Tab key; the others take the focus from a click.
    void FollowCurrentTab(int index);
    // Keeps the focus in sight after a page change: on a field of the new page, or else on its
    // tab (a chart page has nothing else that takes the keyboard).
    void KeepFocusInSight();

    QWidget* m_tabStrip;
    QButtonGroup* m_tabs;
    QStackedWidget* m_stack;
    bool m_dressPending = false;
};

}  // namespace vandrel
