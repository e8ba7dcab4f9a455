/*
 * Gives the base record set its defaults (no busy pump, no direct text, ReadField through
 * FieldValue) and a case-insensitive lookup of fields by name. MemoryRecordSet keeps its rows in
 * lists, and its position reaches the row count at the end. AdoTypeOf maps Qt meta types to ADO
 * type codes.
 */
#include "host/RecordSet.h"
#include "host/Error.h"

namespace host {

RecordSet::~RecordSet() = default;

void RecordSet::PumpWhileBusy(std::function<void()>) {}

void RecordSet::ReadField(int index, Value &value)
{
    value = FieldValue(index);
}

FieldUtf8 RecordSet::FieldText(int)
{
    return {};
}

int RecordSet::FieldIndex(const QString &name) const
{
    const int n = FieldCount();
    for (int i = 0; i < n; ++i) {
        if (FieldName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

Value RecordSet::Field(const QString &name)
{
    const int index = FieldIndex(name);
    if (index < 0)
        throw NoSuchFieldError(name);
    // The name is checked before the position, so a missing field raises NoSuchFieldError even
    // past the end.
    if (IsEOF())
        throw NoCurrentRecordError();
    return FieldValue(index);
}

MemoryRecordSet::MemoryRecordSet(QStringList columns, QList<int> types)
    : m_columns(std::move(columns))
    , m_types(std::move(types))
{
}

void MemoryRecordSet::AddRow(QList<Value> values)
{
    // Short rows are padded with default-constructed values and long ones are cut to the column
    // count, so FieldValue can index any column.
    values.resize(m_columns.size());
    m_rows.append(std::move(values));
}

void MemoryRecordSet::MoveNext()
{
    if (m_position < m_rows.size())
        ++m_position;
}

int MemoryRecordSet::FieldType(int index) const
{
    if (index < m_types.size())
        return m_types.at(index);
    // Without a declared type, the first non-Null value of the column decides; a column of Nulls
    // reports adVarWChar.
    for (const auto &row : m_rows) {
        if (!IsNull(row.at(index)))
            return AdoTypeOf(row.at(index).typeId());
    }
    return adVarWChar;
}

Value MemoryRecordSet::FieldValue(int index)
{
    if (m_position >= m_rows.size())
        throw NoCurrentRecordError();
    return m_rows.at(m_position).at(index);
}

int AdoTypeOf(int metaTypeId)
{
    switch (metaTypeId) {
    case QMetaType::Bool: return adBoolean;
    case QMetaType::Short:
    case QMetaType::UShort: return adSmallInt;
    case QMetaType::Int:
    case QMetaType::UInt: return adInteger;
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return adBigInt;
    case QMetaType::Float: return adSingle;
    case QMetaType::Double: return adDouble;
    case QMetaType::QDate:
    case QMetaType::QDateTime: return adDate;
    case QMetaType::QByteArray: return adLongVarBinary;
    default: return adVarWChar;
    }
}

} // namespace host
