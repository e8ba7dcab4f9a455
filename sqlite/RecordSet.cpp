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
    if (type == QLatin1String("integer") || type == QLatin1String("int"))
        return host::adInteger;
    if (type == QLatin1String("double") || type == QLatin1String("float") || type == QLatin1String("real")
        || type.startsWith(QLatin1String("numeric")))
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
    for (int i = int(m_names.size()) - 1; i >= 0; --i)
        m_fieldIndex.insert(m_names.at(i).toCaseFolded(), i);
    Execute();
}

RecordSet::~RecordSet() = default;

void RecordSet::Bind(Statement &statement) const
{
    for (int i = 0; i < m_query.bindings.size(); ++i)
        statement.BindValue(i, m_query.bindings.at(i));
}

void RecordSet::Execute()
{
    m_statement->Reset();
    const BusyPump busy(m_db, m_busyPump);
    m_position = 0;
    m_pendingLast = false;
    m_eof = !m_statement->Step();
}

int RecordSet::RecordCount()
{
    if (m_count >= 0)
        return m_count;
    Statement count(m_db, QStringLiteral("select count(*) from (%1) as counted").arg(m_query.select));
    Bind(count);
    const BusyPump busy(m_db, m_busyPump);
    m_count = count.Step() ? int(count.ColumnValue(0).toLongLong()) : 0;
    return m_count;
}

void RecordSet::ResolvePendingLast()
{
    if (!m_pendingLast)
        return;
    m_pendingLast = false;
    const int last = RecordCount() - 1;
    if (last < 0)
        return;
    if (m_eof || m_position > last)
        Execute();
    while (m_position < last && !m_eof) {
        m_eof = !m_statement->Step();
        ++m_position;
    }
}

bool RecordSet::IsEOF()
{
    if (m_pendingLast)
        return RecordCount() == 0;
    return m_eof;
}

void RecordSet::MoveFirst()
{
    m_pendingLast = false;
    if (m_position != 0 || m_eof)
        Execute();
}

void RecordSet::MoveLast()
{
    m_pendingLast = true;
}

void RecordSet::MoveNext()
{
    ResolvePendingLast();
    if (m_eof)
        return;
    m_eof = !m_statement->Step();
    ++m_position;
}

int RecordSet::FieldType(int index) const
{
    return m_types.at(index);
}

void RecordSet::RequireRow()
{
    ResolvePendingLast();
    if (m_eof)
        throw host::Error(3021, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."),
                          QStringLiteral("record set"));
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
    if (m_pendingLast || m_eof || index < 0 || index >= m_names.size())
        return {};
    switch (m_statement->ColumnType(index)) {
    case SQLITE_NULL:
        return {host::FieldUtf8::Kind::Null};
    case SQLITE_TEXT: {
        const QByteArrayView bytes = m_statement->ColumnUtf8(index);
        if (FormOf(bytes) == Utf8Form::Other)
            return {};
        return {host::FieldUtf8::Kind::Text, bytes.data(), bytes.size()};
    }
    default:
        return {};
    }
}

int RecordSet::FieldIndex(const QString &name) const
{
    return m_fieldIndex.value(name.toCaseFolded(), -1);
}

void RecordSet::Close()
{
    m_statement->Reset();
    m_eof = true;
    m_pendingLast = false;
}

void RecordSet::PumpWhileBusy(std::function<void()> pump)
{
    m_busyPump = std::move(pump);
}

} // namespace sqlite
