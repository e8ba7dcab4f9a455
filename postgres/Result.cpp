/*
 * Wraps a libpq result with move-only ownership and reads its rows and columns, and turns failures
 * of a result or a connection into host::DbFailure values. Result::Failure and ConnectionFailure
 * both go through FailureOf, which maps the SQLSTATE to a host::DbCode by CodeOf unless the
 * connection is broken; ErrorOf wraps such a failure in the error callers throw.
 */
#include "postgres/Result.h"

#include <libpq-fe.h>
#include <utility>

namespace postgres {

Result::~Result()
{
    PQclear(m_result);
}

// The source is left null, so its own destructor has nothing to clear.
Result::Result(Result &&other) noexcept : m_result(std::exchange(other.m_result, nullptr)) {}

Result &Result::operator=(Result &&other) noexcept
{
    if (this != &other) {
        // The result held so far is freed before another is taken; the self-check keeps a
        // self-move from freeing the very result it would keep.
        PQclear(m_result);
        m_result = std::exchange(other.m_result, nullptr);
    }
    return *this;
}

bool Result::Succeeded() const
{
    const ExecStatusType status = PQresultStatus(m_result);
    return m_result && (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK);
}

QByteArray Result::CommandTag() const
{
    return QByteArray(PQcmdStatus(m_result));
}

int Result::Rows() const
{
    return PQntuples(m_result);
}

int Result::Columns() const
{
    return PQnfields(m_result);
}

QString Result::ColumnName(int column) const
{
    return QString::fromUtf8(PQfname(m_result, column));
}

unsigned Result::ColumnType(int column) const
{
    return PQftype(m_result, column);
}

bool Result::IsNull(int row, int column) const
{
    return PQgetisnull(m_result, row, column);
}

QByteArrayView Result::Text(int row, int column) const
{
    return QByteArrayView(PQgetvalue(m_result, row, column), PQgetlength(m_result, row, column));
}

host::DbCode CodeOf(QByteArrayView state)
{
    using host::DbCode;
    if (state.size() != 5)
        return DbCode::Other;
    const QByteArrayView category = state.first(2);
    // The exact code is tested before its class, so "23505" becomes DuplicateKey while "23503"
    // falls through to Constraint.
    if (state == "23505") // unique_violation
        return DbCode::DuplicateKey;
    if (category == "23") // integrity constraint violation
        return DbCode::Constraint;
    if (category == "22") // data exception
        return DbCode::ValueRefused;
    if (category == "42") // syntax error or access rule violation
        return DbCode::Statement;
    if (state == "53100") // disk_full
        return DbCode::DiskFull;
    // A state such as "57P01" counts as a lost connection; any text not exactly five characters
    // long was already Other.
    if (category == "08" || state.startsWith("57P0")) // connection exception; the server shut down
        return DbCode::ConnectionLost;
    return DbCode::Other;
}

namespace {

host::DbFailure FailureOf(pg_conn *connection, const char *state, const char *message, const QString &statement)
{
    host::DbFailure failure;
    failure.sqlState = QByteArray(state ? state : "");
    failure.message = QString::fromUtf8(message ? message : "").trimmed();
    failure.statement = statement;
    // A server that went away between two statements leaves an answer
    // without a state, whichever statement met it first.
    failure.code = PQstatus(connection) == CONNECTION_BAD ? host::DbCode::ConnectionLost : CodeOf(failure.sqlState);
    return failure;
}

} // namespace

host::DbFailure Result::Failure(pg_conn *connection, const QString &statement) const
{
    // No result means the call itself failed, so the connection's own error message is used
    // instead of a result's.
    if (!m_result)
        return ConnectionFailure(connection, statement);
    return FailureOf(connection, PQresultErrorField(m_result, PG_DIAG_SQLSTATE), PQresultErrorMessage(m_result),
                     statement);
}

host::DbFailure ConnectionFailure(pg_conn *connection, const QString &statement)
{
    return FailureOf(connection, nullptr, PQerrorMessage(connection), statement);
}

host::DatabaseError ErrorOf(host::DbFailure failure)
{
    return host::DatabaseError(std::move(failure), host::ErrService, QStringLiteral("PostgreSQL"));
}

} // namespace postgres
