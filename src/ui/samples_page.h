#pragma once

#include <QWidget>

class QCheckBox;
class QTableView;

// The Samples page: the check box "Show Samples", a navigator bar over the sample table and an
// editable grid of its rows.
namespace vandrel {

class SampleTableModel;
class SampleTable;
class UserMessages;
class TrackingDelegate;

class SamplesPage : public QWidget {
    Q_OBJECT
  public:
    SamplesPage(SampleTable& table, UserMessages& messages, QWidget* parent = nullptr);

    QCheckBox* ShowSamples() const { return m_showSamples; }
    QTableView* Grid() const { return m_grid; }
    SampleTableModel* Model() const { return m_model; }

    // Hands a value still being typed in the grid to the table, as leaving the cell would.
    void CommitGridEdit();
    // Shows the table again after it changed elsewhere, on its current row.
    void Refresh();

  private:
    void Navigate(void (SampleTable::*operation)());
    void FollowTable(int column);

    SampleTable& m_table;
    UserMessages& m_messages;
    QCheckBox* m_showSamples = nullptr;
    QTableView* m_grid = nullptr;
    SampleTableModel* m_model = nullptr;
    TrackingDelegate* m_delegate = nullptr;
    bool m_following = false;
};

}  // namespace vandrel
