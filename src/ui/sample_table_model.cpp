// SPDX-License-Identifier: GPL-3.0-or-later
#include "sample_table_model.h"

#include <charconv>
#include <iterator>
#include <optional>

#include "command_boundary.h"
#include "model/number_text.h"
#include "sample_edit_commands.h"
#include "samples/model_value_text.h"
#include "samples/sample_table.h"

namespace vandrel {
namespace {

// The model columns: title and the kind of value, which sets its places.
struct ModelColumn {
    const char* title;
    ModelValueKind kind;
    // Pointer to the member of PbModelValues the column shows, so ModelData reads any model column
    // with one expression instead of a switch.
    std::optional<double> PbModelValues::*value;
};
// The order here is the order of the columns in the grid: an entry's index is its column less
// FirstModelColumn(). The titles are only marked for translation; headerData passes them through
// tr.
constexpr ModelColumn kModelColumns[] = {
    {QT_TRANSLATE_NOOP("vandrel::SampleTableModel", "Model age (Ma)"), ModelValueKind::Age,
     &PbModelValues::age},
    {QT_TRANSLATE_NOOP("vandrel::SampleTableModel", "Model mu"), ModelValueKind::Mu,
     &PbModelValues::mu},
    {QT_TRANSLATE_NOOP("vandrel::SampleTableModel", "Model kappa"), ModelValueKind::Kappa,
     &PbModelValues::kappa},
};
constexpr int kModelColumnCount = static_cast<int>(std::size(kModelColumns));

// The nine fields, then the five error fields, then the model columns.
constexpr int kFieldColumnCount = static_cast<int>(kSampleFieldCount + kSampleErrorFieldCount);

bool IsModelColumn(int column) {
    return column >= kFieldColumnCount;
}

// Holds only for columns below kFieldColumnCount, whose order is that of the SampleField values.
// Callers rule out the model columns first.
SampleField FieldOf(int column) {
    return static_cast<SampleField>(column);
}

bool IsErrorColumn(int column) {
    return column >= static_cast<int>(kSampleFieldCount) && column < kFieldColumnCount;
}

// An error or a correlation is shown to four significant digits: its size varies over orders
// of magnitude, so fixed decimals would show a small sigma as 0.
std::string ErrorDisplayText(double value) {
    // Four significant digits with sign, point and exponent fit well within 32 characters, so the
    // result's error code is not looked at. to_chars writes no terminating zero, hence the string
    // built from the two pointers. 0.000123456 gives "0.0001235", 0.0000123456 gives "1.235e-05".
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 4);
    return std::string(buffer, result.ptr);
}

// Expects number text written with a point and no grouping: with ',' as separator "18.7" becomes
// "18,7".
QString WithSeparator(std::string text, char separator) {
    for (char& c : text) {
        if (c == '.') {
            c = separator;
        }
    }
    return QString::fromStdString(text);
}

}  // namespace

SampleTableModel::SampleTableModel(SampleTable& table, Refusal refusal, QObject* parent)
    : QAbstractTableModel(parent), m_table(table), m_refusal(std::move(refusal)) {
    // Gives the table's present rows their entries in the cache; ModelData shows an empty cell for
    // a row without one.
    ForgetModelValues();
}

int SampleTableModel::FirstModelColumn() {
    return kFieldColumnCount;
}

int SampleTableModel::FirstErrorColumn() {
    return static_cast<int>(kSampleFieldCount);
}

void SampleTableModel::SetReferenceModel(ReferenceModelChoice choice) {
    if (choice == m_choice) {
        return;
    }
    // Kept even while a growth model is in use, so that the choice takes effect once that model is
    // taken away.
    m_choice = choice;
    ResolveModel();
}

void SampleTableModel::SetGrowthModel(std::optional<GrowthModel> model) {
    // Only going from none to none is skipped. Two growth models are not compared, so setting the
    // same one again solves the values anew.
    if (!model && !m_growth) {
        return;
    }
    m_growth = std::move(model);
    ResolveModel();
    // The model columns' header tool tips name the model in use, so they change along with the
    // cells.
    emit headerDataChanged(Qt::Horizontal, FirstModelColumn(),
                           FirstModelColumn() + kModelColumnCount - 1);
}

QString SampleTableModel::ModelInUseName() const {
    if (m_growth) {
        return QString::fromStdString(m_growth->name);
    }
    return m_choice == ReferenceModelChoice::SingleStage
               ? tr("the Definition page's single-stage model")
               : tr("the Definition page's Stacey-Kramers model");
}

void SampleTableModel::ResolveModel() {
    // A growth model takes precedence over the reference choice, as it does in ModelInUseName. The
    // solver is replaced before the views are told, because they may read the cells again while
    // the signal is being handled.
    m_solver =
        m_growth ? PbModelAgeSolver(*m_growth) : PbModelAgeSolver(ReferenceModelFor(m_choice));
    ForgetModelValues();
    // An empty table has no last row to name in the signal.
    if (rowCount() > 0) {
        emit dataChanged(index(0, FirstModelColumn()),
                         index(rowCount() - 1, FirstModelColumn() + kModelColumnCount - 1));
    }
}

void SampleTableModel::ForgetModelValues() {
    // Solving every row after each run or load cost as much as a tenth of a Calculate with many
    // samples, while the grid was not even on the screen.
    m_modelValuesKnown.assign(m_table.RowCount(), false);
    // Values of the former model may stay in the vector; the flags cleared above keep them from
    // being read until ModelValuesOf overwrites them.
    m_modelValues.resize(m_table.RowCount());
}

// Solves a row the first time one of its model cells is read and answers the row's other model
// cells from the same result. The row must lie within the cache, which ModelData checks. The
// reference holds only until the cache is next resized.
const PbModelValues& SampleTableModel::ModelValuesOf(std::size_t row) const {
    if (!m_modelValuesKnown[row]) {
        const SampleRecord& record = m_table.Records()[row];
        m_modelValues[row] =
            m_solver.Solve(record.Pb206Pb204, record.Pb207Pb204, record.Pb208Pb204);
        // Set after the solve, so a row whose solve did not complete is not taken as known.
        m_modelValuesKnown[row] = true;
    }
    return m_modelValues[row];
}

QVariant SampleTableModel::ModelData(int row, int column) const {
    const auto at = static_cast<std::size_t>(row);
    // A row the table gained since the grid last heard of it has none yet.
    if (at >= m_modelValuesKnown.size()) {
        return QString();
    }
    const ModelColumn& def = kModelColumns[column - FirstModelColumn()];
    const std::optional<double>& value = ModelValuesOf(at).*def.value;
    if (!value) {
        return QString();
    }
    return QString::fromStdString(ModelValueText(def.kind, *value, m_table.DecimalSeparator()));
}

int SampleTableModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: by Qt's convention a valid parent, which is a cell, has no children. The
    // count comes straight from the table and can therefore run ahead of the cache of model
    // values.
    return parent.isValid() ? 0 : static_cast<int>(m_table.RowCount());
}

int SampleTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kFieldColumnCount + kModelColumnCount;
}

QVariant SampleTableModel::data(const QModelIndex& index, int role) const {
    // A view can still hold an index to a row the table has since dropped, so the row is checked
    // against the table as it is now.
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= m_table.RowCount()) {
        return {};
    }
    if (IsModelColumn(index.column())) {
        if (role == Qt::TextAlignmentRole) {
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        }
        // Model values are computed, so they have no text for the edit role.
        if (role == Qt::DisplayRole) {
            return ModelData(index.row(), index.column());
        }
        return {};
    }
    // From here on the column is a field column, which FieldOf requires.
    const SampleFieldDefinition& field = DefinitionOf(FieldOf(index.column()));
    const SampleRecord& record = m_table.Records()[static_cast<std::size_t>(index.row())];
    if (role == Qt::TextAlignmentRole) {
        if (field.field == SampleField::Show) {
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        }
        return QVariant::fromValue(
            Qt::Alignment((field.isText ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter));
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole) {
        return {};
    }
    if (field.isText) {
        return QString::fromStdString(TextOf(record, field.field));
    }
    const std::optional<double>& value = RatioOf(record, field.field);
    if (!value) {
        return QString();
    }
    const char separator = m_table.DecimalSeparator();
    if (role == Qt::EditRole) {
        // The editor starts from the exact value, so that leaving it unchanged changes nothing.
        return WithSeparator(ExactNumberText(*value), separator);
    }
    // Must be asked before the fixed decimals below: with three of them a sigma of 0.0004 would
    // read 0.000.
    if (IsErrorColumn(index.column())) {
        return WithSeparator(ErrorDisplayText(*value), separator);
    }
    return WithSeparator(FormatDisplay(*value, field.decimals == 5 ? "####0.00000" : "####0.000"),
                         separator);
}

QVariant SampleTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Row headers, and roles not answered here, fall through to the base class, which numbers the
    // rows from 1.
    if (orientation == Qt::Horizontal && section >= 0 && section < columnCount()) {
        if (role == Qt::DisplayRole) {
            if (IsModelColumn(section)) {
                return tr(kModelColumns[section - FirstModelColumn()].title);
            }
            return QString::fromUtf8(DefinitionOf(FieldOf(section)).title);
        }
        if (role == Qt::ToolTipRole && IsErrorColumn(section)) {
            return ErrorColumnToolTip(FieldOf(section));
        }
        if (role == Qt::TextAlignmentRole) {
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        }
        if (role == Qt::ToolTipRole && IsModelColumn(section)) {
            return tr("%1 against %2")
                .arg(QString::fromLatin1(kModelColumns[section - FirstModelColumn()].title),
                     ModelInUseName());
        }
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

QString SampleTableModel::ErrorColumnToolTip(SampleField field) {
    switch (field) {
        case SampleField::Pb206Pb204_1s:
            return tr("206Pb/204Pb: 1σ absolute (empty: the page's % wt)");
        case SampleField::Pb207Pb204_1s:
            return tr("207Pb/204Pb: 1σ absolute (empty: the page's % wt)");
        case SampleField::Pb208Pb204_1s:
            return tr("208Pb/204Pb: 1σ absolute (empty: the page's % wt)");
        case SampleField::Rho_7_6:
            return tr(
                "Error correlation of 207Pb/204Pb with 206Pb/204Pb (empty: the page's "
                "correlation)");
        case SampleField::Rho_8_6:
            return tr(
                "Error correlation of 208Pb/204Pb with 206Pb/204Pb (empty: the page's "
                "correlation)");
        default:
            return {};
    }
}

Qt::ItemFlags SampleTableModel::flags(const QModelIndex& index) const {
    if (index.isValid() && IsModelColumn(index.column())) {
        return QAbstractTableModel::flags(index);
    }
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool SampleTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || IsModelColumn(index.column())) {
        return false;
    }
    // Captured by reference because the edit is handed to the history as a callable; it stays
    // false unless SetCell reports that the cell took the text.
    bool taken = false;
    const auto edit = [&] { taken = SetCell(index, value); };
    if (m_history != nullptr) {
        m_history->Record(tr("cell edit"), edit);
    } else {
        edit();
    }
    return taken;
}

bool SampleTableModel::SetCell(const QModelIndex& index, const QVariant& value) {
    const auto row = static_cast<std::size_t>(index.row());
    if (row >= m_table.RowCount()) {
        return false;
    }
    // Blanks around the text are dropped before the comparison below, so adding only blanks to a
    // number counts as no change.
    const std::string text = value.toString().trimmed().toStdString();
    const SampleField field = FieldOf(index.column());
    // SetFieldText is given no row and writes to the table's current one, so the table has to
    // stand on the edited row first. The row count is compared across the move because leaving a
    // row can remove it, after which the index may point to a different sample.
    if (m_table.CurrentRow() != row) {
        const std::size_t rowsBefore = m_table.RowCount();
        m_table.MoveToRow(row);
        if (m_table.RowCount() != rowsBefore) {
            // Leaving an untouched new row dropped it; the grid no longer matches the table.
            Refresh();
            return false;
        }
    }
    // An unchanged text opens no edit.
    if (data(index, Qt::EditRole).toString().toStdString() == text) {
        // The comparison uses the exact text of the edit role, not the rounded one displayed: for
        // a cell holding 18.70012 and showing 18.700, typing 18.700 is a real change. True tells
        // the view that the text was accepted.
        return true;
    }
    try {
        m_table.SetFieldText(field, text);
    } catch (const SampleNumberTextError& e) {
        // A message box about the text alone would not say which of the cells holds it.
        if (m_refusal) {
            // Rows are counted from 1 for the user, so index row 0 reads "Row 1". Column title and
            // error text go in through one arg call, so a percent sign followed by a digit in
            // either is not taken for a placeholder.
            m_refusal(
                index, value.toString(),
                tr("Row %1, column %2: %3")
                    .arg(index.row() + 1)
                    .arg(headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString(),
                         UserErrorText(e)));
        }
        return false;
    } catch (const SampleFieldError& e) {
        if (m_refusal) {
            m_refusal(index, value.toString(), UserErrorText(e));
        }
        return false;
    }
    emit dataChanged(index, index);
    // The row's model values follow the ratios it now holds.
    if (row < m_modelValuesKnown.size()) {
        // Cleared before the signal, since a view may read the cells while handling it. Any
        // field's edit clears it, at the cost of solving one row again. The calls below need
        // this-> because the parameter hides the method index.
        m_modelValuesKnown[row] = false;
        emit dataChanged(this->index(index.row(), FirstModelColumn()),
                         this->index(index.row(), FirstModelColumn() + kModelColumnCount - 1));
    }
    return true;
}

void SampleTableModel::Refresh() {
    // For changes made to the table outside setData. The cache is resized between the two calls,
    // so views that read again at the end of the reset find an entry for each row the table now
    // has.
    beginResetModel();
    ForgetModelValues();
    endResetModel();
}

}  // namespace vandrel
