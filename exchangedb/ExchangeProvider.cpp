#include "exchangedb/ExchangeProvider.h"
#include "exchangedb/ConnectionString.h"
#include "exchangedb/JetLike.h"
#include "exchangedb/WorkgroupLogin.h"
#include "exchangedb/WorkgroupSecret.h"
#include "host/SqliteHandle.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlQuery>
#include <sqlite3.h>

namespace exchangedb {

namespace {
// SQLite keeps statistics of its memory under a lock taken for every
// allocation, millions of them in a large export; nothing reads them. They
// can only be turned off before SQLite starts, so this runs when the library
// is loaded (later, SQLite refuses and keeps them).
[[maybe_unused]] const bool MemoryStatisticsOff = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;

// A file held by another program is reported after this wait, not waited for.
const QString BusyTimeoutOption = QStringLiteral("QSQLITE_BUSY_TIMEOUT=100");

WorkgroupRights RightsFor(Access access)
{
    if (access == Access::ReadOnly)
        return WorkgroupRight::Read;
    return WorkgroupAccountRights();
}

QString NextConnectionName()
{
    static QAtomicInt serial;
    return QStringLiteral("exchange-%1").arg(serial.fetchAndAddRelaxed(1));
}

sqlite3 *SqliteHandle(const QSqlDatabase &db)
{
    if (sqlite3 *h = host::SqliteHandleOf(db))
        return h;
    RaiseProviderError(QStringLiteral("The SQLite driver gave no database handle."));
}

void Check(sqlite3 *h, int result, const QString &path)
{
    if (result != SQLITE_OK)
        RaiseProviderError(QStringLiteral("Cannot open the exchange database '%1': %2")
                               .arg(path, QString::fromUtf8(sqlite3_errmsg(h))));
}

// An exchange file chosen to read is untrusted: no schema object of it may run
// code or write anything, and damaged cells are caught before they are used.
void OpenDefensively(sqlite3 *h, const QString &path)
{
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
    sqlite3_stmt *statement = nullptr;
    Check(h, sqlite3_prepare_v2(h, "PRAGMA application_id", -1, &statement, nullptr), path);
    const int step = sqlite3_step(statement);
    const qint32 applicationId = step == SQLITE_ROW ? sqlite3_column_int(statement, 0) : 0;
    sqlite3_finalize(statement);
    if (step != SQLITE_ROW)
        Check(h, step, path);
    if (applicationId != 0 && applicationId != ExchangeApplicationId)
        RaiseProviderError(
            QStringLiteral("'%1' is a database of another application, not an exchange database.").arg(path));
}

void Open(QSqlDatabase db, const QString &path, Access access)
{
    db.setDatabaseName(path);
    QString options = BusyTimeoutOption;
    if (access == Access::ReadOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db.setConnectOptions(options);
    if (!db.open()) {
        const QSqlError error = db.lastError();
        RaiseProviderError(QStringLiteral("Cannot open the exchange database '%1': %2")
                               .arg(path, error.databaseText().isEmpty() ? error.text() : error.databaseText()));
    }
    sqlite3 *h = SqliteHandle(db);
    if (access == Access::ReadOnly)
        OpenDefensively(h, path);
    Check(h, RegisterJetLike(h), path);
    VerifyDatabase(h, path);
}
} // namespace

std::unique_ptr<ExchangeConnection> OpenExchangeConnection(const QString &connectionString, Access access)
{
    const ConnectionSettings settings = ParseConnectionString(connectionString);
    LogIntoWorkgroup(settings.systemDatabase, settings.userId, settings.password, RightsFor(access));
    const QString &path = settings.dataSource;
    // SQLite would create a missing file when writing, and would block on a
    // pipe: only an existing regular file is opened.
    if (!QFileInfo(path).isFile())
        RaiseProviderError(QStringLiteral("Could not find file '%1'.").arg(path));
    // The connection object owns the driver registration from here on, so it
    // is removed on every failure below.
    auto connection = std::make_unique<ExchangeConnection>(
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), NextConnectionName()), path);
    Open(connection->database(), path, access);
    return connection;
}

std::unique_ptr<ExchangeConnection> OpenExchangeDb(const QString &path, Access access)
{
    return OpenExchangeConnection(
        BuildConnectionString(path, WorkgroupFilePath(), WorkgroupAccountName(), WorkgroupPassword()), access);
}

} // namespace exchangedb
