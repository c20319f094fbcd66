#include "sample_table_model.h"

#include "model/number_text.h"
#include "samples/sample_table.h"

namespace vandrel {
namespace {

SampleField FieldOf(int column) {
    return SampleFields()[static_cast<std::size_t>(column)].field;
}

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
    : QAbstractTableModel(parent), m_table(table), m_refusal(std::move(refusal)) {}

int SampleTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_table.RowCount());
}

int SampleTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(kSampleFieldCount);
}

QVariant SampleTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= m_table.RowCount()) {
        return {};
    }
    const SampleFieldDefinition& field = SampleFields()[static_cast<std::size_t>(index.column())];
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
    return WithSeparator(FormatDisplay(*value, field.decimals == 5 ? "####0.00000" : "####0.000"),
                         separator);
}

QVariant SampleTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && section >= 0 &&
        section < static_cast<int>(kSampleFieldCount)) {
        if (role == Qt::DisplayRole) {
            return QString::fromLatin1(SampleFields()[static_cast<std::size_t>(section)].title);
        }
        if (role == Qt::TextAlignmentRole) {
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        }
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags SampleTableModel::flags(const QModelIndex& index) const {
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool SampleTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid()) {
        return false;
    }
    const auto row = static_cast<std::size_t>(index.row());
    if (row >= m_table.RowCount()) {
        return false;
    }
    const std::string text = value.toString().trimmed().toStdString();
    const SampleField field = FieldOf(index.column());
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
        return true;
    }
    try {
        m_table.SetFieldText(field, text);
    } catch (const SampleFieldError& e) {
        if (m_refusal) {
            m_refusal(index, value.toString(), QString::fromUtf8(e.what()));
        }
        return false;
    }
    emit dataChanged(index, index);
    return true;
}

void SampleTableModel::Refresh() {
    beginResetModel();
    endResetModel();
}

}  // namespace vandrel
