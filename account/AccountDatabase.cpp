#include "account/AccountDatabase.h"
#include "host/Error.h"
#include "host/Localize.h"
#include "account/AccountSchema.h"

#include <QFileInfo>
#include <QUrl>
#include <QLoggingCategory>
#include <QSqlError>
#include <QVarLengthArray>
#include <atomic>

Q_LOGGING_CATEGORY(lcAccountBatch, "paview.account")

namespace account {

namespace {

[[noreturn]] void Refuse(const QString &text)
{
    throw host::Error(host::ErrService, text, QStringLiteral("account store"));
}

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

QString ImmutableUri(const QString &file)
{
    QUrl uri = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
    uri.setQuery(QStringLiteral("mode=ro&immutable=1"));
    return uri.toString(QUrl::FullyEncoded);
}

// Commits the open transaction with a statement of its own, whose error
// carries the store's code. A commit that failed may leave its transaction
// open (a lock it could not get): it is rolled back, so that what it held is
// known to be absent and nothing is committed later by surprise.
void CommitOrRollBack(AccountDatabase &account, const QString &what)
{
    QSqlQuery commit(account.db());
    if (commit.exec(QStringLiteral("COMMIT")))
        return;
    const QString reason = account.FailureText(what, commit.lastError());
    account.FinishStatements();
    QSqlQuery(account.db()).exec(QStringLiteral("ROLLBACK"));
    Refuse(reason);
}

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
    : m_location(location), m_displayName(server ? server->Display() : location), m_dialect(&dialect)
{
    m_db = QSqlDatabase::addDatabase(dialect.DriverName(), NewConnectionName());
    if (server) {
        m_db.setHostName(server->host);
        m_db.setPort(server->port);
        m_db.setUserName(server->user);
        m_db.setPassword(server->password);
        m_db.setDatabaseName(server->database);
    } else {
        m_db.setDatabaseName(location);
    }
    QString options = dialect.ConnectOptions();
    if (!server && access == Access::ReadOnly) {
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
        if (NeedsImmutableReading(location)) {
            m_db.setDatabaseName(ImmutableUri(location));
            options += QStringLiteral(";QSQLITE_OPEN_URI");
        }
    }
    m_db.setConnectOptions(options);
    if (!m_db.open()) {
        const QString reason = dialect.StorageFailure(m_db.lastError()).isEmpty()
                                   ? m_db.lastError().text()
                                   : dialect.StorageFailure(m_db.lastError()) + u' ' + m_db.lastError().text();
        const QString name = m_db.connectionName();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        Refuse(QStringLiteral("the payroll account '%1' cannot be opened: %2").arg(m_displayName, reason));
    }
    try {
        dialect.TuneConnection(m_db);
    } catch (const host::Error &e) {
        const QString name = m_db.connectionName();
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        Refuse(QStringLiteral("'%1' cannot be used as a payroll account: %2").arg(m_displayName, e.description()));
    }
}

AccountDatabase::~AccountDatabase()
{
    ForgetStatements();
    const QString name = m_db.connectionName();
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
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
        account.reset(new AccountDatabase(location, SqliteDialect(), std::nullopt, access));
    }
    try {
        UpgradeAccountSchema(account->db(), account->dialect(), access == Access::ReadWrite);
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

void AccountDatabase::Fail(const QSqlQuery &query) const
{
    Fail(query.lastError());
}

QString AccountDatabase::FailureText(const QString &what, const QSqlError &error) const
{
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    const QString cause = m_dialect->StorageFailure(error);
    if (!cause.isEmpty())
        return host::LocalizeText(QStringLiteral("账套“%1”不能读写：%2（%3）")).arg(m_displayName, cause, text);
    return QStringLiteral("payroll account '%1': %2%3").arg(m_displayName, what, text);
}

void AccountDatabase::Fail(const QSqlError &error) const
{
    const QString message = FailureText(QString(), error);
    if (m_dialect->IsKeyConflict(error))
        throw KeyConflict(host::ErrService, message, QStringLiteral("account store"));
    Refuse(message);
}

AccountStatement &AccountDatabase::Prepared(const QString &sql)
{
    if (const auto known = m_statementsByText.find(sql.constData());
        known != m_statementsByText.end() && known->second.first == sql.size())
        return *known->second.second;
    auto it = m_statements.find(sql);
    if (it == m_statements.end()) {
        QSqlError error;
        std::unique_ptr<AccountStatement> statement = m_dialect->Prepare(m_db, sql, error);
        if (!statement)
            Fail(error);
        it = m_statements.emplace(sql, std::move(statement)).first;
        m_statementsByText[it->first.constData()] = {it->first.size(), it->second.get()};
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
    if (m_dialect->PreparesControlStatements())
        Run(sql, {}).Finish();
    else
        ExecAccountSql(m_db, sql);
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

AccountTransaction::AccountTransaction(AccountDatabase &account) : m_account(account)
{
    m_account.dialect().BeginWrite(m_account.db());
}

AccountTransaction::~AccountTransaction()
{
    if (m_open)
        m_account.db().rollback();
}

void AccountTransaction::Commit()
{
    m_open = false;
    CommitOrRollBack(m_account, QStringLiteral("the change cannot be committed: "));
}

AccountBatch::AccountBatch(AccountDatabase &account) : m_account(account) {}

AccountBatch::~AccountBatch()
{
    try {
        Commit();
    } catch (const host::Error &e) {
        qCCritical(lcAccountBatch).noquote() << e.description();
    }
}

void AccountBatch::Commit()
{
    if (!m_open)
        return;
    m_open = false;
    m_records = 0;
    CommitOrRollBack(m_account, QStringLiteral("the stored records cannot be committed: "));
}

void AccountBatch::BeginRecord()
{
    if (!m_open) {
        m_account.dialect().BeginWrite(m_account.db());
        m_open = true;
        m_age.start();
    }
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
    QSqlQuery query(m_account.db());
    if (!query.exec(QStringLiteral("ROLLBACK TO SAVEPOINT record")) ||
        !query.exec(QStringLiteral("RELEASE SAVEPOINT record")))
        qCCritical(lcAccountBatch).noquote() << query.lastError().text();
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
