#pragma once

#include <functional>

#include <QAbstractTableModel>

// The sample table as the grid of the Samples page sees it: one row per sample, one column per
// field, edited in place through the table's own field rules.
namespace vandrel {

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

    // The table changed behind the grid's back (navigator, import, load): show it again.
    void Refresh();

  private:
    SampleTable& m_table;
    Refusal m_refusal;
};

}  // namespace vandrel
