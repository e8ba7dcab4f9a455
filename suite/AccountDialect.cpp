#include "suite/AccountDialect.h"
#include "host/Error.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace suite {

AccountDialect::~AccountDialect() = default;

QString AccountDialect::AddColumnStatement(const QString &table, const QString &columnClause) const
{
    return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table, columnClause);
}

bool AccountDialect::HasTable(const QSqlDatabase &db, const QString &table) const
{
    return db.tables().contains(table, Qt::CaseInsensitive);
}

bool AccountDialect::HasColumn(const QSqlDatabase &db, const QString &table, const QString &column) const
{
    const QSqlRecord record = db.record(table);
    for (int i = 0; i < record.count(); ++i) {
        if (record.fieldName(i).compare(column, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void ExecAccountSql(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql))
        throw host::Error(host::ErrService, query.lastError().text(), QStringLiteral("account store"));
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

} // namespace

const AccountDialect &SqliteDialect()
{
    static const Sqlite dialect;
    return dialect;
}

} // namespace suite
