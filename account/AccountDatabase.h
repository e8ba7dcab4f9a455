#pragma once
#include "host/Error.h"
#include "host/Value.h"
#include "account/AccountDialect.h"
#include "account/AccountLocation.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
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

// A statement refused because a row with the same business key exists: on a
// server, another import stored it first.
class KeyConflict : public host::Error {
public:
    using host::Error::Error;
};

// One open connection to an account store, with its dialect and a cache of
// prepared statements keyed by their text. Closed with the object; record sets
// that outlive the service that made them share ownership of it.
class AccountDatabase {
public:
    // How a service uses the account: the data service's import writes, the
    // export and the other services only read.
    enum class Access { ReadWrite, ReadOnly };

    // Opens an existing account (a file path or a server location, as AcctDB
    // gives it) and upgrades an older schema; raises host::Error when it is
    // missing or no account. ReadOnly writes nothing, so that an account file
    // that may not be written (mode 0444, a read-only mount) can be read.
    static std::shared_ptr<AccountDatabase> Open(const QString &location, Access access = Access::ReadWrite);
    // Opens a fresh, empty store file for building a new account.
    static std::shared_ptr<AccountDatabase> OpenNew(const QString &file);
    // Opens a database on a server for building a new account in it.
    static std::shared_ptr<AccountDatabase> OpenServer(const ServerLocation &server);

    ~AccountDatabase();
    AccountDatabase(const AccountDatabase &) = delete;
    AccountDatabase &operator=(const AccountDatabase &) = delete;

    QSqlDatabase &db() { return m_db; }
    const AccountDialect &dialect() const { return *m_dialect; }
    const QString &location() const { return m_location; }
    // The location as messages show it: a server location without its password.
    const QString &displayName() const { return m_displayName; }

    // Begins the read-only transaction of one consistent view of the account;
    // it lasts as long as the connection.
    void BeginSnapshot() { m_dialect->BeginSnapshot(m_db); }

    // The prepared statement of this text, made once per connection.
    AccountStatement &Prepared(const QString &sql);
    // Executes a prepared statement with these values in order; raises host::Error on failure.
    AccountStatement &Run(const QString &sql, const QList<host::Value> &values);
    // The same with the values where they lie.
    AccountStatement &RunBound(const QString &sql, std::span<const host::Value *const> values);
    // Executes a statement of transaction control (SAVEPOINT ...); raises host::Error on failure.
    void Control(const QString &sql);
    // The first column of the first row of a query, or an invalid value when it returns no row.
    host::Value Scalar(const QString &sql, const QList<host::Value> &values);
    // Forgets prepared statements, after the schema of a table changed.
    void ForgetStatements()
    {
        m_statementsByText.clear();
        m_statements.clear();
    }
    // Releases the results of every prepared statement, before a rollback.
    void FinishStatements();

    // Raises KeyConflict when the statement met an existing key, host::Error otherwise.
    [[noreturn]] void Fail(const QSqlQuery &query) const;
    [[noreturn]] void Fail(const QSqlError &error) const;
    // What failed (a statement, "the change cannot be committed") and why: the
    // store's text, after the cause in the user's language when the cause is
    // the storage or the connection.
    QString FailureText(const QString &what, const QSqlError &error) const;

private:
    AccountDatabase(const QString &location, const AccountDialect &dialect,
                    const std::optional<ServerLocation> &server = std::nullopt, Access access = Access::ReadWrite);

    QString m_location;
    QString m_displayName;
    const AccountDialect *m_dialect;
    QSqlDatabase m_db;
    std::unordered_map<QString, std::unique_ptr<AccountStatement>> m_statements; // node-based: references stay valid
    // The same statements by where the text of their key lies: a caller that
    // passes a copy of the key (a literal, a text it keeps) finds its
    // statement without hashing the text. The key keeps that text alive and
    // unchanged, so no other text can lie there meanwhile.
    std::unordered_map<const QChar *, std::pair<qsizetype, AccountStatement *>> m_statementsByText;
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
// and when it is destroyed.
class AccountBatch {
public:
    static constexpr int BatchRecords = 1000;
    static constexpr qint64 BatchMilliseconds = 1000;

    explicit AccountBatch(AccountDatabase &account);
    ~AccountBatch(); // commits what is stored; a failure there is logged
    AccountBatch(const AccountBatch &) = delete;
    AccountBatch &operator=(const AccountBatch &) = delete;

    // Commits the records of the batch; raises host::Error when that fails,
    // with the batch rolled back and closed.
    void Commit();

private:
    friend class RecordSavepoint;
    void BeginRecord();
    void KeepRecord();
    void DropRecord() noexcept;

    AccountDatabase &m_account;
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
