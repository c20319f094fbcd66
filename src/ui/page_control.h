// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QStackedWidget;

// Pages with tabs above them. The tabs wrap into as many rows as the window's width needs, so
// every page's caption stays readable at once; a scrolling tab bar would hide most of the
// fifteen.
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

  signals:
    void CurrentChanged(int index);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void DressTabs();

    QWidget* m_tabStrip;
    QButtonGroup* m_tabs;
    QStackedWidget* m_stack;
    bool m_dressPending = false;
};

}  // namespace vandrel
