#include "exchangedb/ExchangeDb.h"
#include "exchangedb/ExchangeProvider.h"
#include "host/Error.h"
#include "host/Localize.h"
#include "host/StorageErrors.h"
#include "host/SqlRecordSet.h"
#include "host/SqliteHandle.h"

#include <QSqlDriver>
#include <QSqlError>
#include <sqlite3.h>

namespace exchangedb {

namespace {
std::function<void(const QString &)> &Trace()
{
    static std::function<void(const QString &)> trace;
    return trace;
}

void TraceStatement(const QString &sql)
{
    if (Trace())
        Trace()(sql);
}
} // namespace

void RaiseProviderError(const QString &description)
{
    throw ProviderError(OpenFailure::Other, description);
}

QString EngineErrorText(int resultCode, const QString &engineText)
{
    return host::WithStorageCause(resultCode, engineText);
}

void RaiseEngineError(int resultCode, const QString &engineText)
{
    throw ProviderError(OpenFailure::Other, EngineErrorText(resultCode, engineText),
                        !host::StorageFailureCause(resultCode).isEmpty());
}

void RaiseEngineError(const QSqlError &error)
{
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.text();
    RaiseEngineError(error.nativeErrorCode().toInt(), text);
}

void SetStatementTrace(std::function<void(const QString &)> trace)
{
    Trace() = std::move(trace);
}

bool StatementTraceOn()
{
    return bool(Trace());
}

PreparedStatement::PreparedStatement(sqlite3 *db, sqlite3_stmt *statement)
    : m_db(db), m_statement(statement), m_utf8(size_t(sqlite3_bind_parameter_count(statement)))
{
}

PreparedStatement::~PreparedStatement()
{
    sqlite3_finalize(m_statement);
}

namespace {
enum class Utf8Result { Written, LoneSurrogate, NulCharacter };

// Writes text as UTF-8 into out, whose room is reused from one binding to the
// next; stops at a lone surrogate, which has no UTF-8 form, and at a NUL.
Utf8Result EncodeUtf8(const QString &text, std::string &out)
{
    out.resize(size_t(text.size()) * 3);
    char *to = out.data();
    const char16_t *from = reinterpret_cast<const char16_t *>(text.utf16());
    const char16_t *end = from + text.size();
    while (from < end) {
        const char32_t c = *from++;
        if (c < 0x80) {
            if (c == 0)
                return Utf8Result::NulCharacter;
            *to++ = char(c);
        } else if (c < 0x800) {
            *to++ = char(0xC0 | (c >> 6));
            *to++ = char(0x80 | (c & 0x3F));
        } else if (c < 0xD800 || c > 0xDFFF) {
            *to++ = char(0xE0 | (c >> 12));
            *to++ = char(0x80 | ((c >> 6) & 0x3F));
            *to++ = char(0x80 | (c & 0x3F));
        } else if (c < 0xDC00 && from < end && *from >= 0xDC00 && *from <= 0xDFFF) {
            const char32_t code = 0x10000 + ((c - 0xD800) << 10) + (*from++ - 0xDC00);
            *to++ = char(0xF0 | (code >> 18));
            *to++ = char(0x80 | ((code >> 12) & 0x3F));
            *to++ = char(0x80 | ((code >> 6) & 0x3F));
            *to++ = char(0x80 | (code & 0x3F));
        } else {
            return text.contains(QChar(0)) ? Utf8Result::NulCharacter : Utf8Result::LoneSurrogate;
        }
    }
    out.resize(size_t(to - out.data()));
    return Utf8Result::Written;
}
} // namespace

bool PreparedStatement::BindText(int position, const QString &text)
{
    // A text goes in the file's UTF-8, converted here faster than the engine
    // converts UTF-16; a text with a lone surrogate is left to the engine's
    // own conversion, as the statement text's is.
    if (size_t(position) >= m_utf8.size())
        return false;
    std::string &utf8 = m_utf8[size_t(position)];
    switch (EncodeUtf8(text, utf8)) {
    case Utf8Result::Written:
        sqlite3_bind_text(m_statement, position + 1, utf8.c_str(), int(utf8.size()), SQLITE_STATIC);
        return true;
    case Utf8Result::LoneSurrogate:
        sqlite3_bind_text16(m_statement, position + 1, text.utf16(), int(text.size() * sizeof(QChar)), SQLITE_STATIC);
        return true;
    case Utf8Result::NulCharacter:
        break;
    }
    return false;
}

void PreparedStatement::BindUtf8(int position, const char *data, qsizetype size)
{
    sqlite3_bind_text(m_statement, position + 1, data, int(size), SQLITE_STATIC);
}

void PreparedStatement::BindInteger(int position, qint64 value)
{
    sqlite3_bind_int64(m_statement, position + 1, value);
}

ExchangeConnection::ExchangeConnection(QSqlDatabase db, QString path) : m_db(std::move(db)), m_path(std::move(path))
{
}

void ExchangeConnection::PumpWhileBusy(host::RunDirection direction)
{
    m_busyPump.reset(); // one progress handler per connection
    m_busyPump = std::make_unique<host::SqliteBusyPump>(host::SqliteHandleOf(m_db),
                                                        [direction] { host::PumpMessages(direction); });
}

ExchangeConnection::~ExchangeConnection()
{
    const QString name = m_db.connectionName();
    m_busyPump.reset();
    // the prepared statements go before the connection
    m_statements.clear();
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

void ExchangeConnection::Execute(const QString &sql)
{
    TraceStatement(sql);
    QSqlQuery query(m_db);
    if (!query.exec(sql))
        RaiseEngineError(query.lastError());
}

void ExchangeConnection::ExecutePrepared(QSqlQuery &query, const QString &statementText)
{
    TraceStatement(statementText);
    if (!query.exec())
        RaiseEngineError(query.lastError());
}

PreparedStatement *ExchangeConnection::Prepared(const QString &sql)
{
    const auto found = m_statements.find(sql);
    if (found != m_statements.end())
        return found->second.get();
    sqlite3 *db = host::SqliteHandleOf(m_db);
    sqlite3_stmt *statement = nullptr;
    if (!db || sqlite3_prepare16_v2(db, sql.utf16(), int(sql.size() * sizeof(QChar)), &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    return m_statements.emplace(sql, std::make_unique<PreparedStatement>(db, statement)).first->second.get();
}

void ExchangeConnection::ExecutePrepared(PreparedStatement &statement, const QString &statementText)
{
    TraceStatement(statementText);
    const int result = sqlite3_step(statement.m_statement);
    if (result == SQLITE_DONE || result == SQLITE_ROW) {
        sqlite3_reset(statement.m_statement);
        return;
    }
    const QString text = QString::fromUtf16(static_cast<const char16_t *>(sqlite3_errmsg16(statement.m_db)));
    sqlite3_reset(statement.m_statement);
    RaiseEngineError(result, text);
}

host::RecordSetPtr ExchangeConnection::OpenRecordSet(const QString &sql)
{
    return std::make_shared<host::SqlRecordSet>(m_db, sql);
}

// Transaction control goes to the engine directly: its result code tells a
// full disk from a refused statement, which the driver's own calls do not.
void ExchangeConnection::ExecuteControl(const char *sql)
{
    sqlite3 *db = host::SqliteHandleOf(m_db);
    if (!db)
        RaiseProviderError(host::LocalizeText(QStringLiteral("引出数据库的驱动程序没有提供数据库连接。")));
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        RaiseEngineError(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
}

void ExchangeConnection::BeginTransaction()
{
    ExecuteControl("BEGIN");
}

void ExchangeConnection::Commit()
{
    try {
        ExecuteControl("COMMIT");
    } catch (const host::Error &) {
        // A commit that failed may leave its transaction open (a lock it could
        // not get): it is rolled back, so that what follows knows what is stored.
        if (sqlite3 *db = host::SqliteHandleOf(m_db); db && !sqlite3_get_autocommit(db))
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void ExchangeConnection::Rollback()
{
    ExecuteControl("ROLLBACK");
}

void ExchangeConnection::MarkExportComplete()
{
    ExecuteControl(QByteArray("PRAGMA user_version = " + QByteArray::number(ExchangeFormatVersion)).constData());
}

} // namespace exchangedb
