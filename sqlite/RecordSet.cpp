/*
 * Streams one query's rows as a forward record set. The constructor prepares the query with its
 * order and binds the values. It records each column's name and a type from its declared type,
 * then calls Start. Counting runs a separate statement without the order and caches the result.
 * Restart and RecordCount run under a BusyPump with the pump set by PumpWhileBusy.
 */
#include "sqlite/RecordSet.h"
#include "host/Error.h"
#include "sqlite/Database.h"
#include "sqlite/Text.h"

#include <sqlite3.h>

namespace sqlite {

namespace {
// The ADO type of a column by its declared type, as Qt's SQLite driver types
// its fields: whole numbers, reals, bytes, Booleans, and text for the rest.
int AdoTypeOfDeclared(const QString &declared)
{
    const QString type = declared.toLower();
    // Only exact names match: "INTEGER" gives adInteger and "NUMERIC(10,2)" gives adDouble by its
    // prefix. "BIGINT", "VARCHAR(20)" and the empty type of an expression all fall to adVarWChar.
    if (type == QLatin1String("integer") || type == QLatin1String("int"))
        return host::adInteger;
    if (type == QLatin1String("double") || type == QLatin1String("float") || type == QLatin1String("real") ||
        type.startsWith(QLatin1String("numeric")))
        return host::adDouble;
    if (type == QLatin1String("blob"))
        return host::adLongVarBinary;
    if (type == QLatin1String("boolean") || type == QLatin1String("bool"))
        return host::adBoolean;
    return host::adVarWChar;
}
} // namespace

RecordSet::RecordSet(sqlite3 *db, Query query) : m_db(db), m_query(std::move(query))
{
    m_statement = std::make_unique<Statement>(m_db, m_query.select + m_query.order);
    Bind(*m_statement);
    for (int i = 0; i < m_statement->ColumnCount(); ++i) {
        m_names.append(m_statement->ColumnName(i));
        m_types.append(AdoTypeOfDeclared(m_statement->DeclaredType(i)));
    }
    IndexFieldNames(m_names);
    Start();
}

RecordSet::~RecordSet() = default;

void RecordSet::Bind(Statement &statement) const
{
    for (int i = 0; i < m_query.bindings.size(); ++i)
        statement.BindValue(i, m_query.bindings.at(i));
}

bool RecordSet::Restart()
{
    m_statement->Reset();
    // Only the first step gets the pump, because for a sorted query it can do the whole sort
    // before the first row comes out.
    const BusyPump busy(m_db, m_busyPump);
    return m_statement->Step();
}

bool RecordSet::StepNext()
{
    return m_statement->Step();
}

int RecordSet::RecordCount()
{
    if (m_count >= 0)
        return m_count;
    // For select "select * from t where a > ?" this counts "select count(*) from (select * from t
    // where a > ?) as counted". The values are bound again because it is a new statement.
    Statement count(m_db, QStringLiteral("select count(*) from (%1) as counted").arg(m_query.select));
    Bind(count);
    const BusyPump busy(m_db, m_busyPump);
    m_count = count.Step() ? int(count.ColumnValue(0).toLongLong()) : 0;
    return m_count;
}

int RecordSet::FieldType(int index) const
{
    return m_types.at(index);
}

host::Value RecordSet::FieldValue(int index)
{
    RequireRow();
    if (index < 0 || index >= m_names.size())
        return host::Value();
    return m_statement->ColumnValue(index);
}

void RecordSet::ReadField(int index, host::Value &value)
{
    RequireRow();
    if (index < 0 || index >= m_names.size())
        value = host::Value();
    else
        m_statement->ReadColumn(index, value);
}

host::FieldUtf8 RecordSet::FieldText(int index)
{
    // Empty means one of four cases: no row, an index out of range, a storage class other than
    // text or Null, or bytes that FormOf rejects. The text lasts until the statement moves.
    if (!OnRow() || index < 0 || index >= m_names.size())
        return {};
    switch (m_statement->ColumnType(index)) {
    case SQLITE_NULL: return {host::FieldUtf8::Kind::Null};
    case SQLITE_TEXT: {
        const QByteArrayView bytes = m_statement->ColumnUtf8(index);
        if (FormOf(bytes) == Utf8Form::Other)
            return {};
        return {host::FieldUtf8::Kind::Text, bytes.data(), bytes.size()};
    }
    default: return {};
    }
}

void RecordSet::Close()
{
    m_statement->Reset();
    ForwardRecordSet::Close();
}

void RecordSet::PumpWhileBusy(std::function<void()> pump)
{
    m_busyPump = std::move(pump);
}

} // namespace sqlite
