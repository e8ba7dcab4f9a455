#pragma once
#include "host/Error.h"
#include "host/Value.h"
#include "account/AccountDialect.h"
#include "account/AccountLocation.h"
#include "account/AccountStatement.h"
#include "host/RecordSet.h"
#include "sqlite/Database.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QByteArrayList>
#include <QString>
#include <functional>
#include <memory>
#include <span>
#include <unordered_map>

namespace account {

// The account named by the entry AcctDB of a login property string
// ("Language=CHS;...;AcctDB=/path/acct.db;..."): keys compare regardless of
// letter case, the value is returned as stored. Raises host::Error when the
// string names no account.
QString AccountLocationFromProps(const QString &props);

// A statement refused because a row with the same business key exists: on a
// server, another import stored it first.
class KeyConflict : public host::Error {
public:
    using host::Error::Error;
};

// A location that holds no payroll account: a file of another kind (an
// exchange file, another program's database, any other file) or a database
// without the account's schema.
class NotAnAccount : public host::Error {
public:
    using host::Error::Error;
};

// A statement that failed because the storage or the connection did (a full
// disk, a lost server), not because of what it asked.
class StorageFailed : public host::Error {
public:
    using host::Error::Error;
};

// One open connection to an account store: an account file through the
// SQLite layer, or a database on a server through Qt's PostgreSQL driver;
// with its dialect and its prepared statements, one per text. Closed with the
// object; record sets that outlive the service that made them share
// ownership of it.
class AccountDatabase : public std::enable_shared_from_this<AccountDatabase> {
public:
    // How a service uses the account: the data service's import writes, the
    // export and the other services only read.
    enum class Access { ReadWrite, ReadOnly };

    // Opens an existing account (a file path or a server location, as AcctDB
    // gives it) and upgrades an older schema; raises NotAnAccount when it
    // holds no account, host::Error when it is missing or cannot be opened.
    // ReadOnly writes nothing, so that an account file that may not be
    // written (mode 0444, a read-only mount) can be read.
    static std::shared_ptr<AccountDatabase> Open(const QString &location, Access access = Access::ReadWrite);
    // Opens a fresh, empty store file for building a new account.
    static std::shared_ptr<AccountDatabase> OpenNew(const QString &file);
    // Opens a database on a server for building a new account in it.
    static std::shared_ptr<AccountDatabase> OpenServer(const ServerLocation &server);

    ~AccountDatabase();
    AccountDatabase(const AccountDatabase &) = delete;
    AccountDatabase &operator=(const AccountDatabase &) = delete;

    const AccountDialect &dialect() const { return *m_dialect; }
    const QString &location() const { return m_location; }
    // The location as messages show it: a server location without its password.
    const QString &displayName() const { return m_displayName; }
    bool OnServer() const { return !m_file; }
    // Opened with Access::ReadOnly: the connection writes nothing.
    bool ReadsOnly() const { return m_access == Access::ReadOnly; }

    // Runs a statement that returns no rows (schema, pragmas, transaction
    // control); raises KeyConflict or host::Error like Fail.
    void Execute(const QString &sql);
    // The prepared statement of this text, made once per connection.
    AccountStatement &Prepared(const QString &sql);
    // Executes a prepared statement with these values in order; raises host::Error on failure.
    AccountStatement &Run(const QString &sql, const QList<host::Value> &values);
    // The same with the values where they lie.
    AccountStatement &RunBound(const QString &sql, std::span<const host::Value *const> values);
    // Executes a statement of transaction control (SAVEPOINT ...); raises host::Error on failure.
    void Control(const QString &sql);
    // The first column of the first row of a query, or an invalid value when it returns no row.
    host::Value Scalar(const QString &sql, const QList<host::Value> &values = {});
    // The rows of a query as a streaming record set that holds the account
    // open; select and order are the query's parts, so that it is counted
    // without sorting.
    host::RecordSetPtr Query(const QString &select, const QString &order, const QList<host::Value> &bindings);

    // Whether the store has a table, and a table a column, by name regardless of letter case.
    bool HasTable(const QString &table);
    bool HasColumn(const QString &table, const QString &column);

    // Commits the open transaction; a commit that fails rolls the transaction
    // back and raises host::Error with what failed and why.
    void Commit(const QString &what);
    // Rolls the open transaction back; never raises.
    void RollBack() noexcept;

    // A Qt connection to the account for the widgets that show its rows
    // (query models): the server connection, or for a file a read-only one
    // of its own, opened on first use.
    QSqlDatabase ModelConnection();

    // Begins the read-only transaction of one consistent view of the account;
    // it lasts as long as the connection.
    void BeginSnapshot() { m_dialect->BeginSnapshot(*this); }

    // Forgets prepared statements, after the schema of a table changed.
    void ForgetStatements() { m_statements.clear(); }
    // Releases the results of every prepared statement, before a rollback.
    void FinishStatements();

    // What the server answered to a statement sent with Send: its rows, each
    // value as the server's text, or why it failed.
    // A Null value is a null QByteArray; the columns' names and the server's
    // type identifiers come with the rows.
    struct SentAnswer {
        bool ok = false;
        QList<QByteArrayList> rows;
        QByteArrayList columnNames;
        QList<unsigned> columnTypes;
        QSqlError error;
    };
    using SentDone = std::function<void(const SentAnswer &)>;
    // On a server: sends a statement with its parameters as texts ($1, $2,
    // ...) and returns without waiting, so that the caller prepares its next
    // work while the server executes this. The answer goes to done when the
    // connection is used next, or at AwaitSent; done may raise, and its error
    // then comes from that use.
    void Send(const QString &sql, const QList<QByteArray> &parameters, SentDone done);
    // Waits for the statement sent last, if one is on its way, and hands its
    // answer over; turns pump, when given, every 20 ms while it waits.
    void AwaitSent(const std::function<void()> &pump = {});
    // On a server: runs a statement with its parameters as texts and returns
    // its answer; raises as Fail does when the server refused it.
    SentAnswer Exchange(const QString &sql, const QList<QByteArray> &parameters,
                        const std::function<void()> &pump = {});

    // Raises KeyConflict when the statement met an existing key, StorageFailed
    // when the storage failed, host::Error otherwise.
    [[noreturn]] void Fail(const QSqlError &error) const;
    // What failed (a statement, "the change cannot be committed") and why: the
    // store's text, after the cause in the user's language when the cause is
    // the storage or the connection.
    QString FailureText(const QString &what, const QSqlError &error) const;

private:
    // Takes the answer of a statement on its way and drops it, before a rollback.
    void DropSent() noexcept;
    // The error as a connection error when the server's connection broke:
    // a server that went away between two statements leaves an error with
    // no state of the server, whichever statement met it first.
    QSqlError WithBrokenConnection(const QSqlError &error) const;

    AccountDatabase(const QString &location, const AccountDialect &dialect,
                    const std::optional<ServerLocation> &server = std::nullopt, Access access = Access::ReadWrite);

    QString m_location;
    QString m_displayName;
    Access m_access;
    const AccountDialect *m_dialect;
    std::unique_ptr<sqlite::Database> m_file; // an account file
    QSqlDatabase m_server;                    // else the server's connection
    QSqlDatabase m_models;                    // a file's connection for query models, when asked for
    SentDone m_sent;                          // the answer's taker of a statement on its way
    std::unordered_map<QString, std::unique_ptr<AccountStatement>> m_statements; // node-based: references stay valid
};

// Begins a transaction on construction; rolls it back on destruction unless
// Commit was called, so a record is stored whole or not at all.
class AccountTransaction {
public:
    explicit AccountTransaction(AccountDatabase &account);
    ~AccountTransaction();
    AccountTransaction(const AccountTransaction &) = delete;
    AccountTransaction &operator=(const AccountTransaction &) = delete;

    void Commit();

private:
    AccountDatabase &m_account;
    bool m_open = true;
};

// Records written in one transaction, each inside its own savepoint: a refused
// record is rolled back alone, a stored one stays whole, and a large import
// costs one write of the account per batch instead of one per record. The
// batch commits after BatchRecords records or BatchMilliseconds, on Commit,
// and when it is destroyed. A batch of a preview holds every record in one
// transaction and rolls it back when it is destroyed.
class AccountBatch {
public:
    static constexpr int BatchRecords = 1000;
    static constexpr qint64 BatchMilliseconds = 1000;
    enum class End { Commit, RollBack };

    explicit AccountBatch(AccountDatabase &account, End end = End::Commit);
    ~AccountBatch(); // commits what is stored (a failure there is logged), or rolls it back
    AccountBatch(const AccountBatch &) = delete;
    AccountBatch &operator=(const AccountBatch &) = delete;

    // Begins the batch's transaction unless it is open.
    void Open();
    // Commits the records of the batch; raises host::Error when that fails,
    // with the batch rolled back and closed. Does nothing in a preview.
    void Commit();

private:
    friend class RecordSavepoint;
    void BeginRecord();
    void KeepRecord();
    void DropRecord() noexcept;

    AccountDatabase &m_account;
    End m_end;
    bool m_open = false;
    int m_records = 0;
    QElapsedTimer m_age;
};

// One record of a batch: rolled back on destruction unless Keep was called.
class RecordSavepoint {
public:
    explicit RecordSavepoint(AccountBatch &batch);
    ~RecordSavepoint();
    RecordSavepoint(const RecordSavepoint &) = delete;
    RecordSavepoint &operator=(const RecordSavepoint &) = delete;

    void Keep();

private:
    AccountBatch &m_batch;
    bool m_kept = false;
};

} // namespace account
