// Statements sent to a server without waiting for their answer: libpq's
// asynchronous calls on the connection that Qt's driver opened. One statement
// is on its way at most; every other use of the connection waits for its
// answer first, so that the server sees the statements in the order they
// were made.
#include "account/AccountDatabase.h"
#include "host/Error.h"

#include <QSqlDriver>
#include <QElapsedTimer>
#include <libpq-fe.h>
#include <poll.h>

namespace account {

namespace {

PGconn *ConnectionOf(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // Qt names the type by its typedef or by the struct behind it, as the compiler spells it.
    const char *type = handle.typeName();
    if (qstrcmp(type, "PGconn*") != 0 && qstrcmp(type, "pg_conn*") != 0)
        return nullptr;
    return *static_cast<PGconn *const *>(handle.constData());
}

// Waits until the answer has come whole, turning pump every 20 ms: a
// statement that sorts or counts many rows does not hold the user interface.
void WaitTurningPump(PGconn *connection, const std::function<void()> &pump)
{
    constexpr int IntervalMs = 20;
    QElapsedTimer sincePump;
    sincePump.start();
    while (PQconsumeInput(connection) && PQisBusy(connection)) {
        pollfd socket{PQsocket(connection), POLLIN, 0};
        poll(&socket, 1, IntervalMs);
        if (sincePump.elapsed() >= IntervalMs) {
            try {
                pump();
            } catch (...) {
                // The statement goes on; a stop is seen before the next record.
            }
            sincePump.restart();
        }
    }
    // A connection that broke leaves its error to the reading of the answer.
}

QSqlError ErrorOf(PGconn *connection, const PGresult *result)
{
    const char *message = result ? PQresultErrorMessage(result) : PQerrorMessage(connection);
    const char *state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    // A broken connection is told by AccountDatabase::Fail, as for the driver's errors.
    return QSqlError(QStringLiteral("Unable to execute statement"), QString::fromUtf8(message).trimmed(),
                     QSqlError::StatementError, state ? QString::fromLatin1(state) : QString());
}

} // namespace

void AccountDatabase::Send(const QString &sql, const QList<QByteArray> &parameters, SentDone done)
{
    AwaitSent();
    PGconn *connection = ConnectionOf(m_server);
    if (!connection)
        throw host::Error(host::ErrService, QStringLiteral("no server connection to send a statement on"),
                          QStringLiteral("account store"));
    // A statement of Qt's driver that streams its rows leaves the rest on
    // the connection when it is finished, and the driver reads them only
    // before its own next statement: the connection takes a new statement
    // once they are read.
    FinishStatements();
    while (PGresult *unread = PQgetResult(connection))
        PQclear(unread);
    std::vector<const char *> values;
    values.reserve(std::size_t(parameters.size()));
    for (const QByteArray &parameter : parameters)
        values.push_back(parameter.isNull() ? nullptr : parameter.constData());
    if (!PQsendQueryParams(connection, sql.toUtf8().constData(), int(values.size()), nullptr, values.data(), nullptr,
                           nullptr, 0))
        Fail(ErrorOf(connection, nullptr));
    m_sent = std::move(done);
}

void AccountDatabase::AwaitSent(const std::function<void()> &pump)
{
    if (!m_sent)
        return;
    const SentDone done = std::exchange(m_sent, {});
    PGconn *connection = ConnectionOf(m_server);
    if (pump)
        WaitTurningPump(connection, pump);
    SentAnswer answer;
    answer.ok = true;
    // Every result is read, so that the connection is free for the next statement.
    while (PGresult *result = PQgetResult(connection)) {
        const ExecStatusType status = PQresultStatus(result);
        if (status == PGRES_TUPLES_OK) {
            const int columns = PQnfields(result);
            if (answer.columnNames.isEmpty()) {
                for (int column = 0; column < columns; ++column) {
                    answer.columnNames.append(QByteArray(PQfname(result, column)));
                    answer.columnTypes.append(PQftype(result, column));
                }
            }
            answer.rows.reserve(answer.rows.size() + PQntuples(result));
            for (int row = 0; row < PQntuples(result); ++row) {
                QByteArrayList values;
                values.reserve(columns);
                for (int column = 0; column < columns; ++column) {
                    values.append(PQgetisnull(result, row, column)
                                      ? QByteArray()
                                      : QByteArray(PQgetvalue(result, row, column), PQgetlength(result, row, column)));
                }
                answer.rows.append(values);
            }
        } else if (status != PGRES_COMMAND_OK && answer.ok) {
            answer.ok = false;
            answer.error = ErrorOf(connection, result);
        }
        PQclear(result);
    }
    // An answer that came while the connection broke may lack its end.
    if (answer.ok && PQstatus(connection) == CONNECTION_BAD) {
        answer.ok = false;
        answer.error = ErrorOf(connection, nullptr);
    }
    done(answer);
}

AccountDatabase::SentAnswer AccountDatabase::Exchange(const QString &sql, const QList<QByteArray> &parameters,
                                                      const std::function<void()> &pump)
{
    SentAnswer taken;
    Send(sql, parameters, [&taken](const SentAnswer &answer) { taken = answer; });
    AwaitSent(pump);
    if (!taken.ok)
        Fail(taken.error);
    return taken;
}

void AccountDatabase::DropSent() noexcept
{
    if (!m_sent)
        return;
    // The answer is read before its taker goes: what the taker holds may
    // still use the connection as it is released.
    const SentDone dropped = std::exchange(m_sent, {});
    if (PGconn *connection = ConnectionOf(m_server)) {
        while (PGresult *result = PQgetResult(connection))
            PQclear(result);
    }
}

QSqlError AccountDatabase::WithBrokenConnection(const QSqlError &error) const
{
    if (m_file || error.type() == QSqlError::ConnectionError)
        return error;
    PGconn *connection = ConnectionOf(m_server);
    if (!connection || PQstatus(connection) != CONNECTION_BAD)
        return error;
    return QSqlError(error.driverText(), error.databaseText(), QSqlError::ConnectionError, error.nativeErrorCode());
}

} // namespace account
