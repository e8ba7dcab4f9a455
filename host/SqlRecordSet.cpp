#include "host/SqlRecordSet.h"
#include "host/Error.h"
#include "host/SqliteHandle.h"
#include "host/SqliteValues.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlResult>
#include <cstring>
#include <sqlite3.h>

namespace host {

namespace {
bool IsWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// True when the keyword starts at position i of sql as a whole word.
bool KeywordAt(const QString &sql, qsizetype i, QLatin1String keyword)
{
    if (i > 0 && IsWordChar(sql[i - 1]))
        return false;
    if (QStringView(sql).mid(i, keyword.size()).compare(keyword, Qt::CaseInsensitive) != 0)
        return false;
    const qsizetype end = i + keyword.size();
    return end >= sql.size() || !IsWordChar(sql[end]);
}

// The query without its closing ORDER BY clause, for counting its rows: the
// order changes no count, and sorting every row only to count them costs as
// much as the query itself. Any query whose closing clause is not a plain
// ORDER BY (a LIMIT, a bound value, a comment) is counted as it stands.
QString CountableQuery(const QString &sql)
{
    if (sql.contains(QLatin1String("--")) || sql.contains(QLatin1String("/*")))
        return sql;
    qsizetype orderAt = -1;
    int depth = 0;
    QChar closingQuote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!closingQuote.isNull()) {
            if (c == closingQuote)
                closingQuote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"' || c == u'`')
            closingQuote = c;
        else if (c == u'[')
            closingQuote = u']';
        else if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        else if (depth == 0 && KeywordAt(sql, i, QLatin1String("order")))
            orderAt = i;
    }
    if (orderAt < 0 || !closingQuote.isNull() || depth != 0)
        return sql;
    const QString clause = sql.mid(orderAt + 5).trimmed();
    if (!KeywordAt(clause, 0, QLatin1String("by")))
        return sql;
    for (qsizetype i = 0; i < clause.size(); ++i) {
        const QChar c = clause[i];
        if (!(IsWordChar(c) || c == u'.' || c == u',' || c.isSpace()))
            return sql;
        if (KeywordAt(clause, i, QLatin1String("limit")) || KeywordAt(clause, i, QLatin1String("offset")))
            return sql;
    }
    return sql.left(orderAt);
}

// The SQLite statement behind an active query, or nullptr on other drivers.
sqlite3_stmt *SqliteStatement(const QSqlQuery &query)
{
    const QVariant handle = query.result()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    return *static_cast<sqlite3_stmt *const *>(handle.constData());
}

Error ProviderError(const QString &text)
{
    return Error(ErrProvider, text, QStringLiteral("exchange provider"));
}
} // namespace

SqlRecordSet::SqlRecordSet(const QSqlDatabase &db, QString sql, QList<Value> bindings)
    : m_db(db), m_sql(std::move(sql)), m_bindings(std::move(bindings)), m_query(m_db)
{
    Execute();
    m_record = m_query.record();
    for (int i = m_record.count() - 1; i >= 0; --i)
        m_fieldIndex.insert(m_record.fieldName(i).toCaseFolded(), i);
}

SqlRecordSet::~SqlRecordSet() = default;

void SqlRecordSet::Fail(const QSqlQuery &query) const
{
    const QSqlError error = query.lastError();
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.text();
    throw ProviderError(text);
}

void SqlRecordSet::Execute()
{
    m_statement = nullptr;
    m_query.finish();
    // The PostgreSQL driver streams a forward-only query row by row and keeps
    // its connection busy until the last row; the record sets of one list share
    // a connection, so there each query takes its result whole.
    m_query.setForwardOnly(m_db.driverName() != QLatin1String("QPSQL"));
    const SqliteBusyPump busy(SqliteHandleOf(m_db), m_busyPump);
    bool ok;
    if (m_bindings.isEmpty()) {
        ok = m_query.exec(m_sql);
    } else {
        ok = m_query.prepare(m_sql);
        if (ok) {
            for (const Value &v : m_bindings)
                m_query.addBindValue(v);
            ok = m_query.exec();
        }
    }
    if (!ok)
        Fail(m_query);
    m_position = 0;
    m_pendingLast = false;
    m_eof = !m_query.next();
    if (m_eof && m_query.lastError().isValid())
        Fail(m_query);
    // The driver has stepped its statement to the first row and made values
    // of it; from here on the statement is stepped and read here.
    if (!m_eof)
        m_statement = SqliteStatement(m_query);
}

bool SqlRecordSet::ReadsDirectly() const
{
    // Only closing the connection finalizes the driver's statement (the query
    // is executed here alone); the query then answers as the driver does.
    return m_statement && m_db.isOpen();
}

void SqlRecordSet::FetchNext()
{
    if (!ReadsDirectly()) {
        m_eof = !m_query.next();
        if (m_eof && m_query.lastError().isValid())
            Fail(m_query);
        return;
    }
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW)
        return;
    m_eof = true;
    if (result == SQLITE_DONE) {
        sqlite3_reset(m_statement);
        return;
    }
    const auto *message = static_cast<const char16_t *>(sqlite3_errmsg16(sqlite3_db_handle(m_statement)));
    const QString text = QString::fromUtf16(message);
    sqlite3_reset(m_statement);
    throw ProviderError(text);
}

Value SqlRecordSet::DirectValue(int index) const
{
    return SqliteColumnValue(m_statement, index, m_query.numericalPrecisionPolicy());
}

int SqlRecordSet::RecordCount()
{
    if (m_count >= 0)
        return m_count;
    const SqliteBusyPump busy(SqliteHandleOf(m_db), m_busyPump);
    QSqlQuery count(m_db);
    count.setForwardOnly(true);
    bool ok = count.prepare(QStringLiteral("select count(*) from (%1) as counted").arg(CountableQuery(m_sql)));
    if (ok) {
        for (const Value &v : m_bindings)
            count.addBindValue(v);
        ok = count.exec() && count.next();
    }
    if (!ok)
        Fail(count);
    m_count = count.value(0).toInt();
    return m_count;
}

void SqlRecordSet::ResolvePendingLast()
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
        FetchNext();
        ++m_position;
    }
}

bool SqlRecordSet::IsEOF()
{
    if (m_pendingLast)
        return RecordCount() == 0;
    return m_eof;
}

void SqlRecordSet::MoveFirst()
{
    m_pendingLast = false;
    if (m_position != 0 || m_eof)
        Execute();
}

void SqlRecordSet::MoveLast()
{
    m_pendingLast = true;
}

void SqlRecordSet::MoveNext()
{
    ResolvePendingLast();
    if (m_eof)
        return;
    FetchNext();
    ++m_position;
}

int SqlRecordSet::FieldType(int index) const
{
    return AdoTypeOf(m_record.field(index).metaType().id());
}

Value SqlRecordSet::FieldValue(int index)
{
    ResolvePendingLast();
    if (m_eof)
        throw Error(3021, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."),
                    QStringLiteral("record set"));
    if (ReadsDirectly() && index >= 0 && index < m_record.count())
        return DirectValue(index);
    return m_query.value(index);
}

void SqlRecordSet::ReadField(int index, Value &value)
{
    if (!m_pendingLast && !m_eof && ReadsDirectly() && index >= 0 && index < m_record.count())
        ReadSqliteColumn(m_statement, index, value, m_query.numericalPrecisionPolicy());
    else
        value = FieldValue(index);
}

FieldUtf8 SqlRecordSet::FieldText(int index)
{
    if (m_pendingLast || m_eof || !ReadsDirectly() || index < 0 || index >= m_record.count())
        return {};
    switch (sqlite3_column_type(m_statement, index)) {
    case SQLITE_NULL:
        return {FieldUtf8::Kind::Null};
    case SQLITE_TEXT: {
        const auto *data = sqlite3_column_text(m_statement, index);
        const qsizetype size = sqlite3_column_bytes(m_statement, index);
        if (!data || !IsPlainUtf8(data, size))
            return {};
        return {FieldUtf8::Kind::Text, reinterpret_cast<const char *>(data), size};
    }
    default:
        return {};
    }
}

int SqlRecordSet::FieldIndex(const QString &name) const
{
    return m_fieldIndex.value(name.toCaseFolded(), -1);
}

void SqlRecordSet::Close()
{
    m_statement = nullptr;
    m_query.finish();
    m_eof = true;
}

void SqlRecordSet::PumpWhileBusy(std::function<void()> pump)
{
    m_busyPump = std::move(pump);
}

} // namespace host
