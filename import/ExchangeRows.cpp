/*
 * Reads rows from one SQLite statement, built from the query plus its order clause, as a cursor
 * over the raw handle. Columns come back as Qt's SQLite driver would give them. The constructor
 * prepares the statement, steps to the first row, and records column names, types and a
 * case-folded name index. MoveLast only sets a flag. The next read or move resolves it, using
 * RecordCount, which runs a separate count query once and caches the result. Engine failures throw
 * host::Error with SQLite's message.
 */
#include "import/ExchangeRows.h"
#include "host/Error.h"

#include <QSqlDriver>
#include <sqlite3.h>

namespace importengine {

namespace {

QString Utf16Text(const void *text)
{
    // SQLite returns null where there is no text, for example no declared type for an expression;
    // that becomes an empty string.
    return text ? QString::fromUtf16(static_cast<const char16_t *>(text)) : QString();
}

// The type Qt's driver reports for a column: from its declared type, or for
// an expression from the kind of its first value.
int ColumnType(sqlite3_stmt *statement, int column)
{
    // Declared types are matched exactly after lowercasing, except for the "numeric" prefix. So
    // "numeric(10,2)" is a double, while any unmatched declared type, such as "varchar(20)",
    // counts as text.
    const QString declared = Utf16Text(sqlite3_column_decltype16(statement, column)).toLower();
    if (declared.isEmpty()) {
        // An expression column has no declared type. Its type is read from the row that Execute
        // has just stepped to.
        switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER: return host::AdoTypeOf(QMetaType::Int);
        case SQLITE_FLOAT: return host::AdoTypeOf(QMetaType::Double);
        case SQLITE_BLOB: return host::AdoTypeOf(QMetaType::QByteArray);
        default: return host::AdoTypeOf(QMetaType::QString);
        }
    }
    if (declared == QLatin1String("integer") || declared == QLatin1String("int"))
        return host::AdoTypeOf(QMetaType::Int);
    if (declared == QLatin1String("double") || declared == QLatin1String("float") ||
        declared == QLatin1String("real") || declared.startsWith(QLatin1String("numeric")))
        return host::AdoTypeOf(QMetaType::Double);
    if (declared == QLatin1String("blob"))
        return host::AdoTypeOf(QMetaType::QByteArray);
    if (declared == QLatin1String("boolean") || declared == QLatin1String("bool"))
        return host::AdoTypeOf(QMetaType::Bool);
    return host::AdoTypeOf(QMetaType::QString);
}

} // namespace

sqlite3 *ExchangeRows::HandleOf(const QSqlDatabase &db)
{
    // The handle is returned only when the driver states its type as "sqlite3*"; otherwise the
    // result is null. The handle stays owned by the connection.
    if (!db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

ExchangeRows::ExchangeRows(sqlite3 *db, QString query, QString order)
    : m_db(db), m_query(std::move(query)), m_order(std::move(order))
{
    const QString sql = m_query + m_order;
    // SQLite wants the length in bytes, which is two per UTF-16 unit.
    if (sqlite3_prepare16_v2(m_db, sql.utf16(), int(sql.size() * sizeof(QChar)), &m_statement, nullptr) !=
            SQLITE_OK ||
        !m_statement)
        Fail();
    // Stepping comes before reading the columns, so expression column types come from the first
    // row.
    Execute();
    const int n = sqlite3_column_count(m_statement);
    for (int i = 0; i < n; ++i) {
        // As the driver names them: without quotes and without a table prefix.
        QString name = Utf16Text(sqlite3_column_name16(m_statement, i)).remove(u'"');
        // "t.name" becomes "name". With no point, lastIndexOf gives -1 and mid(0) keeps the whole
        // name.
        name = name.mid(name.lastIndexOf(u'.') + 1);
        m_names.append(name);
        m_types.append(ColumnType(m_statement, i));
    }
    // Inserting from last to first leaves the first column holding a name that repeats, because
    // earlier columns overwrite later ones.
    for (int i = n - 1; i >= 0; --i)
        m_fieldIndex.insert(m_names.at(i).toCaseFolded(), i);
}

ExchangeRows::~ExchangeRows()
{
    Close();
}

void ExchangeRows::Close()
{
    // Finalizing a null statement does nothing in SQLite, so Close may run twice. After it, IsEOF
    // is true and Execute throws.
    sqlite3_finalize(m_statement);
    m_statement = nullptr;
    m_eof = true;
    m_pendingLast = false;
}

void ExchangeRows::Fail() const
{
    throw host::Error(host::ErrProvider, Utf16Text(sqlite3_errmsg16(m_db)), QStringLiteral("exchange provider"));
}

void ExchangeRows::Step()
{
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW) {
        m_eof = false;
        return;
    }
    m_eof = true;
    // SQLITE_DONE is the normal end of rows; any other result throws after marking EOF.
    if (result != SQLITE_DONE)
        Fail();
}

void ExchangeRows::Execute()
{
    if (!m_statement)
        throw host::Error(3704, QStringLiteral("Operation is not allowed when the object is closed."),
                          QStringLiteral("record set"));
    // Reset rewinds the statement, so the query runs again from its first row.
    sqlite3_reset(m_statement);
    m_position = 0;
    m_pendingLast = false;
    Step();
}

int ExchangeRows::RecordCount()
{
    if (m_count >= 0)
        return m_count;
    // The count wraps the query without its order clause, since order does not change the count. A
    // negative m_count means not yet counted; after the first count, the cached number is
    // returned.
    const QString sql = QStringLiteral("select count(*) from (%1) as counted").arg(m_query);
    sqlite3_stmt *count = nullptr;
    const bool ok = sqlite3_prepare16_v2(m_db, sql.utf16(), int(sql.size() * sizeof(QChar)), &count, nullptr) ==
                        SQLITE_OK &&
                    count && sqlite3_step(count) == SQLITE_ROW;
    if (ok)
        m_count = sqlite3_column_int(count, 0);
    sqlite3_finalize(count);
    if (!ok)
        Fail();
    return m_count;
}

void ExchangeRows::ResolvePendingLast()
{
    if (!m_pendingLast)
        return;
    m_pendingLast = false;
    // Example: with 3 rows at position 0, Step runs twice and ends at position 2. At EOF, or past
    // the last row, the statement runs again from 0 first. With no rows, the cursor stays where it
    // was.
    const int last = RecordCount() - 1;
    if (last < 0)
        return;
    if (m_eof || m_position > last)
        Execute();
    while (m_position < last && !m_eof) {
        Step();
        ++m_position;
    }
}

bool ExchangeRows::IsEOF()
{
    // While a move to the last row is pending, EOF holds only when the result has no rows.
    if (m_pendingLast)
        return RecordCount() == 0;
    return m_eof;
}

void ExchangeRows::MoveFirst()
{
    m_pendingLast = false;
    // When already on the first row, nothing runs again.
    if (m_position != 0 || m_eof)
        Execute();
}

void ExchangeRows::MoveLast()
{
    // Nothing is done until a read or a move needs the position.
    m_pendingLast = true;
}

void ExchangeRows::MoveNext()
{
    // After MoveLast, MoveNext first lands on the last row and then steps past it to EOF.
    ResolvePendingLast();
    if (m_eof)
        return;
    Step();
    ++m_position;
}

int ExchangeRows::FieldType(int index) const
{
    return m_types.at(index);
}

host::Value ExchangeRows::FieldValue(int index)
{
    ResolvePendingLast();
    if (m_eof)
        throw host::Error(3021, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."),
                          QStringLiteral("record set"));
    // The EOF check comes first; after it, an index out of range gives Null, not an error.
    if (index < 0 || index >= FieldCount())
        return host::Value();
    return host::SqliteColumnValue(m_statement, index);
}

int ExchangeRows::FieldIndex(const QString &name) const
{
    // Names are compared case-folded; an unknown name gives -1.
    return m_fieldIndex.value(name.toCaseFolded(), -1);
}

} // namespace importengine
