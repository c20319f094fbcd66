// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>

#include <QWidget>

#include "model/growth_model.h"

class QCheckBox;
class QComboBox;
class QModelIndex;
class QPersistentModelIndex;
class QTableView;

// The Samples page: the check box "Show Samples", a navigator bar over the sample table and an
// editable grid of its rows.
namespace vandrel {

class IsochronBox;
class GrowthModelChoice;
class SampleEditHistory;
class SampleTableModel;
class SampleTable;
class SamplesClipboard;
class UserMessages;
class TrackingDelegate;

class SamplesPage : public QWidget {
    Q_OBJECT
  public:
    SamplesPage(SampleTable& table, UserMessages& messages, QWidget* parent = nullptr);

    QCheckBox* ShowSamples() const { return m_showSamples; }
    QTableView* Grid() const { return m_grid; }
    SampleTableModel* Model() const { return m_model; }
    SampleTable& Table() const { return m_table; }
    UserMessages& Messages() const { return m_messages; }
    // The undo steps of the table's rows.
    SampleEditHistory* History() const { return m_history; }
    SamplesClipboard* Clipboard() const { return m_clipboard; }
    // The box beneath the grid that lists what the sample isochrons report.
    IsochronBox* Isochron() const { return m_isochron; }
    // "Model ages from:": the growth model of the model columns, the Definition page's first.
    QComboBox* ModelChoiceBox() const { return m_modelBox; }
    GrowthModelChoice& GrowthModels() const { return *m_growthModels; }
    // What "User-defined..." asks: the user's model, or none when the user cancelled. The
    // default opens the dialog.
    using UserModelAsk = std::function<std::optional<UserGrowthModelInput>(
        const std::optional<UserGrowthModelInput>& current)>;
    void SetUserModelAsk(UserModelAsk ask) { m_askUserModel = std::move(ask); }

    // Hands a value still being typed in the grid to the table, as leaving the cell would.
    // False when the table refused it: the cell stays open with the text for the user to correct.
    bool CommitGridEdit();
    // Shows the table again after it changed elsewhere, on its current row.
    void Refresh();

  protected:
    // Down on the grid's last row appends a row, as data grids do.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Navigate(void (SampleTable::*operation)());
    // Down on the last row: a new empty row after it, unless that row is one still untouched.
    bool AppendFromLastRow();
    void FollowTable(int column);
    void RefuseEdit(const QModelIndex& cell, const QString& typed, const QString& message);
    void ReopenEditor(const QPersistentModelIndex& cell, const QString& typed);
    // The box lists the models on offer and shows the one chosen.
    void FillModelBox();
    void PickModel(int entry);

    SampleTable& m_table;
    UserMessages& m_messages;
    QCheckBox* m_showSamples = nullptr;
    QTableView* m_grid = nullptr;
    SampleTableModel* m_model = nullptr;
    TrackingDelegate* m_delegate = nullptr;
    SampleEditHistory* m_history = nullptr;
    SamplesClipboard* m_clipboard = nullptr;
    IsochronBox* m_isochron = nullptr;
    GrowthModelChoice* m_growthModels = nullptr;
    QComboBox* m_modelBox = nullptr;
    UserModelAsk m_askUserModel;
    bool m_following = false;
    bool m_refused = false;  // the last commit was refused
};

}  // namespace vandrel
