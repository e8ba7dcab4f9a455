#pragma once
#include "account/AccountStatement.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

namespace account {

// Kinds of account columns; each store spells them in its own SQL types.
enum class ColumnKind {
    Id,       // generated whole-number primary key
    Integer,  // whole number
    Real,     // floating-point number (amounts, rates)
    Currency, // amount with four decimal places
    Text,     // text of a given greatest length (0: unlimited)
    Date,     // calendar date, held as yyyy-MM-dd
    Memo,     // long text
};

// Every difference between the SQL of the account stores lives here; the
// rest of the suite writes plain, portable SQL.
class AccountDialect {
public:
    virtual ~AccountDialect();

    virtual QString DriverName() const = 0;
    virtual QString ConnectOptions() const = 0;
    // Session settings applied after a connection opens.
    virtual void TuneConnection(QSqlDatabase &db) const = 0;
    // Settings while a new account is built in a private file, and the ones it keeps afterwards.
    virtual void BeginBulkBuild(QSqlDatabase &db) const = 0;
    virtual void EndBulkBuild(QSqlDatabase &db) const = 0;

    // Begins a transaction that writes: it holds the right to write from its
    // start, so two writers wait for each other instead of failing midway.
    virtual void BeginWrite(QSqlDatabase &db) const = 0;
    // Begins a read-only transaction whose queries all see the account as it
    // was at the first of them, whatever other connections commit meanwhile.
    virtual void BeginSnapshot(QSqlDatabase &db) const = 0;
    // Taken inside a write transaction before the schema changes: makes other
    // writers that change it wait until the transaction ends.
    virtual void LockForSchemaChange(QSqlDatabase &db) const = 0;
    // True when a statement failed because a row with the same key exists.
    virtual bool IsKeyConflict(const QSqlError &error) const = 0;
    // Why the store failed when the cause is the storage or the connection
    // rather than the statement (a full disk, a lost server), in the user's
    // language; empty otherwise.
    virtual QString StorageFailure(const QSqlError &error) const = 0;

    // The SQL type of a column; text compares and sorts by character code on every store.
    virtual QString ColumnType(ColumnKind kind, int size) const = 0;
    // Appended to an INSERT so that its execution yields the generated identifier as one row.
    virtual QString ReturningId(const QString &idColumn) const = 0;

    // A prepared statement of this text on the connection; null with the
    // store's error when the text cannot be prepared.
    virtual std::unique_ptr<AccountStatement> Prepare(QSqlDatabase &db, const QString &sql, QSqlError &error) const
    {
        return PrepareQtStatement(db, sql, error);
    }
    // True when transaction control (SAVEPOINT, RELEASE) can be prepared like any other statement.
    virtual bool PreparesControlStatements() const { return false; }

    // The name under which the store's catalog knows an unquoted identifier.
    virtual QString CatalogName(const QString &identifier) const { return identifier; }
    // The longest identifier the store keeps whole, in UTF-8 bytes; 0: no limit.
    virtual int MaxIdentifierBytes() const { return 0; }

    QString AddColumnStatement(const QString &table, const QString &columnClause) const;
    bool HasTable(const QSqlDatabase &db, const QString &table) const;
    bool HasColumn(const QSqlDatabase &db, const QString &table, const QString &column) const;
};

// The dialect of the embedded SQLite account file.
const AccountDialect &SqliteDialect();
// The dialect of an account on a PostgreSQL server (Qt's QPSQL driver). Names
// are written unquoted everywhere, so the server folds them to lower case
// consistently; record set field names come back in lower case.
const AccountDialect &PostgresDialect();

// Runs one statement of the store's own; raises host::Error with the store's text on failure.
void ExecAccountSql(QSqlDatabase &db, const QString &sql);

} // namespace account
