// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <vector>

#include <QObject>
#include <QUndoStack>

#include "samples/sample_record.h"

class QMenu;
class QMenuBar;
class QWidget;

// Undo and redo of the sample table. Each act of the user that changes rows (a cell edit, a
// paste, a row deleted or inserted, an import, a session opened) becomes one step, found by
// comparing the rows after the act with the rows as the steps left them. Steps are found this
// way, rather than each act describing itself, because the table also changes rows on its own:
// a new row left without a value is dropped as soon as the user moves on.
namespace vandrel {

class SampleTable;

class SampleEditHistory : public QObject {
    Q_OBJECT
  public:
    // A step that inserts a row is taken back, not followed by a second step, when the table
    // drops the row again because it was left empty.
    enum class StepKind { Change, RowInsert };

    explicit SampleEditHistory(SampleTable& table, QObject* parent = nullptr);

    QUndoStack& Stack() { return m_stack; }

    // Runs act and makes what it did to the rows one step named text (a step of nothing is
    // none). An empty text marks an act that changes no rows of its own, as moving between rows.
    // The step is made even when act throws, for what it did before.
    void Record(const QString& text, const std::function<void()>& act,
                StepKind kind = StepKind::Change);

    // Takes in what the table did on its own since the last step.
    void CatchUp();

    // Hands over an edit still open, takes in what the table did on its own, then undoes or
    // redoes one step. Stepped follows when the rows changed.
    void Undo();
    void Redo();

    // The table was loaded anew: the steps no longer describe it.
    void Clear();

    // Run before an undo or redo; false leaves the steps as they are (a value the table refused
    // is still open in the grid for correction).
    void SetBeforeStep(std::function<bool()> beforeStep) { m_beforeStep = std::move(beforeStep); }

    // What a step's undo and redo do: the count rows from at, in the table and in the rows the
    // steps left alike, are exchanged for rows, which then holds the rows taken out.
    void Exchange(std::size_t at, std::size_t& count, std::vector<SampleRecord>& rows);

  signals:
    // After an undo or a redo changed the rows.
    void Stepped();

  private:
    // Compares the rows with those the steps left; true when anything was done about a
    // difference.
    bool Follow(const QString& text, StepKind kind);
    bool TakeBackDroppedInsert();
    void Step(bool back);

    SampleTable& m_table;
    QUndoStack m_stack;
    std::vector<SampleRecord> m_known;  // the rows as the steps left them
    std::function<bool()> m_beforeStep;
};

// Adds the menu "&Edit" with "&Undo" and "&Redo", whose texts name the step they act on.
QMenu* AddEditMenu(QMenuBar& menus, SampleEditHistory& history, QWidget& window);

}  // namespace vandrel
