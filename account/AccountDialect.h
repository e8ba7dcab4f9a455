#pragma once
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

class AccountDatabase;

// Every difference between the SQL of the account stores lives here; the
// rest of the account store writes plain, portable SQL.
class AccountDialect {
public:
    virtual ~AccountDialect();

    // Session settings applied after a connection opens.
    virtual void TuneConnection(AccountDatabase &account) const = 0;
    // Settings while a new account is built in a private file, and the ones it keeps afterwards.
    virtual void BeginBulkBuild(AccountDatabase &account) const = 0;
    virtual void EndBulkBuild(AccountDatabase &account) const = 0;

    // Begins a transaction that writes: it holds the right to write from its
    // start, so two writers wait for each other instead of failing midway.
    virtual void BeginWrite(AccountDatabase &account) const = 0;
    // Begins a read-only transaction whose queries all see the account as it
    // was at the first of them, whatever other connections commit meanwhile.
    virtual void BeginSnapshot(AccountDatabase &account) const = 0;
    // Taken inside a write transaction before the schema changes: makes other
    // writers that change it wait until the transaction ends.
    virtual void LockForSchemaChange(AccountDatabase &account) const = 0;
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

    // The name under which the store's catalog knows an unquoted identifier.
    virtual QString CatalogName(const QString &identifier) const { return identifier; }
    // The longest identifier the store keeps whole, in UTF-8 bytes; 0: no limit.
    virtual int MaxIdentifierBytes() const { return 0; }

    QString AddColumnStatement(const QString &table, const QString &columnClause) const;
};

// The dialect of the embedded SQLite account file.
const AccountDialect &SqliteDialect();
// The dialect of an account on a PostgreSQL server (Qt's QPSQL driver). Names
// are written unquoted everywhere, so the server folds them to lower case
// consistently; record set field names come back in lower case.
const AccountDialect &PostgresDialect();

} // namespace account
