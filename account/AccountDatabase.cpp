#include "account/AccountDatabase.h"
#include "account/AccountErrors.h"
#include "account/AccountSchema.h"
#include "account/ServerRecordSet.h"
#include "host/Error.h"
#include "host/Localize.h"
#include "sqlite/RecordSet.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <QVarLengthArray>
#include <QtEndian>
#include <atomic>
#include <sqlite3.h>

Q_LOGGING_CATEGORY(lcAccountBatch, "paview.account")

namespace account {

namespace {

QString NewConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("paview-account-%1").arg(++counter);
}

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

QString UriOf(const QString &file, const QString &query)
{
    QUrl uri = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
    uri.setQuery(query);
    return uri.toString(QUrl::FullyEncoded);
}

// The engine's error as the account's statements report theirs.
QSqlError ErrorOf(const sqlite::Error &error)
{
    return QSqlError(QString(), error.message(), QSqlError::StatementError, QString::number(error.primaryCode()));
}

// The most a writer waits for another writer of the same account file.
constexpr int BusyTimeoutMs = 10000;

} // namespace

QString AccountLocationFromProps(const QString &props)
{
    const QStringList entries = props.split(u';');
    for (const QString &entry : entries) {
        const qsizetype equals = entry.indexOf(u'=');
        if (equals < 0)
            continue;
        if (entry.left(equals).trimmed().compare(QLatin1String("AcctDB"), Qt::CaseInsensitive) != 0)
            continue;
        const QString value = entry.mid(equals + 1);
        if (value.trimmed().isEmpty())
            break;
        return value;
    }
    Refuse(QStringLiteral("the login property string names no payroll account (AcctDB)"));
}

AccountDatabase::AccountDatabase(const QString &location, const AccountDialect &dialect,
                                 const std::optional<ServerLocation> &server, Access access)
    : m_location(location)
    , m_displayName(server ? server->Display() : location)
    , m_access(access)
    , m_dialect(&dialect)
{
    if (server) {
        m_server = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), NewConnectionName());
        m_server.setHostName(server->host);
        m_server.setPort(server->port);
        m_server.setUserName(server->user);
        m_server.setPassword(server->password);
        m_server.setDatabaseName(server->database);
        m_server.setConnectOptions(QStringLiteral("connect_timeout=10;application_name=paview"));
        if (!m_server.open()) {
            const QSqlError error = m_server.lastError();
            const QString name = m_server.connectionName();
            m_server = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            const QString cause = dialect.StorageFailure(error);
            Refuse(QStringLiteral("the payroll account '%1' cannot be opened: %2")
                       .arg(m_displayName, cause.isEmpty() ? error.text() : cause + u' ' + error.text()));
        }
        // Amounts come back as numbers, as they do from an account file.
        m_server.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    } else {
        QString name = location;
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        if (access == Access::ReadOnly) {
            flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
            name = UriOf(location, NeedsImmutableReading(location) ? QStringLiteral("mode=ro&immutable=1")
                                                                   : QStringLiteral("mode=ro"));
        }
        try {
            m_file = std::make_unique<sqlite::Database>(name, flags);
        } catch (const sqlite::Error &error) {
            Refuse(QStringLiteral("the payroll account '%1' cannot be opened: %2")
                       .arg(m_displayName, error.description()));
        }
        sqlite3_busy_timeout(m_file->handle(), BusyTimeoutMs);
    }
    try {
        dialect.TuneConnection(*this);
    } catch (const host::Error &e) {
        Refuse(QStringLiteral("'%1' cannot be used as a payroll account: %2").arg(m_displayName, e.description()));
    }
}

AccountDatabase::~AccountDatabase()
{
    DropSent();
    ForgetStatements();
    for (QSqlDatabase *db : {&m_server, &m_models}) {
        if (!db->isValid())
            continue;
        const QString name = db->connectionName();
        db->close();
        *db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
}

std::shared_ptr<AccountDatabase> AccountDatabase::Open(const QString &location, Access access)
{
    std::shared_ptr<AccountDatabase> account;
    if (const std::optional<ServerLocation> server = ParseServerLocation(location)) {
        account.reset(new AccountDatabase(location, PostgresDialect(), server, access));
    } else {
        const QFileInfo file(location);
        if (!file.exists())
            Refuse(QStringLiteral("the payroll account '%1' does not exist").arg(location));
        if (!file.isFile())
            Refuse(QStringLiteral("'%1' is not a payroll account file").arg(location));
        CheckAccountFileHeader(location);
        account.reset(new AccountDatabase(location, SqliteDialect(), std::nullopt, access));
    }
    try {
        UpgradeAccountSchema(*account, access == Access::ReadWrite);
    } catch (const NotAnAccount &) {
        throw; // it names the database already
    } catch (const host::Error &e) {
        Refuse(QStringLiteral("'%1' cannot be used as a payroll account: %2")
                   .arg(account->displayName(), e.description()));
    }
    return account;
}

std::shared_ptr<AccountDatabase> AccountDatabase::OpenNew(const QString &file)
{
    return std::shared_ptr<AccountDatabase>(new AccountDatabase(file, SqliteDialect()));
}

std::shared_ptr<AccountDatabase> AccountDatabase::OpenServer(const ServerLocation &server)
{
    return std::shared_ptr<AccountDatabase>(new AccountDatabase(server.Display(), PostgresDialect(), server));
}

QString AccountDatabase::FailureText(const QString &what, const QSqlError &failure) const
{
    const QSqlError error = WithBrokenConnection(failure);
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    const QString cause = m_dialect->StorageFailure(error);
    if (!cause.isEmpty())
        return host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "账套“%1”不能读写：%2（%3）"))
            .arg(m_displayName, cause, text);
    return QStringLiteral("payroll account '%1': %2%3").arg(m_displayName, what, text);
}

void AccountDatabase::Fail(const QSqlError &failure) const
{
    const QSqlError error = WithBrokenConnection(failure);
    const QString message = FailureText(QString(), failure);
    if (m_dialect->IsKeyConflict(error))
        throw KeyConflict(host::ErrService, message, QStringLiteral("account store"));
    if (!m_dialect->StorageFailure(error).isEmpty())
        throw StorageFailed(host::ErrService, message, QStringLiteral("account store"));
    Refuse(message);
}

void AccountDatabase::Execute(const QString &sql)
{
    AwaitSent();
    if (m_file) {
        try {
            m_file->Execute(sql);
        } catch (const sqlite::Error &error) {
            Fail(ErrorOf(error));
        }
        return;
    }
    QSqlQuery query(m_server);
    if (!query.exec(sql))
        Fail(query.lastError());
}

AccountStatement &AccountDatabase::Prepared(const QString &sql)
{
    AwaitSent();
    auto it = m_statements.find(sql);
    if (it == m_statements.end()) {
        QSqlError error;
        std::unique_ptr<AccountStatement> statement =
            m_file ? PrepareFileStatement(m_file->handle(), sql, error) : PrepareServerStatement(m_server, sql, error);
        if (!statement)
            Fail(error);
        it = m_statements.emplace(sql, std::move(statement)).first;
    }
    return *it->second;
}

AccountStatement &AccountDatabase::Run(const QString &sql, const QList<host::Value> &values)
{
    QVarLengthArray<const host::Value *, 16> pointers;
    for (const host::Value &value : values)
        pointers.append(&value);
    return RunBound(sql, std::span<const host::Value *const>(pointers.constData(), pointers.size()));
}

AccountStatement &AccountDatabase::RunBound(const QString &sql, std::span<const host::Value *const> values)
{
    AccountStatement &statement = Prepared(sql);
    if (!statement.Execute(values))
        Fail(statement.LastError());
    return statement;
}

void AccountDatabase::Control(const QString &sql)
{
    // A file's savepoints are prepared once and run again and again; the
    // server's driver cannot prepare transaction control.
    if (m_file)
        Run(sql, {}).Finish();
    else
        Execute(sql);
}

void AccountDatabase::FinishStatements()
{
    for (auto &entry : m_statements)
        entry.second->Finish();
}

host::Value AccountDatabase::Scalar(const QString &sql, const QList<host::Value> &values)
{
    AccountStatement &statement = Run(sql, values);
    host::Value result;
    if (statement.Next())
        result = statement.Value(0);
    statement.Finish();
    return result;
}

namespace {
// A record set with the account it reads: the set may outlive the service
// that made it, and the account is closed only after the set.
template <typename Set>
struct HeldRecordSet {
    template <typename... Args>
    explicit HeldRecordSet(std::shared_ptr<AccountDatabase> holder, Args &&...args)
        : account(std::move(holder))
        , set(std::forward<Args>(args)...)
    {
    }
    std::shared_ptr<AccountDatabase> account; // declared first: destroyed last
    Set set;
};

template <typename Set, typename... Args>
host::RecordSetPtr HoldAccount(std::shared_ptr<AccountDatabase> account, Args &&...args)
{
    auto held = std::make_shared<HeldRecordSet<Set>>(std::move(account), std::forward<Args>(args)...);
    return host::RecordSetPtr(held, &held->set);
}
} // namespace

host::RecordSetPtr AccountDatabase::Query(const QString &select, const QString &order,
                                          const QList<host::Value> &bindings)
{
    AwaitSent();
    if (m_file) {
        try {
            return HoldAccount<sqlite::RecordSet>(shared_from_this(), m_file->handle(),
                                                  sqlite::Query{select, order, bindings});
        } catch (const sqlite::Error &error) {
            Fail(ErrorOf(error));
        }
    }
    return HoldAccount<ServerRecordSet>(shared_from_this(), *this, select, order, bindings);
}

bool AccountDatabase::HasTable(const QString &table)
{
    AwaitSent();
    if (!m_file)
        return m_server.tables().contains(m_dialect->CatalogName(table), Qt::CaseInsensitive);
    const host::Value found = Scalar(QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE type = 'table' "
                                                    "AND name = ? COLLATE NOCASE"),
                                     {table});
    return found.toLongLong() > 0;
}

bool AccountDatabase::HasColumn(const QString &table, const QString &column)
{
    AwaitSent();
    if (!m_file) {
        // One prepared look at the catalog: the driver's description of the
        // whole table costs a query several times as long, and an import
        // asks this for every user-defined column again and again.
        const host::Value found =
            Scalar(QStringLiteral("SELECT count(*) FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
                                  "WHERE c.relname = ? AND pg_table_is_visible(c.oid) AND a.attnum > 0 "
                                  "AND NOT a.attisdropped AND lower(a.attname) = lower(?)"),
                   {m_dialect->CatalogName(table), column});
        return found.toLongLong() > 0;
    }
    // The schema may have changed since the last look: asked anew each time.
    sqlite::Statement columns(m_file->handle(), QStringLiteral("SELECT count(*) FROM pragma_table_info(?) "
                                                               "WHERE name = ? COLLATE NOCASE"));
    columns.BindText(0, table);
    columns.BindText(1, column);
    return columns.Step() && columns.ColumnValue(0).toLongLong() > 0;
}

void AccountDatabase::Commit(const QString &what)
{
    AwaitSent();
    QSqlError failure;
    if (m_file) {
        try {
            m_file->Execute(QStringLiteral("COMMIT"));
            return;
        } catch (const sqlite::Error &error) {
            failure = ErrorOf(error);
        }
    } else {
        QSqlQuery commit(m_server);
        if (commit.exec(QStringLiteral("COMMIT")))
            return;
        failure = commit.lastError();
    }
    // A commit that failed may leave its transaction open (a lock it could not
    // get): it is rolled back, so that what it held is known to be absent and
    // nothing is committed later by surprise.
    const QString reason = FailureText(what, failure);
    RollBack();
    Refuse(reason);
}

void AccountDatabase::RollBack() noexcept
{
    DropSent();
    FinishStatements();
    if (m_file) {
        if (m_file->InTransaction())
            sqlite3_exec(m_file->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        return;
    }
    QSqlQuery(m_server).exec(QStringLiteral("ROLLBACK"));
}

QSqlDatabase AccountDatabase::ModelConnection()
{
    AwaitSent();
    if (!m_file)
        return m_server;
    if (!m_models.isValid()) {
        m_models = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), NewConnectionName());
        m_models.setDatabaseName(UriOf(m_location, QStringLiteral("mode=ro")));
        m_models.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        m_models.open();
    }
    return m_models;
}

AccountTransaction::AccountTransaction(AccountDatabase &account) : m_account(account)
{
    m_account.dialect().BeginWrite(m_account);
}

AccountTransaction::~AccountTransaction()
{
    if (m_open)
        m_account.RollBack();
}

void AccountTransaction::Commit()
{
    m_open = false;
    m_account.Commit(QStringLiteral("the change cannot be committed: "));
}

AccountBatch::AccountBatch(AccountDatabase &account, End end) : m_account(account), m_end(end) {}

AccountBatch::~AccountBatch()
{
    if (m_end == End::RollBack) {
        if (m_open)
            m_account.RollBack();
        return;
    }
    try {
        Commit();
    } catch (const host::Error &e) {
        qCCritical(lcAccountBatch).noquote() << e.description();
    }
}

void AccountBatch::Open()
{
    if (m_open)
        return;
    m_account.dialect().BeginWrite(m_account);
    m_open = true;
    m_age.start();
}

void AccountBatch::Commit()
{
    // A statement on its way belongs to the batch: its answer comes first.
    m_account.AwaitSent();
    if (!m_open || m_end == End::RollBack)
        return;
    m_open = false;
    m_records = 0;
    m_account.Commit(QStringLiteral("the stored records cannot be committed: "));
}

void AccountBatch::BeginRecord()
{
    // The answer of a statement on its way may end the batch: it comes
    // before the batch is opened for this record.
    m_account.AwaitSent();
    Open();
    m_account.Control(QStringLiteral("SAVEPOINT record"));
}

void AccountBatch::KeepRecord()
{
    m_account.Control(QStringLiteral("RELEASE SAVEPOINT record"));
    if (++m_records >= BatchRecords || m_age.elapsed() >= BatchMilliseconds)
        Commit();
}

void AccountBatch::DropRecord() noexcept
{
    m_account.FinishStatements();
    try {
        m_account.Execute(QStringLiteral("ROLLBACK TO SAVEPOINT record"));
        m_account.Execute(QStringLiteral("RELEASE SAVEPOINT record"));
    } catch (const host::Error &e) {
        qCCritical(lcAccountBatch).noquote() << e.description();
    }
}

RecordSavepoint::RecordSavepoint(AccountBatch &batch) : m_batch(batch)
{
    m_batch.BeginRecord();
}

RecordSavepoint::~RecordSavepoint()
{
    if (!m_kept)
        m_batch.DropRecord();
}

void RecordSavepoint::Keep()
{
    m_kept = true;
    m_batch.KeepRecord();
}

} // namespace account
