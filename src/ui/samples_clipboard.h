// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QAction;

// Copy and paste on the Samples page's grid, with its keys and its context menu: the clipboard's
// side of what the sample table's copy and paste rules decide.
namespace vandrel {

class SamplesPage;

class SamplesClipboard : public QObject {
    Q_OBJECT
  public:
    // Adds "Copy" (Ctrl+C) and "Paste" (Ctrl+V) to the page's grid.
    explicit SamplesClipboard(SamplesPage& page);

    QAction* CopyAction() const { return m_copy; }
    QAction* PasteAction() const { return m_paste; }

    // The selected cells as tab-separated text; with none selected, the whole table with its
    // header.
    void Copy();
    // The clipboard's block of cells into the table from the current cell, as one step of the
    // page's history; a block the table cannot take is refused whole with a message.
    void Paste();

  private:
    SamplesPage& m_page;
    QAction* m_copy = nullptr;
    QAction* m_paste = nullptr;
};

}  // namespace vandrel
