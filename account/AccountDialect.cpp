#include "account/AccountDialect.h"
#include "account/AccountDatabase.h"
#include "account/AccountSchema.h"
#include "host/Error.h"
#include "host/Localize.h"
#include "host/StorageErrors.h"

#include <QSqlError>

namespace account {

AccountDialect::~AccountDialect() = default;

QString AccountDialect::AddColumnStatement(const QString &table, const QString &columnClause) const
{
    return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table, columnClause);
}

namespace {

class Sqlite final : public AccountDialect {
public:
    void TuneConnection(AccountDatabase &account) const override
    {
        // Write-ahead log with normal syncing: a commit costs no disk flush,
        // yet each commit stays atomic and a crash keeps the account consistent.
        // A connection that only reads leaves the file's journal as it is:
        // changing it is a write, refused on a file in another journal mode.
        if (!account.ReadsOnly()) {
            account.Execute(QStringLiteral("PRAGMA journal_mode=WAL"));
            account.Execute(QStringLiteral("PRAGMA synchronous=NORMAL"));
        }
        account.Execute(QStringLiteral("PRAGMA foreign_keys=OFF"));
    }

    void BeginBulkBuild(AccountDatabase &account) const override
    {
        // The file is private until it is complete and renamed into place.
        account.Execute(QStringLiteral("PRAGMA journal_mode=MEMORY"));
        account.Execute(QStringLiteral("PRAGMA synchronous=OFF"));
        account.Execute(QStringLiteral("PRAGMA application_id = %1").arg(AccountApplicationId));
    }

    void EndBulkBuild(AccountDatabase &account) const override
    {
        account.Execute(QStringLiteral("PRAGMA journal_mode=WAL"));
        account.Execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }

    void BeginWrite(AccountDatabase &account) const override
    {
        // A deferred transaction that reads first cannot take the write lock
        // once another writer committed; an immediate one waits its turn.
        account.Execute(QStringLiteral("BEGIN IMMEDIATE"));
    }

    void BeginSnapshot(AccountDatabase &account) const override
    {
        // The write-ahead log keeps the first read's view until the transaction ends.
        account.Execute(QStringLiteral("BEGIN DEFERRED"));
    }

    // The immediate write transaction excludes every other writer already.
    void LockForSchemaChange(AccountDatabase &) const override {}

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
};

class Postgres final : public AccountDialect {
public:
    void TuneConnection(AccountDatabase &account) const override
    {
        account.Execute(QStringLiteral("SET client_min_messages = warning"));
    }

    void BeginBulkBuild(AccountDatabase &account) const override
    {
        // The new account is one transaction; waiting for its flush once is enough.
        account.Execute(QStringLiteral("SET synchronous_commit = off"));
    }

    void EndBulkBuild(AccountDatabase &account) const override
    {
        account.Execute(QStringLiteral("SET synchronous_commit = on"));
        account.Execute(QStringLiteral("ANALYZE"));
    }

    // The server folds unquoted identifiers to lower case.
    QString CatalogName(const QString &identifier) const override { return identifier.toLower(); }
    // Longer names the server cuts short, so that two columns could meet in one.
    int MaxIdentifierBytes() const override { return 63; }

    void BeginWrite(AccountDatabase &account) const override { account.Execute(QStringLiteral("BEGIN")); }

    void BeginSnapshot(AccountDatabase &account) const override
    {
        account.Execute(QStringLiteral("START TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY"));
    }

    void LockForSchemaChange(AccountDatabase &account) const override
    {
        // Held to the end of the transaction; readers are not blocked.
        account.Execute(QStringLiteral("LOCK TABLE t_pa_itemPropDesc IN SHARE ROW EXCLUSIVE MODE"));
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
            return host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "磁盘空间不足"));
        if (state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("57P")) ||
            (state.isEmpty() && error.type() == QSqlError::ConnectionError))
            return host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "与数据库服务器的连接已中断"));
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
            return size > 0 ? QStringLiteral("varchar(%1) COLLATE \"C\"").arg(size)
                            : QStringLiteral("text COLLATE \"C\"");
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
