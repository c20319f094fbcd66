// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QAbstractTableModel>

#include "model/growth_model.h"
#include "model/pb_model_age.h"
#include "model/reference_model.h"
#include "samples/sample_record.h"

// The sample table as the grid of the Samples page sees it: one row per sample, one column per
// field, edited in place through the table's own field rules. Three read-only columns at the
// right show what each row says against the reference model (model age, source mu and kappa);
// a row's are worked out when the grid first asks for them after a change of the table or of
// the model, and kept: a table of thousands of samples shows a few dozen rows at a time.
namespace vandrel {

class SampleEditHistory;
class SampleTable;

class SampleTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    // Told of a refused value: the cell, the text as the user typed it, and the message.
    using Refusal =
        std::function<void(const QModelIndex& cell, const QString& typed, const QString& message)>;

    SampleTableModel(SampleTable& table, Refusal refusal, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A value a ratio column refuses is reported and the cell keeps its old value.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Each accepted cell edit becomes a step of history; none: edits are not recorded.
    void SetHistory(SampleEditHistory* history) { m_history = history; }

    // The table changed behind the grid's back (navigator, import, load): show it again.
    void Refresh();

    // The model the model columns are worked out against; they follow at once.
    void SetReferenceModel(ReferenceModelChoice choice);
    ReferenceModelChoice ReferenceChoice() const { return m_choice; }
    // A growth model chosen on the Samples page takes the place of the page's model; none gives
    // it back. The columns' tool tips name the model in use.
    void SetGrowthModel(std::optional<GrowthModel> model);
    const std::optional<GrowthModel>& ChosenGrowthModel() const { return m_growth; }
    // The name of the model the columns are against, as their tool tips give it.
    QString ModelInUseName() const;

    // The five error columns follow the nine fields; the three model columns follow them.
    static int FirstErrorColumn();
    static int FirstModelColumn();
    // The header tool tip of an error column: what the value is and what an empty cell means.
    static QString ErrorColumnToolTip(SampleField field);

  private:
    QVariant ModelData(int row, int column) const;
    bool SetCell(const QModelIndex& index, const QVariant& value);
    // Forgets every row's model values; each is worked out again when next asked for.
    void ForgetModelValues();
    // The row's model values, worked out on the first call after they were forgotten.
    const PbModelValues& ModelValuesOf(std::size_t row) const;
    void ResolveModel();

    SampleTable& m_table;
    Refusal m_refusal;
    SampleEditHistory* m_history = nullptr;
    ReferenceModelChoice m_choice = ReferenceModelChoice::StaceyKramers;
    std::optional<GrowthModel> m_growth;
    PbModelAgeSolver m_solver{ReferenceModelFor(ReferenceModelChoice::StaceyKramers)};
    // One per row, in table order, valid where `m_modelValuesKnown` says so.
    mutable std::vector<PbModelValues> m_modelValues;
    mutable std::vector<bool> m_modelValuesKnown;
};

}  // namespace vandrel
