#pragma once
#include "host/Value.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <memory>
#include <span>

struct sqlite3;

namespace account {

// One prepared statement of an account connection, executed many times with
// its values bound by position. Its rows are read as with QSqlQuery: Next
// before the first one. Finish releases the result so that the transaction
// around it can end. Errors come as QSqlError on every store: the store's
// text, and its code (SQLite's primary result code, PostgreSQL's SQLSTATE).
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

// A statement through Qt's driver of a server connection.
std::unique_ptr<AccountStatement> PrepareServerStatement(QSqlDatabase &db, const QString &sql, QSqlError &error);
// A statement of the SQLite layer on an account file's connection.
std::unique_ptr<AccountStatement> PrepareFileStatement(sqlite3 *db, const QString &sql, QSqlError &error);

} // namespace account
