#pragma once
#include "account/ColumnDefs.h"
#include "host/RecordSet.h"
#include "host/Value.h"

#include <QList>
#include <QString>
#include <memory>
#include <span>
#include <vector>

// The account store runs on one of several databases. Each is a backend in a
// folder of its own (account/sqlite/, account/postgres/) that implements
// AccountBackend; the generic account connection (AccountDatabase) calls it,
// and the schema, the data services, the demo account and the pickers use
// that connection only, never asking which database serves it.
namespace account {

// One prepared statement of a backend, executed many times with its values
// bound by position. Its rows are read with Next before the first one; Finish
// releases the result so that the transaction around it can end. Failures
// raise host::DatabaseError.
class AccountStatement {
public:
    virtual ~AccountStatement();

    // Binds the values in order and executes.
    virtual void Execute(std::span<const host::Value *const> values) = 0;
    // Moves to the next (at first the first) row; false when there is none.
    virtual bool Next() = 0;
    // A column of the current row.
    virtual host::Value Value(int column) const = 0;
    virtual void Finish() = 0;
};

// How a service uses the account: the data service's import writes, the
// export and the other services only read.
enum class AccountAccess { ReadWrite, ReadOnly };

// What a savepoint statement does to the savepoint of a level.
enum class SavepointStep { Begin, Release, RollBack };
// The statement of a step on the savepoint of a nesting level (from 1),
// which is named after its level: "SAVEPOINT level_2".
QString SavepointStatement(SavepointStep step, int level);

// Items of one class (departments, employees, banks) with their detail rows,
// as a backend that stores many at once needs to know them.
struct ItemBatchShape {
    QList<ColumnDef> itemColumns; // the item table's columns an item fills, in order
    QString detailTable;
    QList<ColumnDef> detailColumns; // the detail row's columns, in order
    qsizetype itemIdAt = -1;        // the detail column that takes the item's new identifier
};

// One item of a batch: its values converted for storing, in the orders of
// the shape (the detail value at itemIdAt is not read).
struct BatchItem {
    std::span<const host::Value> item;
    std::span<const host::Value> detail;
};

// Items sent to the account in one statement whose answer is still to come.
class SentItems {
public:
    virtual ~SentItems();
    // Waits for the answer: for each item in order, the identifier it got,
    // or 0 where an item of its class and number existed. Raises
    // host::DatabaseError when the account refused the statement; nothing of
    // it is then stored.
    virtual std::vector<qint64> Take() = 0;
};

// Stores items of one shape many at a time: each item unless its class and
// number exist, then the detail row of each item stored, with the
// identifier the item got. One statement is atomic.
class ItemBatches {
public:
    virtual ~ItemBatches();
    // Sends items of distinct numbers without waiting for the answer; the
    // next use of the account may come before it is taken.
    virtual std::unique_ptr<SentItems> Send(std::span<const BatchItem> items) = 0;
};

// One database that holds an account: the operations whose SQL or whose
// calls differ from one database to the other. Every failure raises
// host::DatabaseError, classified by the database's own code.
class AccountBackend {
public:
    virtual ~AccountBackend();

    // The account's location as messages show it (a server's without its password).
    virtual QString DisplayName() const = 0;
    // Session settings applied once the connection is open.
    virtual void TuneConnection() {}

    // Runs a statement that returns no rows (schema, settings).
    virtual void Execute(const QString &sql) = 0;
    // Prepares a statement with "?" for its values.
    virtual std::unique_ptr<AccountStatement> Prepare(const QString &sql) = 0;
    // The rows of a query as a streaming record set; select and order are
    // the query's parts, so that it is counted without sorting.
    virtual std::unique_ptr<host::RecordSet> Query(const QString &select, const QString &order,
                                                   const QList<host::Value> &bindings) = 0;
    // Whether the database has a table, and a table a column, by name
    // regardless of letter case; asked anew each time.
    virtual bool HasTable(const QString &table) = 0;
    virtual bool HasColumn(const QString &table, const QString &column) = 0;

    // Begins a transaction that writes: it holds the right to write from its
    // start, so two writers wait for each other instead of failing midway.
    virtual void BeginWrite() = 0;
    // Begins a read-only transaction whose queries all see the account as it
    // was at the first of them, whatever other connections commit meanwhile.
    virtual void BeginSnapshot() = 0;
    // Taken inside a write transaction before the schema changes: makes other
    // writers that change it wait until the transaction ends.
    virtual void LockForSchemaChange() = 0;
    // Taken inside a write transaction before an entry of the transfer
    // history is sealed: makes other sealers wait until the transaction ends,
    // so that two never take the same place in the chain. A database whose
    // write transaction excludes other writers from its start has nothing to do.
    virtual void LockHistoryForSealing() {}
    // Begins, releases or rolls back the savepoint of a nesting level (from 1).
    virtual void Savepoint(SavepointStep step, int level) = 0;
    virtual void Commit() = 0;
    // Rolls back the open transaction, if one is open; never raises.
    virtual void RollBack() noexcept = 0;

    // Settings while a new account is built, and the ones it keeps afterwards.
    virtual void BeginBulkBuild() = 0;
    virtual void EndBulkBuild() = 0;

    // The SQL type of a column; text compares and sorts by character code on every database.
    virtual QString ColumnType(ColumnKind kind, int size) const = 0;
    // The longest identifier the database keeps whole, in UTF-8 bytes; 0: no limit.
    virtual int MaxIdentifierBytes() const { return 0; }

    // True where the database stores many items in one statement (BatchesOf).
    virtual bool StoresItemsInBatches() const { return false; }
    // A writer of items of this shape, many at once, where the database
    // stores them so; else null, and each item is stored by statements of
    // its own.
    virtual std::unique_ptr<ItemBatches> BatchesOf(const ItemBatchShape &shape);
};

} // namespace account
