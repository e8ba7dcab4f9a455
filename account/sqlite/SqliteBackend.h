#pragma once
#include "account/AccountBackend.h"
#include "sqlite/Database.h"
#include "sqlite/Statement.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace account {

class AccountDatabase;

// An account in an SQLite file, through our SQLite layer (sqlite/): a
// write-ahead log, immediate write transactions, and the savepoints of each
// level prepared once.
class SqliteBackend final : public AccountBackend {
public:
    // Opens the account file; raises NotAnAccount for a file of another kind,
    // host::Error when it is missing or cannot be opened. ReadOnly writes nothing, not even the log's files
    // where the folder may not be written.
    static std::unique_ptr<SqliteBackend> Open(const QString &file, AccountAccess access);
    // Builds a new account file: in a private file beside it, put in place
    // once build completed and it is on disk. Refuses a path that exists.
    static void BuildNew(const QString &file, const std::function<void(AccountDatabase &)> &build);

    QString DisplayName() const override { return m_file; }
    void TuneConnection() override;

    void Execute(const QString &sql) override;
    std::unique_ptr<AccountStatement> Prepare(const QString &sql) override;
    std::unique_ptr<host::RecordSet> Query(const QString &select, const QString &order,
                                           const QList<host::Value> &bindings) override;
    bool HasTable(const QString &table) override;
    bool HasColumn(const QString &table, const QString &column) override;

    void BeginWrite() override;
    void BeginSnapshot() override;
    // The immediate write transaction excludes every other writer already.
    void LockForSchemaChange() override {}
    void Savepoint(SavepointStep step, int level) override;
    void Commit() override;
    void RollBack() noexcept override;

    void BeginBulkBuild() override;
    void EndBulkBuild() override;

    QString ColumnType(ColumnKind kind, int size) const override;

private:
    SqliteBackend(QString file, AccountAccess access, std::unique_ptr<sqlite::Database> db);

    QString m_file;
    AccountAccess m_access;
    std::unique_ptr<sqlite::Database> m_db;
    // The savepoint statements of each level, made when first used.
    std::vector<std::array<std::unique_ptr<sqlite::Statement>, 3>> m_savepoints;
};

} // namespace account
