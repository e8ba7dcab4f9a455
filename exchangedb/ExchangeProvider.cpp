#include "exchangedb/ExchangeProvider.h"
#include "exchangedb/ConnectionString.h"
#include "exchangedb/JetLike.h"
#include "exchangedb/WorkgroupLogin.h"
#include "exchangedb/WorkgroupSecret.h"
#include "host/Files.h"
#include "host/Localize.h"
#include "sqlite/Database.h"
#include "sqlite/Error.h"
#include "sqlite/Statement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <sqlite3.h>
#include <unistd.h>

namespace exchangedb {

namespace {
// SQLite keeps statistics of its memory under a lock taken for every
// allocation, millions of them in a large export; nothing reads them. They
// can only be turned off before SQLite starts, so this runs when the library
// is loaded (later, SQLite refuses and keeps them).
[[maybe_unused]] const bool MemoryStatisticsOff = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;

// A file held by another program is reported after this wait, not waited for.
constexpr int BusyTimeoutMs = 100;

QString Shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

[[noreturn]] void Raise(OpenFailure cause, const QString &description)
{
    throw ProviderError(cause, description);
}

WorkgroupRights RightsFor(Access access)
{
    if (access == Access::ReadOnly)
        return WorkgroupRight::Read;
    return WorkgroupAccountRights();
}

// The failure of an open or of the first read, by the engine's result code.
[[noreturn]] void RaiseOpenFailure(int result, const QString &engineText, const QString &path)
{
    switch (result & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        Raise(OpenFailure::Locked,
              host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "“%1”正被另一个程序写入，现在不能读取。请等它写完后再选择。"))
                  .arg(Shown(path)));
    case SQLITE_READONLY:
        // Read-only, the engine cannot roll back what an interrupted write left.
        if (result == SQLITE_READONLY_ROLLBACK)
            Raise(OpenFailure::HotJournal,
                  host::LocalizeText(
                      QT_TRANSLATE_NOOP("ntv", "“%1”的一次写入被中断，旁边留有未完成的日志文件，数据可能不完整。"
                                               "请重新引出这个文件。"))
                      .arg(Shown(path)));
        break;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
        Raise(OpenFailure::NotADatabase,
              host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "“%1”不是工资基础数据库，或已损坏。")).arg(Shown(path)));
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        Raise(OpenFailure::Unreadable,
              host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "不能读取文件“%1”：%2。")).arg(Shown(path), engineText));
    default: break;
    }
    Raise(OpenFailure::Other, host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "不能打开引出数据库“%1”：%2。"))
                                  .arg(Shown(path), EngineErrorText(result, engineText)));
}

void Check(sqlite3 *h, int result, const QString &path)
{
    if (result != SQLITE_OK)
        RaiseOpenFailure(sqlite3_extended_errcode(h), QString::fromUtf8(sqlite3_errmsg(h)), path);
}

// An exchange file chosen to read is untrusted: no schema object of it may run
// code or write anything, and damaged cells are caught before they are used.
void OpenDefensively(sqlite3 *h, const QString &path)
{
    // Bounds that no genuine exchange file comes near: a value, a statement
    // and a result row of a crafted file cannot grow without limit.
    sqlite3_limit(h, SQLITE_LIMIT_LENGTH, 10'000'000);
    sqlite3_limit(h, SQLITE_LIMIT_SQL_LENGTH, 1'000'000);
    sqlite3_limit(h, SQLITE_LIMIT_COLUMN, 1000);
    Check(h, sqlite3_db_config(h, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr), path);
    Check(h, sqlite3_db_config(h, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr), path);
    Check(h, sqlite3_db_config(h, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr), path);
    Check(h, sqlite3_exec(h, "PRAGMA trusted_schema=OFF; PRAGMA cell_size_check=ON;", nullptr, nullptr, nullptr), path);
}

// Reads the header and the schema now, so that a file that is no database, a
// damaged or locked one fails here; refuses a database that declares itself
// another application's.
void VerifyDatabase(sqlite3 *h, const QString &path)
{
    Check(h, sqlite3_exec(h, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr), path);
    qint32 applicationId = 0;
    try {
        sqlite::Statement pragma(h, QStringLiteral("PRAGMA application_id"));
        if (pragma.Step())
            applicationId = qint32(pragma.ColumnValue(0).toLongLong());
    } catch (const sqlite::Error &error) {
        RaiseOpenFailure(error.failure().engineCode, error.failure().message, path);
    }
    if (applicationId != 0 && applicationId != ExchangeApplicationId)
        Raise(OpenFailure::ForeignApplication,
              host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "“%1”是其他程序的数据库，不是工资基础数据库。请重新选择。"))
                  .arg(Shown(path)));
}

bool NonEmptyFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.size() > 0;
}

// How a file to read is opened so that nothing is left beside it. Read-only,
// the engine leaves no file beside a database in rollback-journal mode, and it
// tells a writer at work and a write that was interrupted (a hot journal). A
// database in write-ahead-log mode would get -wal and -shm files: without a
// log beside it, it is opened as immutable (no lock, nothing made); a log
// beside it holds part of its contents, so the two are read from a private
// copy, which the engine may complete without touching the originals.
enum class ReadMode { Locking, Immutable, PrivateCopy };

bool InWriteAheadLogMode(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The header's write and read versions are 2 in write-ahead-log mode.
    const QByteArray header = file.read(20);
    return header.size() == 20 && header.startsWith("SQLite format 3") && header.at(18) == 2 && header.at(19) == 2;
}

ReadMode ReadModeOf(const QString &path)
{
    if (!InWriteAheadLogMode(path))
        return ReadMode::Locking;
    return NonEmptyFile(path + QStringLiteral("-wal")) ? ReadMode::PrivateCopy : ReadMode::Immutable;
}

std::unique_ptr<QTemporaryDir> CopyPrivately(const QString &path, QString &copy)
{
    auto folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid())
        Raise(OpenFailure::Other, host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "不能打开引出数据库“%1”：%2。"))
                                      .arg(Shown(path), folder->errorString()));
    copy = folder->filePath(QStringLiteral("exchange.mdb"));
    for (const QString &suffix : {QString(), QStringLiteral("-wal")}) {
        if (!QFile::copy(path + suffix, copy + suffix))
            Raise(OpenFailure::Unreadable, host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "不能读取文件“%1”：%2。"))
                                               .arg(Shown(path + suffix), host::DescribeFileError(errno)));
    }
    return folder;
}

// Opens the engine's connection to a file; the failure says why for the user.
std::unique_ptr<sqlite::Database> OpenDatabase(const QString &name, int flags, const QString &path)
{
    try {
        auto db = std::make_unique<sqlite::Database>(name, flags);
        // A file held by another program is reported after this wait, not waited for.
        sqlite3_busy_timeout(db->handle(), BusyTimeoutMs);
        return db;
    } catch (const sqlite::Error &error) {
        RaiseOpenFailure(error.failure().engineCode, error.failure().message, path);
    }
}

// Makes the connection an exchange connection: defensive where the file is
// untrusted, the Jet LIKE registered, the header and schema read.
void Prepare(sqlite3 *h, const QString &path, Access access)
{
    if (access == Access::ReadOnly)
        OpenDefensively(h, path);
    Check(h, RegisterJetLike(h), path);
    VerifyDatabase(h, path);
}

std::unique_ptr<ExchangeConnection> Open(const QString &path, Access access)
{
    std::unique_ptr<QTemporaryDir> privateCopy;
    std::unique_ptr<sqlite::Database> db;
    if (access == Access::ReadOnly) {
        const ReadMode mode = ReadModeOf(path);
        QString file = path;
        if (mode == ReadMode::PrivateCopy)
            privateCopy = CopyPrivately(path, file);
        db = OpenDatabase(sqlite::ReadOnlyUri(file, mode == ReadMode::Immutable),
                          SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, path);
    } else {
        db = OpenDatabase(path, SQLITE_OPEN_READWRITE, path);
    }
    sqlite3 *h = db->handle();
    auto connection = std::make_unique<ExchangeConnection>(std::move(db), path);
    if (privateCopy)
        connection->KeepPrivateCopy(std::move(privateCopy));
    Prepare(h, path, access);
    return connection;
}
} // namespace

ProviderError::ProviderError(OpenFailure cause, const QString &description)
    : host::Error(host::ErrProvider, description, QStringLiteral("exchange provider"))
    , m_cause(cause)
{
}

void RaiseProviderError(const QString &description)
{
    throw ProviderError(OpenFailure::Other, description);
}

QString EngineErrorText(int resultCode, const QString &engineText)
{
    return sqlite::ErrorOf(resultCode, engineText).failure().Described();
}

std::unique_ptr<ExchangeConnection> OpenExchangeConnection(const QString &connectionString, Access access)
{
    const ConnectionSettings settings = ParseConnectionString(connectionString);
    LogIntoWorkgroup(settings.systemDatabase, settings.userId, settings.password, RightsFor(access));
    const QString &path = settings.dataSource;
    // SQLite would create a missing file when writing, and would block on a
    // pipe: only an existing regular file is opened.
    if (const QString notAFile = host::NotARegularFileText(path); !notAFile.isEmpty())
        Raise(OpenFailure::Unreadable, notAFile);
    if (!QFileInfo(path).isFile())
        Raise(OpenFailure::Missing,
              host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "找不到文件“%1”。请检查文件名和路径。")).arg(Shown(path)));
    if (::access(QFile::encodeName(path).constData(), access == Access::ReadOnly ? R_OK : R_OK | W_OK) != 0)
        Raise(OpenFailure::Unreadable, host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "不能读取文件“%1”：%2。"))
                                           .arg(Shown(path), host::DescribeFileError(errno)));
    return Open(path, access);
}

std::unique_ptr<ExchangeConnection> OpenExchangeImage(QByteArrayView image, const QString &name, Access access)
{
    LogIntoWorkgroup(WorkgroupFilePath(), WorkgroupAccountName(), WorkgroupPassword(), RightsFor(access));
    std::unique_ptr<sqlite::Database> db =
        OpenDatabase(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, name);
    sqlite3 *h = db->handle();
    auto connection = std::make_unique<ExchangeConnection>(std::move(db), name);
    if (access == Access::ReadOnly) {
        // Read where the bytes lie, never written there: the engine makes no
        // copy of them, and their owner wipes them once the connection closed.
        auto *bytes = reinterpret_cast<unsigned char *>(const_cast<char *>(image.data()));
        Check(h, sqlite3_deserialize(h, "main", bytes, image.size(), image.size(), SQLITE_DESERIALIZE_READONLY), name);
    } else {
        // To grow, the engine takes over a copy of its own, made with its allocator.
        auto *bytes = static_cast<unsigned char *>(sqlite3_malloc64(sqlite3_uint64(qMax<qsizetype>(image.size(), 1))));
        if (!bytes)
            RaiseOpenFailure(SQLITE_NOMEM, QStringLiteral("out of memory"), name);
        std::memcpy(bytes, image.constData(), size_t(image.size()));
        Check(h,
              sqlite3_deserialize(h, "main", bytes, image.size(), image.size(),
                                  SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE),
              name);
    }
    // An image may be the contents of a sealed file: no part of it may reach
    // a temporary file, as sorts and statement journals otherwise do.
    Check(h, sqlite3_exec(h, "PRAGMA temp_store=MEMORY", nullptr, nullptr, nullptr), name);
    Prepare(h, name, access);
    return connection;
}

std::unique_ptr<ExchangeConnection> OpenExchangeDb(const QString &path, Access access)
{
    return OpenExchangeConnection(
        BuildConnectionString(path, WorkgroupFilePath(), WorkgroupAccountName(), WorkgroupPassword()), access);
}

} // namespace exchangedb
