/*
 * Wraps one libpq connection whose statements all go through a pipeline object. Send queues a
 * statement and returns its ticket, Take waits for that ticket and raises its failure, and Run
 * does both. SendUnanswered keeps its tickets in sending order, and their failures are raised by a
 * later Take once answered. The pipeline is made only after the connection is up and is destroyed
 * before PQfinish.
 */
#include "postgres/Connection.h"

#include <libpq-fe.h>

namespace postgres {

Connection::Connection(const Endpoint &endpoint)
{
    const QByteArray host = endpoint.host.toUtf8();
    const QByteArray port = QByteArray::number(endpoint.port);
    const QByteArray user = endpoint.user.toUtf8();
    const QByteArray password = endpoint.password.toUtf8();
    const QByteArray database = endpoint.database.toUtf8();
    // Dates are read in ISO form; notices of the server stay on the server.
    const char *const keywords[] = {
        "host",    "port", "user", "password", "dbname", "connect_timeout", "application_name", "client_encoding",
        "options", nullptr};
    // A null password leaves that keyword unset for libpq.
    const char *const values[] = {host.constData(),
                                  port.constData(),
                                  user.constData(),
                                  password.isEmpty() ? nullptr : password.constData(),
                                  database.constData(),
                                  "10",
                                  "paview",
                                  "UTF8",
                                  "-c datestyle=ISO -c client_min_messages=warning",
                                  nullptr};
    // With expand_dbname 0, dbname is taken as a name and never parsed as a connection string.
    m_connection = PQconnectdbParams(keywords, values, 0);
    // Every failure to connect is coded ConnectionLost, and the connection object is freed here
    // before the throw, since no destructor runs for a constructor that throws.
    if (PQstatus(m_connection) != CONNECTION_OK) {
        host::DbFailure failure = ConnectionFailure(m_connection, QString());
        failure.code = host::DbCode::ConnectionLost;
        PQfinish(m_connection);
        throw ErrorOf(std::move(failure));
    }
    m_pipeline.emplace(m_connection);
}

Connection::~Connection()
{
    // The pipeline goes first because it uses the connection.
    m_pipeline.reset();
    PQfinish(m_connection);
}

bool Connection::Broken() const
{
    return PQstatus(m_connection) == CONNECTION_BAD;
}

Result Connection::Run(const QString &sql, const Parameters &parameters, const std::function<void()> &pump)
{
    return Take(Send(sql, parameters), pump);
}

Ticket Connection::Send(const QString &sql, const Parameters &parameters)
{
    return m_pipeline->Send(sql.toUtf8(), parameters, sql);
}

void Connection::SendUnanswered(const QString &sql)
{
    m_unanswered.push_back(Send(sql));
}

void Connection::RaiseUnansweredFailure()
{
    // Only the answered tickets at the front are checked, so failures are raised in sending order;
    // each ticket is popped before its throw, so its failure is raised once only.
    while (!m_unanswered.empty() && m_unanswered.front()->ready) {
        const Ticket answered = std::move(m_unanswered.front());
        m_unanswered.pop_front();
        if (answered->failure)
            throw ErrorOf(*answered->failure);
    }
}

Result Connection::Take(const Ticket &ticket, const std::function<void()> &pump)
{
    m_pipeline->Await(ticket, pump);
    // A statement sent before this one failed first.
    RaiseUnansweredFailure();
    if (ticket->failure)
        throw ErrorOf(*ticket->failure);
    return std::move(ticket->result);
}

} // namespace postgres
