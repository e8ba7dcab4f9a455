#include "exchangedb/ExchangeDb.h"
#include "exchangedb/ExchangeProvider.h"
#include "host/Error.h"
#include "host/SqlRecordSet.h"

#include <QSqlError>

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
    throw host::Error(host::ErrProvider, description, QStringLiteral("exchange provider"));
}

void RaiseEngineError(const QSqlError &error)
{
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.text();
    RaiseProviderError(text);
}

void SetStatementTrace(std::function<void(const QString &)> trace)
{
    Trace() = std::move(trace);
}

ExchangeConnection::ExchangeConnection(QSqlDatabase db, QString path) : m_db(std::move(db)), m_path(std::move(path))
{
}

ExchangeConnection::~ExchangeConnection()
{
    const QString name = m_db.connectionName();
    m_prepared.clear(); // the prepared statements go before the connection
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

QSqlQuery *ExchangeConnection::PreparedQuery(const QString &sql)
{
    const auto found = m_prepared.find(sql);
    if (found != m_prepared.end())
        return found->second.get();
    auto query = std::make_unique<QSqlQuery>(m_db);
    if (!query->prepare(sql))
        return nullptr;
    return m_prepared.emplace(sql, std::move(query)).first->second.get();
}

host::RecordSetPtr ExchangeConnection::OpenRecordSet(const QString &sql)
{
    return std::make_shared<host::SqlRecordSet>(m_db, sql);
}

void ExchangeConnection::BeginTransaction()
{
    if (!m_db.transaction())
        RaiseEngineError(m_db.lastError());
}

void ExchangeConnection::Commit()
{
    if (!m_db.commit())
        RaiseEngineError(m_db.lastError());
}

void ExchangeConnection::Rollback()
{
    if (!m_db.rollback())
        RaiseEngineError(m_db.lastError());
}

} // namespace exchangedb
