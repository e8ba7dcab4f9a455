/*
 * Adapts a host record set to a table model that reads the set forward in blocks. SetRows takes
 * the set, records its field names as columns and reads the first block. Each later fetchMore
 * reads up to BlockRows more by moving the set's cursor. Rows are kept as copied values, so data
 * and Row never touch the set again. Headers are kept apart and survive both SetRows and Clear.
 */
#include "suite/RecordSetModel.h"

namespace suite {

RecordSetModel::RecordSetModel(QObject *parent) : QAbstractTableModel(parent) {}

void RecordSetModel::SetRows(host::RecordSetPtr set)
{
    beginResetModel();
    m_set = std::move(set);
    m_names.clear();
    m_rows.clear();
    for (int field = 0; field < m_set->FieldCount(); ++field)
        m_names.append(m_set->FieldName(field));
    endResetModel();
    // Reading the first block here means a view shows rows without having to ask for them.
    fetchMore(QModelIndex());
}

void RecordSetModel::SetHeader(int column, const QString &text)
{
    // Headers grow on demand: setting column 3 first leaves columns 0 to 2 as empty texts.
    if (m_headers.size() <= column)
        m_headers.resize(column + 1);
    m_headers[column] = text;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

void RecordSetModel::Clear()
{
    beginResetModel();
    m_set.reset();
    m_names.clear();
    m_rows.clear();
    endResetModel();
}

QVariantMap RecordSetModel::Row(int row) const
{
    QVariantMap fields;
    // row must be below rowCount; only rows already fetched can be read.
    for (int field = 0; field < m_names.size(); ++field)
        fields.insert(m_names.at(field), m_rows.at(row).at(field));
    return fields;
}

int RecordSetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int RecordSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_names.size());
}

QVariant RecordSetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return m_rows.at(index.row()).at(index.column());
}

QVariant RecordSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Past the headers set, Qt's default section numbering applies.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_headers.size())
        return m_headers.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool RecordSetModel::canFetchMore(const QModelIndex &parent) const
{
    // A child index, a missing set or a set at its end leaves nothing to fetch.
    return !parent.isValid() && m_set && !m_set->IsEOF();
}

void RecordSetModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    QList<QList<QVariant>> block;
    // Each pass copies the current record's fields in column order, then advances the set.
    // Example: 600 rows arrive as 255, 255 and 90.
    while (block.size() < BlockRows && !m_set->IsEOF()) {
        QList<QVariant> row;
        row.reserve(m_names.size());
        for (int field = 0; field < m_names.size(); ++field)
            row.append(m_set->FieldValue(field));
        block.append(std::move(row));
        m_set->MoveNext();
    }
    // An empty block would ask for an insertion whose last row comes before its first.
    if (block.isEmpty())
        return;
    beginInsertRows(QModelIndex(), int(m_rows.size()), int(m_rows.size() + block.size() - 1));
    m_rows.append(std::move(block));
    endInsertRows();
}

} // namespace suite
