#include "postgres/Pipeline.h"

#include <QElapsedTimer>
#include <libpq-fe.h>
#include <poll.h>

namespace postgres {

namespace {
constexpr int PumpIntervalMs = 20;
} // namespace

Pipeline::Pipeline(pg_conn *connection) : m_connection(connection)
{
    if (!PQenterPipelineMode(m_connection))
        throw ErrorOf(ConnectionFailure(m_connection, QString()));
}

Pipeline::~Pipeline()
{
    // What is on its way is read, so that the connection is idle again.
    AwaitAll();
    PQexitPipelineMode(m_connection);
}

Ticket Pipeline::Sent(bool sent, const QString &statement)
{
    if (!sent || !PQpipelineSync(m_connection))
        throw ErrorOf(ConnectionFailure(m_connection, statement));
    Ticket ticket = std::make_shared<Answer>();
    m_waiting.push_back({ticket, statement});
    return ticket;
}

Ticket Pipeline::Send(const QByteArray &sql, const Parameters &parameters, const QString &statement)
{
    return Sent(PQsendQueryParams(m_connection, sql.constData(), parameters.Count(), nullptr, parameters.Values(),
                                  parameters.Lengths(), parameters.Formats(), 0),
                statement);
}

Ticket Pipeline::SendPrepare(const QByteArray &name, const QByteArray &sql, const QString &statement)
{
    return Sent(PQsendPrepare(m_connection, name.constData(), sql.constData(), 0, nullptr), statement);
}

Ticket Pipeline::SendPrepared(const QByteArray &name, const Parameters &parameters, const QString &statement)
{
    return Sent(PQsendQueryPrepared(m_connection, name.constData(), parameters.Count(), parameters.Values(),
                                    parameters.Lengths(), parameters.Formats(), 0),
                statement);
}

void Pipeline::Await(const Ticket &ticket, const std::function<void()> &pump)
{
    while (!ticket->ready)
        ReadOldest(pump);
}

void Pipeline::AwaitAll()
{
    while (!m_waiting.empty())
        ReadOldest({});
}

void Pipeline::WaitForInput(const std::function<void()> &pump)
{
    QElapsedTimer sincePump;
    sincePump.start();
    while (PQconsumeInput(m_connection) && PQisBusy(m_connection)) {
        pollfd socket{PQsocket(m_connection), POLLIN, 0};
        poll(&socket, 1, PumpIntervalMs);
        if (pump && sincePump.elapsed() >= PumpIntervalMs) {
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

void Pipeline::ReadOldest(const std::function<void()> &pump)
{
    const Waiting waiting = m_waiting.front();
    m_waiting.pop_front();
    Answer &answer = *waiting.ticket;
    // The statement's results, then the end of them (no result), then its sync point.
    for (;;) {
        if (pump)
            WaitForInput(pump);
        PGresult *next = PQgetResult(m_connection);
        if (!next) {
            if (PQstatus(m_connection) == CONNECTION_BAD)
                break;
            continue;
        }
        Result result(next);
        const ExecStatusType status = PQresultStatus(next);
        if (status == PGRES_PIPELINE_SYNC)
            break;
        if (!answer.failure && !result.Succeeded())
            answer.failure = result.Failure(m_connection, waiting.statement);
        answer.result = std::move(result);
    }
    // An answer that came while the connection broke may lack its end.
    if (!answer.failure && PQstatus(m_connection) == CONNECTION_BAD)
        answer.failure = ConnectionFailure(m_connection, waiting.statement);
    answer.ready = true;
}

} // namespace postgres
