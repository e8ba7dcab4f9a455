#pragma once
#include "account/AccountBackend.h"
#include "host/DatabaseError.h"
#include "host/RecordSet.h"
#include "host/Value.h"

#include <QString>
#include <memory>
#include <span>
#include <unordered_map>

namespace account {

// The account named by the entry AcctDB of a login property string
// ("Language=CHS;...;AcctDB=/path/acct.db;..."): keys compare regardless of
// letter case, the value is returned as stored. Raises host::Error when the
// string names no account.
QString AccountLocationFromProps(const QString &props);

// A location that holds no payroll account: a file of another kind (an
// exchange file, another program's database, any other file) or a database
// without the account's schema.
class NotAnAccount : public host::Error {
public:
    using host::Error::Error;
};

// One open connection to an account: a file or a server location, served by
// the backend of its database, with the statements prepared on it, one per
// text. Closed with the object; record sets that outlive the service that
// made them share ownership of it. Every failure of the database raises
// host::DatabaseError worded for the account (Failure), its code the
// database's failure's.
class AccountDatabase : public std::enable_shared_from_this<AccountDatabase> {
public:
    using Access = AccountAccess;

    // Opens an existing account (a file path or a server location, as AcctDB
    // gives it) and upgrades an older schema; raises NotAnAccount when it
    // holds no account, host::Error when it is missing or cannot be opened.
    // ReadOnly writes nothing, so that an account file that may not be
    // written (mode 0444, a read-only mount) can be read.
    static std::shared_ptr<AccountDatabase> Open(const QString &location, Access access = Access::ReadWrite);
    // The connection over a backend opened for a new account; its schema is made by the caller.
    static std::shared_ptr<AccountDatabase> OverNew(const QString &location, std::unique_ptr<AccountBackend> backend);

    ~AccountDatabase();
    AccountDatabase(const AccountDatabase &) = delete;
    AccountDatabase &operator=(const AccountDatabase &) = delete;

    const QString &location() const { return m_location; }
    // The location as messages show it: a server location without its password.
    const QString &displayName() const { return m_displayName; }

    // Runs a statement that returns no rows (schema changes).
    void Execute(const QString &sql);
    // The prepared statement of this text, made once per connection; it
    // stays valid until ForgetStatements.
    AccountStatement &Prepared(const QString &sql);
    // Executes a prepared statement with these values in order.
    AccountStatement &Run(const QString &sql, const QList<host::Value> &values);
    AccountStatement &Run(AccountStatement &statement, std::span<const host::Value *const> values);
    // The first column of the first row of a query, or an invalid value when it returns no row.
    host::Value Scalar(const QString &sql, const QList<host::Value> &values = {});
    host::Value Scalar(AccountStatement &statement, std::span<const host::Value *const> values);
    // The rows of a query as a streaming record set that holds the account
    // open; select and order are the query's parts, so that it is counted
    // without sorting.
    host::RecordSetPtr Query(const QString &select, const QString &order, const QList<host::Value> &bindings);

    // Whether the account has a table, and a table a column, by name regardless of letter case.
    bool HasTable(const QString &table);
    bool HasColumn(const QString &table, const QString &column);

    // Transactions (AccountTransactions.h holds the guards that use them).
    void BeginWrite();
    // Begins the read-only transaction of one consistent view of the account;
    // it lasts as long as the connection.
    void BeginSnapshot();
    void LockForSchemaChange();
    void LockHistoryForSealing();
    void Savepoint(SavepointStep step, int level);
    // Commits the open transaction; a commit that fails rolls the transaction
    // back and raises host::DatabaseError with what failed (what) and why.
    void Commit(const QString &what);
    // Rolls the open transaction back; never raises.
    void RollBack() noexcept;

    // Settings while a new account is built, and the ones it keeps afterwards.
    void BeginBulkBuild();
    void EndBulkBuild();

    // The SQL type of a column of this kind and size.
    QString ColumnType(ColumnKind kind, int size) const { return m_backend->ColumnType(kind, size); }
    // The longest identifier the database keeps whole, in UTF-8 bytes; 0: no limit.
    int MaxIdentifierBytes() const { return m_backend->MaxIdentifierBytes(); }
    // True where the database stores many items in one statement (BatchesOf).
    bool StoresItemsInBatches() const { return m_backend->StoresItemsInBatches(); }
    // A writer of many items of this shape at once, where the database has one; else null.
    std::unique_ptr<ItemBatches> BatchesOf(const ItemBatchShape &shape) { return m_backend->BatchesOf(shape); }

    // Forgets prepared statements, after the schema of a table changed.
    void ForgetStatements() { m_statements.clear(); }
    // Releases the results of every prepared statement, before a rollback.
    void FinishStatements();

    // The error of a failure of the account's database, worded for the
    // account: what failed ("the change cannot be committed: ") and why, after
    // the cause in the user's language when the cause is the storage or the
    // connection.
    host::DatabaseError Failure(const QString &what, const host::DbFailure &failure) const;

private:
    AccountDatabase(QString location, std::unique_ptr<AccountBackend> backend);
    // Runs a call of the backend; its failure raises as Failure words it.
    template <typename Call>
    decltype(auto) Guarded(Call &&call, const QString &what = QString());

    QString m_location;
    QString m_displayName;
    std::unique_ptr<AccountBackend> m_backend;
    std::unordered_map<QString, std::unique_ptr<AccountStatement>> m_statements; // node-based: references stay valid
};

} // namespace account
