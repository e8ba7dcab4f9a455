#pragma once
#include "account/AccountBackend.h"
#include "account/AccountLocation.h"
#include "postgres/Connection.h"

#include <functional>
#include <memory>

namespace account {

class AccountDatabase;

// An account in a database on a PostgreSQL server, through our libpq layer
// (postgres/). Names are written unquoted everywhere, so the server folds
// them to lower case consistently; record set field names come back in lower
// case. Banks and employees go many at a time (PostgresItems.h).
class PostgresBackend final : public AccountBackend {
public:
    // Connects; raises host::Error when the server cannot be reached or refuses.
    static std::unique_ptr<PostgresBackend> Open(const ServerLocation &server);
    // Builds a new account in an empty database of a server, in one
    // transaction; refuses a database that holds an account already.
    static void BuildNew(const ServerLocation &server, const std::function<void(AccountDatabase &)> &build);

    QString DisplayName() const override { return m_displayName; }

    void Execute(const QString &sql) override;
    std::unique_ptr<AccountStatement> Prepare(const QString &sql) override;
    std::unique_ptr<host::RecordSet> Query(const QString &select, const QString &order,
                                           const QList<host::Value> &bindings) override;
    bool HasTable(const QString &table) override;
    bool HasColumn(const QString &table, const QString &column) override;

    void BeginWrite() override;
    void BeginSnapshot() override;
    void LockForSchemaChange() override;
    void LockHistoryForSealing() override;
    void Savepoint(SavepointStep step, int level) override;
    void Commit() override;
    void RollBack() noexcept override;

    void BeginBulkBuild() override;
    void EndBulkBuild() override;

    QString ColumnType(ColumnKind kind, int size) const override;
    // Longer names the server cuts short, so that two columns could meet in one.
    int MaxIdentifierBytes() const override { return 63; }
    bool StoresItemsInBatches() const override { return true; }
    std::unique_ptr<ItemBatches> BatchesOf(const ItemBatchShape &shape) override;

private:
    PostgresBackend(const ServerLocation &server);

    QString m_displayName;
    postgres::Connection m_connection;
};

} // namespace account
