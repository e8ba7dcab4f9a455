/*
 * Wraps one SQLite database for an exchange file and keeps one statement trace for the whole
 * process. Execute and Run hand their text to the trace before the engine sees it. Prepare,
 * OpenRecordSet and the transaction statements go to the engine directly.
 */
#include "exchangedb/ExchangeDb.h"
#include "exchangedb/ExchangeProvider.h"
#include "host/Localize.h"

#include <sqlite3.h>

namespace exchangedb {

namespace {
std::function<void(const QString &)> &Trace()
{
    // A function-local static, so the one trace shared by every connection exists from its first
    // use.
    static std::function<void(const QString &)> trace;
    return trace;
}

void TraceStatement(const QString &sql)
{
    if (Trace())
        Trace()(sql);
}
} // namespace

void SetStatementTrace(std::function<void(const QString &)> trace)
{
    Trace() = std::move(trace);
}

bool StatementTraceOn()
{
    return bool(Trace());
}

ExchangeConnection::ExchangeConnection(std::unique_ptr<sqlite::Database> db, QString name)
    : m_db(std::move(db))
    , m_name(std::move(name))
{
}

ExchangeConnection::~ExchangeConnection() = default;

void ExchangeConnection::PumpWhileBusy(std::function<void()> pump)
{
    // A connection holds a single progress handler, so the old pump goes before the new one
    // registers.
    m_busyPump.reset(); // one progress handler per connection
    m_busyPump = std::make_unique<sqlite::BusyPump>(m_db->handle(), std::move(pump));
}

void ExchangeConnection::Execute(const QString &sql)
{
    TraceStatement(sql);
    m_db->Execute(sql);
}

std::unique_ptr<sqlite::Statement> ExchangeConnection::Prepare(const QString &sql)
{
    return std::make_unique<sqlite::Statement>(m_db->handle(), sql);
}

void ExchangeConnection::Run(sqlite::Statement &statement, const QString &statementText)
{
    TraceStatement(statementText);
    // Step is repeated until it reports no more rows, and any rows it yields are discarded.
    while (statement.Step()) {}
}

host::RecordSetPtr ExchangeConnection::OpenRecordSet(sqlite::Query query)
{
    return std::make_shared<sqlite::RecordSet>(m_db->handle(), std::move(query));
}

void ExchangeConnection::BeginTransaction()
{
    m_db->Execute(QStringLiteral("BEGIN"));
}

void ExchangeConnection::Commit()
{
    try {
        m_db->Execute(QStringLiteral("COMMIT"));
    } catch (const sqlite::Error &) {
        // A commit that failed may leave its transaction open (a lock it could
        // not get): it is rolled back, so that what follows knows what is stored.
        if (m_db->InTransaction())
            sqlite3_exec(m_db->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        // The commit's own error reaches the caller; the result of the rollback is ignored.
        throw;
    }
}

void ExchangeConnection::MarkExportComplete()
{
    // Writes the version without the incomplete mark that MarkIncomplete set. The file therefore
    // reads as complete only once this transaction commits.
    m_db->Execute(QStringLiteral("PRAGMA user_version = %1").arg(ExchangeFormatVersion));
}

} // namespace exchangedb
