#include "account/AccountDialect.h"
#include "host/Error.h"
#include "host/Localize.h"
#include "host/StorageErrors.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace account {

AccountDialect::~AccountDialect() = default;

QString AccountDialect::AddColumnStatement(const QString &table, const QString &columnClause) const
{
    return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table, columnClause);
}

bool AccountDialect::HasTable(const QSqlDatabase &db, const QString &table) const
{
    return db.tables().contains(CatalogName(table), Qt::CaseInsensitive);
}

bool AccountDialect::HasColumn(const QSqlDatabase &db, const QString &table, const QString &column) const
{
    const QSqlRecord record = db.record(CatalogName(table));
    for (int i = 0; i < record.count(); ++i) {
        if (record.fieldName(i).compare(column, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void ExecAccountSql(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    if (query.exec(sql))
        return;
    const QSqlError error = query.lastError();
    // The embedded store's result code tells a full disk from a refused statement.
    const QString text = db.driverName() == QLatin1String("QSQLITE")
                             ? host::WithStorageCause(error.nativeErrorCode().toInt(), error.text())
                             : error.text();
    throw host::Error(host::ErrService, text, QStringLiteral("account store"));
}

namespace {

class Sqlite final : public AccountDialect {
public:
    QString DriverName() const override { return QStringLiteral("QSQLITE"); }
    QString ConnectOptions() const override { return QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"); }

    void TuneConnection(QSqlDatabase &db) const override
    {
        // Write-ahead log with normal syncing: a commit costs no disk flush,
        // yet each commit stays atomic and a crash keeps the account consistent.
        ExecAccountSql(db, QStringLiteral("PRAGMA journal_mode=WAL"));
        ExecAccountSql(db, QStringLiteral("PRAGMA synchronous=NORMAL"));
        ExecAccountSql(db, QStringLiteral("PRAGMA foreign_keys=OFF"));
    }

    void BeginBulkBuild(QSqlDatabase &db) const override
    {
        // The file is private until it is complete and renamed into place.
        ExecAccountSql(db, QStringLiteral("PRAGMA journal_mode=MEMORY"));
        ExecAccountSql(db, QStringLiteral("PRAGMA synchronous=OFF"));
        // Marks the file as an account ("PaAc"): the exchange provider refuses a
        // file of another application, so an account is never taken for an
        // exchange database, whose tables it shares by name.
        ExecAccountSql(db, QStringLiteral("PRAGMA application_id = 1348551011"));
    }

    void EndBulkBuild(QSqlDatabase &db) const override
    {
        ExecAccountSql(db, QStringLiteral("PRAGMA journal_mode=WAL"));
        ExecAccountSql(db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }

    void BeginWrite(QSqlDatabase &db) const override
    {
        // A deferred transaction that reads first cannot take the write lock
        // once another writer committed; an immediate one waits its turn.
        ExecAccountSql(db, QStringLiteral("BEGIN IMMEDIATE"));
    }

    void BeginSnapshot(QSqlDatabase &db) const override
    {
        // The write-ahead log keeps the first read's view until the transaction ends.
        ExecAccountSql(db, QStringLiteral("BEGIN DEFERRED"));
    }

    // The immediate write transaction excludes every other writer already.
    void LockForSchemaChange(QSqlDatabase &) const override {}

    bool IsKeyConflict(const QSqlError &error) const override
    {
        return error.nativeErrorCode() == QLatin1String("19") &&
               error.databaseText().contains(QLatin1String("UNIQUE constraint failed"));
    }

    QString StorageFailure(const QSqlError &error) const override
    {
        return host::StorageFailureCause(error.nativeErrorCode().toInt());
    }

    QString ColumnType(ColumnKind kind, int size) const override
    {
        switch (kind) {
        case ColumnKind::Id: return QStringLiteral("INTEGER PRIMARY KEY");
        case ColumnKind::Integer: return QStringLiteral("INTEGER");
        case ColumnKind::Real: return QStringLiteral("DOUBLE PRECISION");
        case ColumnKind::Currency: return QStringLiteral("NUMERIC(19,4)");
        case ColumnKind::Text: return size > 0 ? QStringLiteral("VARCHAR(%1)").arg(size) : QStringLiteral("TEXT");
        case ColumnKind::Date: return QStringLiteral("DATE");
        case ColumnKind::Memo: return QStringLiteral("TEXT");
        }
        return QStringLiteral("TEXT");
    }

    QString ReturningId(const QString &idColumn) const override { return QStringLiteral(" RETURNING ") + idColumn; }

    // Bound on the engine's handle: Qt's driver formats a placeholder name per
    // bound value and copies every row into a cache, which costs more than
    // the engine's work on a record.
    std::unique_ptr<AccountStatement> Prepare(QSqlDatabase &db, const QString &sql, QSqlError &error) const override
    {
        return PrepareSqliteStatement(db, sql, error);
    }
    bool PreparesControlStatements() const override { return true; }
};

class Postgres final : public AccountDialect {
public:
    QString DriverName() const override { return QStringLiteral("QPSQL"); }
    QString ConnectOptions() const override
    {
        return QStringLiteral("connect_timeout=10;application_name=paview");
    }

    void TuneConnection(QSqlDatabase &db) const override
    {
        // Amounts come back as numbers, as they do from the embedded store.
        db.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        ExecAccountSql(db, QStringLiteral("SET client_min_messages = warning"));
    }

    void BeginBulkBuild(QSqlDatabase &db) const override
    {
        // The new account is one transaction; waiting for its flush once is enough.
        ExecAccountSql(db, QStringLiteral("SET synchronous_commit = off"));
    }

    void EndBulkBuild(QSqlDatabase &db) const override
    {
        ExecAccountSql(db, QStringLiteral("SET synchronous_commit = on"));
        ExecAccountSql(db, QStringLiteral("ANALYZE"));
    }

    // The server folds unquoted identifiers to lower case.
    QString CatalogName(const QString &identifier) const override { return identifier.toLower(); }
    // Longer names the server cuts short, so that two columns could meet in one.
    int MaxIdentifierBytes() const override { return 63; }

    void BeginWrite(QSqlDatabase &db) const override { ExecAccountSql(db, QStringLiteral("BEGIN")); }

    void BeginSnapshot(QSqlDatabase &db) const override
    {
        ExecAccountSql(db, QStringLiteral("START TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY"));
    }

    void LockForSchemaChange(QSqlDatabase &db) const override
    {
        // Held to the end of the transaction; readers are not blocked.
        ExecAccountSql(db, QStringLiteral("LOCK TABLE t_pa_itemPropDesc IN SHARE ROW EXCLUSIVE MODE"));
    }

    bool IsKeyConflict(const QSqlError &error) const override
    {
        return error.nativeErrorCode() == QLatin1String("23505"); // unique_violation
    }

    QString StorageFailure(const QSqlError &error) const override
    {
        // SQLSTATE classes: 08 connection exception, 57P0x the server shut
        // down, 53 insufficient resources (53100: disk full).
        const QString state = error.nativeErrorCode();
        if (state == QLatin1String("53100"))
            return host::LocalizeText(QStringLiteral("磁盘空间不足"));
        if (state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("57P"))
            || (state.isEmpty() && error.type() == QSqlError::ConnectionError))
            return host::LocalizeText(QStringLiteral("与数据库服务器的连接已中断"));
        return QString();
    }

    QString ColumnType(ColumnKind kind, int size) const override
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

    QString ReturningId(const QString &idColumn) const override { return QStringLiteral(" RETURNING ") + idColumn; }
};

} // namespace

const AccountDialect &SqliteDialect()
{
    static const Sqlite dialect;
    return dialect;
}

const AccountDialect &PostgresDialect()
{
    static const Postgres dialect;
    return dialect;
}

} // namespace account
