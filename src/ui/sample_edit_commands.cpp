// SPDX-License-Identifier: GPL-3.0-or-later
#include "sample_edit_commands.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "samples/row_change.h"
#include "samples/sample_table.h"

namespace vandrel {
namespace {

// Each step holds the rows it replaced; an import holds a whole table. Enough steps for an
// afternoon's editing without letting imports pile up without end.
constexpr int kUndoLimit = 100;

// One step: count rows from at are in the table, rows is the run they replace or were replaced
// by. Undo and redo both exchange the two.
class RowExchangeCommand : public QUndoCommand {
  public:
    RowExchangeCommand(SampleEditHistory& history, const QString& text,
                       SampleEditHistory::StepKind kind, std::size_t at, std::size_t count,
                       std::vector<SampleRecord> rows)
        : QUndoCommand(text),
          m_history(history),
          m_kind(kind),
          m_at(at),
          m_count(count),
          m_rows(std::move(rows)) {}

    // The act itself changed the table; the stack's first redo has nothing left to do.
    void redo() override {
        if (m_done) {
            m_done = false;
            return;
        }
        m_history.Exchange(m_at, m_count, m_rows);
    }
    void undo() override { m_history.Exchange(m_at, m_count, m_rows); }

    SampleEditHistory::StepKind Kind() const { return m_kind; }
    // The change as made: the rows it replaced, and where the rows it put in stand.
    RowChange Change(const std::vector<SampleRecord>& known) const {
        RowChange change;
        change.at = m_at;
        change.removed = m_rows;
        if (m_at <= known.size() && m_count <= known.size() - m_at) {
            const auto first = known.begin() + static_cast<std::ptrdiff_t>(m_at);
            change.inserted.assign(first, first + static_cast<std::ptrdiff_t>(m_count));
        }
        return change;
    }

  private:
    SampleEditHistory& m_history;
    SampleEditHistory::StepKind m_kind;
    std::size_t m_at;
    std::size_t m_count;
    std::vector<SampleRecord> m_rows;
    bool m_done = true;
};

}  // namespace

SampleEditHistory::SampleEditHistory(SampleTable& table, QObject* parent)
    : QObject(parent), m_table(table), m_known(table.Records()) {
    m_stack.setUndoLimit(kUndoLimit);
}

void SampleEditHistory::Record(const QString& text, const std::function<void()>& act,
                               StepKind kind) {
    CatchUp();
    try {
        act();
    } catch (...) {
        Follow(text, kind);
        throw;
    }
    Follow(text, kind);
}

void SampleEditHistory::CatchUp() {
    Follow(QString(), StepKind::Change);
}

bool SampleEditHistory::Follow(const QString& text, StepKind kind) {
    const std::vector<SampleRecord>& now = m_table.Records();
    if (now == m_known) {
        return false;
    }
    if (TakeBackDroppedInsert()) {
        return true;
    }
    std::optional<RowChange> change = DiffRows(m_known, now);
    if (text.isEmpty()) {
        // Rows changed by no act the steps know of: the earlier steps may no longer fit them.
        m_stack.clear();
        m_known = now;
        return true;
    }
    const std::size_t removed = change->removed.size();
    const std::size_t inserted = change->inserted.size();
    ExchangeRows(m_known, change->at, removed, std::move(change->inserted));
    m_stack.push(new RowExchangeCommand(*this, text, kind, change->at, inserted,
                                        std::move(change->removed)));
    return true;
}

bool SampleEditHistory::TakeBackDroppedInsert() {
    if (m_stack.index() == 0) {
        return false;
    }
    auto* top = dynamic_cast<RowExchangeCommand*>(
        const_cast<QUndoCommand*>(m_stack.command(m_stack.index() - 1)));
    if (top == nullptr || top->Kind() != StepKind::RowInsert ||
        !UndoesChange(top->Change(m_known), m_known, m_table.Records())) {
        return false;
    }
    // An obsolete step is dropped by the stack's undo without being undone: the table has
    // done that already.
    top->setObsolete(true);
    m_stack.undo();
    m_known = m_table.Records();
    return true;
}

void SampleEditHistory::Exchange(std::size_t at, std::size_t& count,
                                 std::vector<SampleRecord>& rows) {
    const std::size_t put = rows.size();
    rows = m_table.ExchangeRows(at, count, std::move(rows));
    const auto first = m_table.Records().begin() + static_cast<std::ptrdiff_t>(at);
    ExchangeRows(m_known, at, count,
                 std::vector<SampleRecord>(first, first + static_cast<std::ptrdiff_t>(put)));
    count = put;
}

void SampleEditHistory::Undo() {
    Step(true);
}

void SampleEditHistory::Redo() {
    Step(false);
}

void SampleEditHistory::Step(bool back) {
    if (m_beforeStep && !m_beforeStep()) {
        return;
    }
    m_table.CommitOpenEdit();
    // A new row the table dropped on the way took its step with it: that was the undo asked for.
    if (Follow(QString(), StepKind::Change)) {
        emit Stepped();
        return;
    }
    if (back ? !m_stack.canUndo() : !m_stack.canRedo()) {
        return;
    }
    back ? m_stack.undo() : m_stack.redo();
    emit Stepped();
}

void SampleEditHistory::Clear() {
    m_stack.clear();
    m_known = m_table.Records();
}

namespace {

// The entry's text with the name of the step it acts on: "&Undo cell edit".
QString EntryText(const QString& verb, const QString& step) {
    return step.isEmpty() ? verb : verb + QLatin1Char(' ') + step;
}

}  // namespace

QMenu* AddEditMenu(QMenuBar& menus, SampleEditHistory& history, QWidget& window) {
    auto* edit = new QMenu(QObject::tr("&Edit"), &menus);
    edit->setObjectName(QStringLiteral("Edit1"));
    QUndoStack& stack = history.Stack();
    const QString undoVerb = QObject::tr("&Undo");
    const QString redoVerb = QObject::tr("&Redo");

    auto* undo = edit->addAction(undoVerb);
    undo->setObjectName(QStringLiteral("Undo1"));
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    auto* redo = edit->addAction(redoVerb);
    redo->setObjectName(QStringLiteral("Redo1"));
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    for (QAction* action : {undo, redo}) {
        action->setShortcutContext(Qt::WindowShortcut);
        window.addAction(action);
    }
    const auto follow = [&stack, undo, redo, undoVerb, redoVerb] {
        undo->setEnabled(stack.canUndo());
        undo->setText(EntryText(undoVerb, stack.undoText()));
        redo->setEnabled(stack.canRedo());
        redo->setText(EntryText(redoVerb, stack.redoText()));
    };
    QObject::connect(&stack, &QUndoStack::indexChanged, edit, follow);
    QObject::connect(&stack, &QUndoStack::cleanChanged, edit, follow);
    follow();
    QObject::connect(undo, &QAction::triggered, &history, &SampleEditHistory::Undo);
    QObject::connect(redo, &QAction::triggered, &history, &SampleEditHistory::Redo);
    // The table may have dropped a new row since the last step; the texts must say so.
    QObject::connect(edit, &QMenu::aboutToShow, &history, &SampleEditHistory::CatchUp);
    menus.addMenu(edit);
    return edit;
}

}  // namespace vandrel
