#pragma once
#include "host/Value.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <memory>
#include <span>

namespace account {

// One prepared statement of an account connection, executed many times with
// its values bound by position. Its rows are read as with QSqlQuery: Next
// before the first one. Finish releases the result so that the transaction
// around it can end.
class AccountStatement {
public:
    virtual ~AccountStatement();

    // Binds the values in order and executes; false when the store refused
    // the statement (LastError says why).
    virtual bool Execute(std::span<const host::Value *const> values) = 0;
    // Moves to the next (at first the first) row; false when there is none.
    virtual bool Next() = 0;
    // A column of the current row.
    virtual host::Value Value(int column) const = 0;
    virtual void Finish() = 0;
    virtual QSqlError LastError() const = 0;
};

// A statement through Qt's driver of the connection: works on every store.
std::unique_ptr<AccountStatement> PrepareQtStatement(QSqlDatabase &db, const QString &sql, QSqlError &error);
// A statement on the SQLite engine's own handle of the connection: no
// placeholder names, no row cache, values converted as Qt's SQLite driver
// converts them. Null when the connection is no SQLite connection.
std::unique_ptr<AccountStatement> PrepareSqliteStatement(QSqlDatabase &db, const QString &sql, QSqlError &error);

} // namespace account
