#pragma once
#include "host/DatabaseError.h"

#include <QByteArrayView>
#include <QString>

struct pg_result;
struct pg_conn;

// Our own small layer over libpq, the counterpart of sqlite/: a connection,
// its pipeline, prepared statements, results and array parameters, each
// released by its object. The account store's PostgreSQL backend talks to the server through
// it; nothing else calls libpq.
namespace postgres {

// The server's answer to one statement, freed with the object. A result
// either holds rows (or none, for a command) or tells why the statement
// failed.
class Result {
public:
    Result() = default;
    explicit Result(pg_result *result) : m_result(result) {}
    ~Result();
    Result(Result &&other) noexcept;
    Result &operator=(Result &&other) noexcept;
    Result(const Result &) = delete;
    Result &operator=(const Result &) = delete;

    pg_result *handle() const { return m_result; }
    // True when the statement succeeded (with rows or without).
    bool Succeeded() const;
    // The command tag of a statement that succeeded ("INSERT 0 1", "COMMIT").
    QByteArray CommandTag() const;
    int Rows() const;
    int Columns() const;
    QString ColumnName(int column) const;
    // The server's type identifier of a column (its catalog's pg_type).
    unsigned ColumnType(int column) const;
    bool IsNull(int row, int column) const;
    // A value's text as the server sent it, valid while the result lives.
    QByteArrayView Text(int row, int column) const;

    // Why the statement failed: the server's SQLSTATE and message, and the
    // statement; a connection that broke meanwhile is a lost connection,
    // whatever the answer said.
    host::DbFailure Failure(pg_conn *connection, const QString &statement) const;

private:
    pg_result *m_result = nullptr;
};

// The system's code for a server's SQLSTATE.
host::DbCode CodeOf(QByteArrayView sqlState);
// The failure of the latest call on a connection that gave no result.
host::DbFailure ConnectionFailure(pg_conn *connection, const QString &statement);
// The error raised for a failure of the server or the connection.
host::DatabaseError ErrorOf(host::DbFailure failure);

} // namespace postgres
