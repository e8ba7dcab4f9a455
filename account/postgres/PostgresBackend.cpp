#include "account/postgres/PostgresBackend.h"
#include "account/AccountDatabase.h"
#include "account/AccountErrors.h"
#include "account/postgres/PostgresItems.h"
#include "account/postgres/PostgresRecordSet.h"
#include "account/postgres/PostgresStatement.h"
#include "host/Localize.h"

namespace account {

namespace {

postgres::Endpoint EndpointOf(const ServerLocation &server)
{
    return {server.host, server.port, server.user, server.password, server.database};
}

} // namespace

PostgresBackend::PostgresBackend(const ServerLocation &server)
    : m_displayName(server.Display())
    , m_connection(EndpointOf(server))
{
}

std::unique_ptr<PostgresBackend> PostgresBackend::Open(const ServerLocation &server)
{
    try {
        return std::unique_ptr<PostgresBackend>(new PostgresBackend(server));
    } catch (const host::DatabaseError &error) {
        Refuse(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "账套“%1”不能打开：%2"))
                   .arg(server.Display(), error.description()));
    }
}

void PostgresBackend::BuildNew(const ServerLocation &server, const std::function<void(AccountDatabase &)> &build)
{
    const std::shared_ptr<AccountDatabase> account = AccountDatabase::OverNew(server.Display(), Open(server));
    if (account->HasTable(QStringLiteral("t_AccountInfo")))
        Refuse(QStringLiteral("'%1' holds a payroll account already; a new account needs an empty database")
                   .arg(server.Display()));
    // A table of the same name from elsewhere makes the creation fail, and the transaction leaves nothing behind.
    build(*account);
}

void PostgresBackend::Execute(const QString &sql)
{
    m_connection.Run(sql);
}

std::unique_ptr<AccountStatement> PostgresBackend::Prepare(const QString &sql)
{
    return std::make_unique<PostgresStatement>(m_connection, sql);
}

std::unique_ptr<host::RecordSet> PostgresBackend::Query(const QString &select, const QString &order,
                                                        const QList<host::Value> &bindings)
{
    return std::make_unique<PostgresRecordSet>(m_connection, select, order, bindings);
}

bool PostgresBackend::HasTable(const QString &table)
{
    const postgres::Result found =
        m_connection.Run(QStringLiteral("SELECT count(*) FROM pg_class c WHERE c.relkind IN ('r', 'p') "
                                        "AND pg_table_is_visible(c.oid) AND lower(c.relname) = lower($1)"),
                         QList<QByteArray>{table.toUtf8()});
    return found.Text(0, 0).toLongLong() > 0;
}

bool PostgresBackend::HasColumn(const QString &table, const QString &column)
{
    // One look at the catalog; an import asks this for every user-defined
    // column again and again.
    const postgres::Result found =
        m_connection.Run(QStringLiteral("SELECT count(*) FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
                                        "WHERE c.relname = lower($1) AND pg_table_is_visible(c.oid) AND a.attnum > 0 "
                                        "AND NOT a.attisdropped AND lower(a.attname) = lower($2)"),
                         QList<QByteArray>{table.toUtf8(), column.toUtf8()});
    return found.Text(0, 0).toLongLong() > 0;
}

void PostgresBackend::BeginWrite()
{
    m_connection.SendUnanswered(QStringLiteral("BEGIN"));
}

void PostgresBackend::BeginSnapshot()
{
    m_connection.Run(QStringLiteral("START TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY"));
}

void PostgresBackend::LockForSchemaChange()
{
    // Held to the end of the transaction; readers are not blocked.
    m_connection.Run(QStringLiteral("LOCK TABLE t_pa_itemPropDesc IN SHARE ROW EXCLUSIVE MODE"));
}

void PostgresBackend::LockHistoryForSealing()
{
    // Conflicts with itself, not with readers.
    m_connection.Run(QStringLiteral("LOCK TABLE t_pa_History IN SHARE ROW EXCLUSIVE MODE"));
}

void PostgresBackend::Savepoint(SavepointStep step, int level)
{
    // Beginning and releasing a savepoint go without waiting: should one
    // fail, the transaction has failed, and the next answer taken says so.
    if (step == SavepointStep::RollBack)
        m_connection.Run(SavepointStatement(step, level));
    else
        m_connection.SendUnanswered(SavepointStatement(step, level));
}

void PostgresBackend::Commit()
{
    const QString commit = QStringLiteral("COMMIT");
    // The server answers COMMIT of a transaction that an error ended with
    // ROLLBACK: nothing of it is stored.
    if (m_connection.Run(commit).CommandTag() != "COMMIT") {
        host::DbFailure failure;
        failure.message = QStringLiteral("the server rolled the transaction back");
        failure.statement = commit;
        throw postgres::ErrorOf(failure);
    }
}

void PostgresBackend::RollBack() noexcept
{
    if (m_connection.Broken())
        return;
    try {
        m_connection.Run(QStringLiteral("ROLLBACK"));
    } catch (const host::Error &) {
        // A connection that breaks now has ended the transaction with it.
    }
}

void PostgresBackend::BeginBulkBuild()
{
    // The new account is one transaction; waiting for its flush once is enough.
    m_connection.Run(QStringLiteral("SET synchronous_commit = off"));
}

void PostgresBackend::EndBulkBuild()
{
    m_connection.Run(QStringLiteral("SET synchronous_commit = on"));
    m_connection.Run(QStringLiteral("ANALYZE"));
}

QString PostgresBackend::ColumnType(ColumnKind kind, int size) const
{
    // Whole numbers are 64 bits as in the embedded store; text sorts and
    // compares by character code there, so it does here (collation "C").
    switch (kind) {
    case ColumnKind::Id: return QStringLiteral("bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
    case ColumnKind::Integer: return QStringLiteral("bigint");
    case ColumnKind::Real: return QStringLiteral("double precision");
    case ColumnKind::Currency: return QStringLiteral("numeric(19,4)");
    case ColumnKind::Text:
        return size > 0 ? QStringLiteral("varchar(%1) COLLATE \"C\"").arg(size) : QStringLiteral("text COLLATE \"C\"");
    case ColumnKind::Date: return QStringLiteral("date");
    case ColumnKind::Memo: return QStringLiteral("text COLLATE \"C\"");
    }
    return QStringLiteral("text");
}

std::unique_ptr<ItemBatches> PostgresBackend::BatchesOf(const ItemBatchShape &shape)
{
    return std::make_unique<PostgresItems>(m_connection, shape);
}

} // namespace account
