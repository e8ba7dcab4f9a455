#include "exchangedb/ExchangeDb.h"
#include "host/Error.h"
#include "host/SqlRecordSet.h"

#include <QAtomicInt>
#include <QSqlError>
#include <QSqlQuery>

namespace exchangedb {

namespace {
std::function<void(const QString &)> &Trace()
{
    static std::function<void(const QString &)> trace;
    return trace;
}

[[noreturn]] void Raise(const QSqlError &error)
{
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.text();
    throw host::Error(host::ErrProvider, text, QStringLiteral("exchange provider"));
}
} // namespace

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
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

void ExchangeConnection::Execute(const QString &sql)
{
    if (Trace())
        Trace()(sql);
    QSqlQuery query(m_db);
    if (!query.exec(sql))
        Raise(query.lastError());
}

host::RecordSetPtr ExchangeConnection::OpenRecordSet(const QString &sql)
{
    return std::make_shared<host::SqlRecordSet>(m_db, sql);
}

std::unique_ptr<ExchangeConnection> OpenExchangeDb(const QString &path, Access access)
{
    static QAtomicInt serial;
    const QString name = QStringLiteral("exchange-%1").arg(serial.fetchAndAddRelaxed(1));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    if (access == Access::ReadOnly)
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open()) {
        const QSqlError error = db.lastError();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        Raise(error);
    }
    return std::make_unique<ExchangeConnection>(db, path);
}

} // namespace exchangedb
