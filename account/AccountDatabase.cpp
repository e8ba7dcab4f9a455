/*
 * Wraps one backend connection for the account. Every backend call goes through Guarded, which
 * rewords a host::DatabaseError so that it names the account. Prepared statements are cached by
 * their text, so each text is prepared once per connection. Open picks the backend, tunes the
 * session and upgrades the schema. Query hands out record sets that share ownership of the
 * connection, so it stays open while they are read. RollBack first releases the results of the
 * cached statements.
 */
#include "account/AccountDatabase.h"
#include "account/AccountBackends.h"
#include "account/AccountErrors.h"
#include "account/AccountSchema.h"
#include "host/Localize.h"

#include <QVarLengthArray>

namespace account {

// The string is split on ';', and the first entry whose trimmed key is AcctDB in any letter case
// is used. For example, "Language=CHS; acctdb =/a.db" gives "/a.db". An entry without '=' is
// skipped. A first AcctDB entry with a blank value ends the search and is refused, even when a
// later entry has a value.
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

// The display name is read through backend before that pointer is moved away. This depends on
// m_displayName being declared, and so initialized, before m_backend.
AccountDatabase::AccountDatabase(QString location, std::unique_ptr<AccountBackend> backend)
    : m_location(std::move(location))
    , m_displayName(backend->DisplayName())
    , m_backend(std::move(backend))
{
}

// The call's own return type, value or reference, passes through. Only host::DatabaseError is
// reworded; any other exception passes unchanged. With what empty, the message gives the account
// name and the database's message alone.
template <typename Call>
decltype(auto) AccountDatabase::Guarded(Call &&call, const QString &what)
{
    try {
        return call();
    } catch (const host::DatabaseError &error) {
        throw Failure(what, error.failure());
    }
}

AccountDatabase::~AccountDatabase()
{
    // The statements go before the connection they were prepared on.
    m_statements.clear();
}

std::shared_ptr<AccountDatabase> AccountDatabase::Open(const QString &location, Access access)
{
    // The constructor is private, so the shared_ptr is made here; Query's shared_from_this needs
    // the object owned this way.
    std::shared_ptr<AccountDatabase> account(new AccountDatabase(location, OpenBackend(location, access)));
    try {
        account->Guarded([&] { account->m_backend->TuneConnection(); });
        // The upgrade is told whether this connection may write.
        UpgradeAccountSchema(*account, access == Access::ReadWrite);
    } catch (const NotAnAccount &) {
        throw; // it names the database already
    } catch (const host::Error &e) {
        // Any other host::Error, including the database failures that Guarded reworded, becomes a
        // refusal naming the account and carrying the original description.
        Refuse(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "“%1”不能用作账套：%2"))
                   .arg(account->displayName(), e.description()));
    }
    return account;
}

// Unlike Open, this runs no schema upgrade and does not turn a failure into a refusal.
std::shared_ptr<AccountDatabase> AccountDatabase::OverNew(const QString &location,
                                                          std::unique_ptr<AccountBackend> backend)
{
    std::shared_ptr<AccountDatabase> account(new AccountDatabase(location, std::move(backend)));
    account->Guarded([&] { account->m_backend->TuneConnection(); });
    return account;
}

// A failure with a storage or connection cause gets the localized text with that cause. Any other
// failure reads, for example with what "the change cannot be committed: " and message "x", as
// "payroll account 'a.db': the change cannot be committed: x".
host::DatabaseError AccountDatabase::Failure(const QString &what, const host::DbFailure &failure) const
{
    const QString cause = failure.StorageCause();
    const QString description =
        cause.isEmpty() ? QStringLiteral("payroll account '%1': %2%3").arg(m_displayName, what, failure.message)
                        : host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "账套“%1”不能读写：%2（%3）"))
                              .arg(m_displayName, cause, failure.message);
    return host::DatabaseError(failure, host::ErrService, description, QStringLiteral("account store"));
}

void AccountDatabase::Execute(const QString &sql)
{
    Guarded([&] { m_backend->Execute(sql); });
}

// If Prepare fails, Guarded raises before emplace, so no entry is left for the text. The reference
// returned points to the statement owned by the unique_ptr, which survives rehashing; it ends with
// ForgetStatements or the connection.
AccountStatement &AccountDatabase::Prepared(const QString &sql)
{
    auto it = m_statements.find(sql);
    if (it == m_statements.end())
        it = m_statements.emplace(sql, Guarded([&] { return m_backend->Prepare(sql); })).first;
    return *it->second;
}

AccountStatement &AccountDatabase::Run(const QString &sql, const QList<host::Value> &values)
{
    // These are pointers into values, which stays alive for the whole call. Up to 16 values need
    // no heap allocation.
    QVarLengthArray<const host::Value *, 16> pointers;
    for (const host::Value &value : values)
        pointers.append(&value);
    return Run(Prepared(sql), std::span<const host::Value *const>(pointers.constData(), pointers.size()));
}

// The statement comes back with its result open for Next; the result is released only by Finish or
// FinishStatements.
AccountStatement &AccountDatabase::Run(AccountStatement &statement, std::span<const host::Value *const> values)
{
    Guarded([&] { statement.Execute(values); });
    return statement;
}

host::Value AccountDatabase::Scalar(const QString &sql, const QList<host::Value> &values)
{
    QVarLengthArray<const host::Value *, 16> pointers;
    for (const host::Value &value : values)
        pointers.append(&value);
    return Scalar(Prepared(sql), std::span<const host::Value *const>(pointers.constData(), pointers.size()));
}

// Execute, the read of the first column of the first row, and Finish all run in one Guarded call.
// With no row, the default host::Value is returned.
host::Value AccountDatabase::Scalar(AccountStatement &statement, std::span<const host::Value *const> values)
{
    return Guarded([&] {
        statement.Execute(values);
        host::Value result;
        if (statement.Next())
            result = statement.Value(0);
        statement.Finish();
        return result;
    });
}

// RollBack calls this so that no open result of a cached statement holds the transaction.
void AccountDatabase::FinishStatements()
{
    for (auto &entry : m_statements)
        entry.second->Finish();
}

namespace {
// A record set with the account it reads: the set may outlive the service
// that made it, and the account is closed only after the set.
struct HeldRecordSet {
    std::shared_ptr<AccountDatabase> account; // declared first: destroyed last
    std::unique_ptr<host::RecordSet> set;
};
} // namespace

// The pointer returned aliases set but owns held. When its last copy goes, the set is destroyed
// before the account is released.
host::RecordSetPtr AccountDatabase::Query(const QString &select, const QString &order,
                                          const QList<host::Value> &bindings)
{
    auto held = std::make_shared<HeldRecordSet>();
    held->account = shared_from_this();
    held->set = Guarded([&] { return m_backend->Query(select, order, bindings); });
    host::RecordSet *set = held->set.get();
    return host::RecordSetPtr(std::move(held), set);
}

bool AccountDatabase::HasTable(const QString &table)
{
    return Guarded([&] { return m_backend->HasTable(table); });
}

bool AccountDatabase::HasColumn(const QString &table, const QString &column)
{
    return Guarded([&] { return m_backend->HasColumn(table, column); });
}

void AccountDatabase::BeginWrite()
{
    Guarded([&] { m_backend->BeginWrite(); });
}

void AccountDatabase::BeginSnapshot()
{
    Guarded([&] { m_backend->BeginSnapshot(); });
}

void AccountDatabase::LockForSchemaChange()
{
    Guarded([&] { m_backend->LockForSchemaChange(); });
}

void AccountDatabase::LockHistoryForSealing()
{
    Guarded([&] { m_backend->LockHistoryForSealing(); });
}

void AccountDatabase::Savepoint(SavepointStep step, int level)
{
    Guarded([&] { m_backend->Savepoint(step, level); });
}

// This is not run through Guarded, because a failure must be rolled back before it is reworded
// with what.
void AccountDatabase::Commit(const QString &what)
{
    try {
        m_backend->Commit();
    } catch (const host::DatabaseError &error) {
        // A commit that failed may leave its transaction open (a lock it could
        // not get): it is rolled back, so that what it held is known to be
        // absent and nothing is committed later by surprise.
        RollBack();
        throw Failure(what, error.failure());
    }
}

void AccountDatabase::RollBack() noexcept
{
    // Results are released before the rollback so that they do not keep the transaction from
    // ending.
    FinishStatements();
    m_backend->RollBack();
}

void AccountDatabase::BeginBulkBuild()
{
    Guarded([&] { m_backend->BeginBulkBuild(); });
}

void AccountDatabase::EndBulkBuild()
{
    Guarded([&] { m_backend->EndBulkBuild(); });
}

} // namespace account
