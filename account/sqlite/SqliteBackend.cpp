#include "account/sqlite/SqliteBackend.h"
#include "account/AccountDatabase.h"
#include "account/AccountErrors.h"
#include "account/AccountSchema.h"
#include "account/sqlite/SqliteStatement.h"
#include "host/Files.h"
#include "host/Localize.h"
#include "sqlite/RecordSet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QtEndian>
#include <cerrno>
#include <sqlite3.h>
#include <unistd.h>

namespace account {

namespace {

// The most a writer waits for another writer of the same account file.
constexpr int BusyTimeoutMs = 10000;

// An account file in a folder that cannot be written (a read-only mount)
// cannot get the shared-memory file that reading its write-ahead log needs.
// With no log to read and no writer at work (a writer keeps those files
// beside it), the file alone is the account and is read as immutable.
bool NeedsImmutableReading(const QString &file)
{
    const QFileInfo info(file);
    if (QFileInfo(info.absolutePath()).isWritable())
        return false;
    const QFileInfo wal(file + QStringLiteral("-wal"));
    return !(wal.exists() && wal.size() > 0) && !QFileInfo::exists(file + QStringLiteral("-shm"));
}

// An account file is an SQLite database that carries the account store's
// application id, or none (accounts made before the id was set): anything
// else, an exchange file above all, is refused before SQLite opens it, so that
// nothing is ever written into it.
void CheckAccountFileHeader(const QString &file)
{
    constexpr qint64 headerSize = 100;
    constexpr qint64 applicationIdOffset = 68;
    QFile opened(file);
    if (!opened.open(QIODevice::ReadOnly))
        Refuse(QStringLiteral("the payroll account '%1' cannot be read: %2").arg(file, opened.errorString()));
    const QByteArray header = opened.read(headerSize);
    const auto notAnAccount = [&file](const QString &why) {
        throw NotAnAccount(host::ErrService, QStringLiteral("'%1' is not a payroll account: %2").arg(file, why),
                           QStringLiteral("account store"));
    };
    if (header.size() < headerSize || !header.startsWith(QByteArrayView("SQLite format 3\0", 16)))
        notAnAccount(QStringLiteral("it is no SQLite database"));
    const quint32 applicationId = qFromBigEndian<quint32>(header.constData() + applicationIdOffset);
    if (applicationId != 0 && applicationId != AccountApplicationId)
        notAnAccount(QStringLiteral("it is the database of another program (application id %1)").arg(applicationId));
}

// Why the system lets a file be opened for reading only: a read-only file
// system, no right to write it.
int WriteRefusal(const QString &file)
{
    return ::access(QFile::encodeName(file).constData(), W_OK) != 0 ? errno : EACCES;
}

std::unique_ptr<sqlite::Database> Connect(const QString &file, AccountAccess access)
{
    QString name = file;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (access == AccountAccess::ReadOnly) {
        flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        name = sqlite::ReadOnlyUri(file, NeedsImmutableReading(file));
    }
    std::unique_ptr<sqlite::Database> db;
    try {
        db = std::make_unique<sqlite::Database>(name, flags);
    } catch (const sqlite::Error &error) {
        Refuse(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "账套“%1”不能打开：%2")).arg(file, error.description()));
    }
    sqlite3_busy_timeout(db->handle(), BusyTimeoutMs);
    // SQLite opens a file it may not write for reading only, and fails at
    // its first write with a cause that names neither.
    if (access == AccountAccess::ReadWrite && sqlite3_db_readonly(db->handle(), "main") == 1)
        Refuse(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "账套“%1”不能写入：%2。"))
                   .arg(file, host::DescribeFileError(WriteRefusal(file))));
    return db;
}

void FlushToDisk(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || ::fsync(file.handle()) != 0)
        Refuse(QStringLiteral("the new payroll account cannot be written to disk: %1").arg(file.errorString()));
}

} // namespace

SqliteBackend::SqliteBackend(QString file, AccountAccess access, std::unique_ptr<sqlite::Database> db)
    : m_file(std::move(file))
    , m_access(access)
    , m_db(std::move(db))
{
}

std::unique_ptr<SqliteBackend> SqliteBackend::Open(const QString &file, AccountAccess access)
{
    const QFileInfo info(file);
    if (!info.exists())
        Refuse(QStringLiteral("the payroll account '%1' does not exist").arg(file));
    if (!info.isFile())
        Refuse(QStringLiteral("'%1' is not a payroll account file").arg(file));
    CheckAccountFileHeader(file);
    return std::unique_ptr<SqliteBackend>(new SqliteBackend(file, access, Connect(file, access)));
}

void SqliteBackend::BuildNew(const QString &file, const std::function<void(AccountDatabase &)> &build)
{
    const QFileInfo target(file);
    if (file.trimmed().isEmpty())
        Refuse(QStringLiteral("no file is named for the new payroll account"));
    if (target.exists() || target.isSymLink())
        Refuse(QStringLiteral("'%1' exists already; a new payroll account needs a new file").arg(file));
    const QDir folder = target.absoluteDir();
    if (!folder.exists())
        Refuse(QStringLiteral("the folder '%1' does not exist").arg(folder.path()));

    QTemporaryFile building(folder.filePath(QStringLiteral(".%1.XXXXXX.building").arg(target.fileName())));
    if (!building.open())
        Refuse(QStringLiteral("the payroll account '%1' cannot be created: %2").arg(file, building.errorString()));
    building.close();
    {
        const QString path = building.fileName();
        const std::shared_ptr<AccountDatabase> account = AccountDatabase::OverNew(
            path, std::unique_ptr<SqliteBackend>(
                      new SqliteBackend(path, AccountAccess::ReadWrite, Connect(path, AccountAccess::ReadWrite))));
        build(*account);
    }
    FlushToDisk(building.fileName());
    if (!QFile::rename(building.fileName(), target.absoluteFilePath()))
        Refuse(QStringLiteral("the payroll account '%1' cannot be put in place (does it exist now?)").arg(file));
    building.setAutoRemove(false);
}

void SqliteBackend::TuneConnection()
{
    // Write-ahead log with normal syncing: a commit costs no disk flush,
    // yet each commit stays atomic and a crash keeps the account consistent.
    // A connection that only reads leaves the file's journal as it is:
    // changing it is a write, refused on a file in another journal mode.
    if (m_access == AccountAccess::ReadWrite) {
        m_db->Execute(QStringLiteral("PRAGMA journal_mode=WAL"));
        m_db->Execute(QStringLiteral("PRAGMA synchronous=NORMAL"));
    }
    m_db->Execute(QStringLiteral("PRAGMA foreign_keys=OFF"));
}

void SqliteBackend::Execute(const QString &sql)
{
    m_db->Execute(sql);
}

std::unique_ptr<AccountStatement> SqliteBackend::Prepare(const QString &sql)
{
    return std::make_unique<SqliteStatement>(std::make_unique<sqlite::Statement>(m_db->handle(), sql));
}

std::unique_ptr<host::RecordSet> SqliteBackend::Query(const QString &select, const QString &order,
                                                      const QList<host::Value> &bindings)
{
    return std::make_unique<sqlite::RecordSet>(m_db->handle(), sqlite::Query{select, order, bindings});
}

bool SqliteBackend::HasTable(const QString &table)
{
    sqlite::Statement tables(m_db->handle(), QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE type = 'table' "
                                                            "AND name = ? COLLATE NOCASE"));
    tables.BindText(0, table);
    return tables.Step() && tables.ColumnValue(0).toLongLong() > 0;
}

bool SqliteBackend::HasColumn(const QString &table, const QString &column)
{
    sqlite::Statement columns(m_db->handle(), QStringLiteral("SELECT count(*) FROM pragma_table_info(?) "
                                                             "WHERE name = ? COLLATE NOCASE"));
    columns.BindText(0, table);
    columns.BindText(1, column);
    return columns.Step() && columns.ColumnValue(0).toLongLong() > 0;
}

void SqliteBackend::BeginWrite()
{
    // A deferred transaction that reads first cannot take the write lock
    // once another writer committed; an immediate one waits its turn.
    m_db->Execute(QStringLiteral("BEGIN IMMEDIATE"));
}

void SqliteBackend::BeginSnapshot()
{
    // The write-ahead log keeps the first read's view until the transaction ends.
    m_db->Execute(QStringLiteral("BEGIN DEFERRED"));
}

void SqliteBackend::Savepoint(SavepointStep step, int level)
{
    if (std::size_t(level) > m_savepoints.size())
        m_savepoints.resize(std::size_t(level));
    std::unique_ptr<sqlite::Statement> &statement = m_savepoints[std::size_t(level) - 1][std::size_t(step)];
    if (!statement)
        statement = std::make_unique<sqlite::Statement>(m_db->handle(), SavepointStatement(step, level));
    statement->Step();
}

void SqliteBackend::Commit()
{
    m_db->Execute(QStringLiteral("COMMIT"));
}

void SqliteBackend::RollBack() noexcept
{
    if (m_db->InTransaction())
        sqlite3_exec(m_db->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteBackend::BeginBulkBuild()
{
    // The file is private until it is complete and renamed into place.
    m_db->Execute(QStringLiteral("PRAGMA journal_mode=MEMORY"));
    m_db->Execute(QStringLiteral("PRAGMA synchronous=OFF"));
    m_db->Execute(QStringLiteral("PRAGMA application_id = %1").arg(AccountApplicationId));
}

void SqliteBackend::EndBulkBuild()
{
    m_db->Execute(QStringLiteral("PRAGMA journal_mode=WAL"));
    m_db->Execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

QString SqliteBackend::ColumnType(ColumnKind kind, int size) const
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

} // namespace account
