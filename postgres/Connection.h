#pragma once
#include "postgres/Parameters.h"
#include "postgres/Pipeline.h"
#include "postgres/Result.h"

#include <QString>
#include <deque>
#include <functional>
#include <optional>

namespace postgres {

// Where a connection goes, and as whom.
struct Endpoint {
    QString host;
    int port = 5432;
    QString user;
    QString password; // empty: libpq looks for it (~/.pgpass, PGPASSWORD)
    QString database;
};

// One connection to a PostgreSQL server, closed with the object. It runs in
// pipeline mode: Run sends a statement and waits for its answer; Send sends
// one without waiting, and Take waits for its answer later, while other
// statements may go meanwhile. Texts travel as UTF-8, dates in ISO form.
// Every failure raises host::DatabaseError with the server's SQLSTATE.
class Connection {
public:
    // Connects; raises host::DatabaseError (a lost connection, for a server
    // that cannot be reached or refuses the login).
    explicit Connection(const Endpoint &endpoint);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    pg_conn *handle() const { return m_connection; }
    // True once the connection has broken.
    bool Broken() const;

    // Runs one statement with its parameters ($1, $2, ...) and returns its answer.
    Result Run(const QString &sql, const Parameters &parameters = {}, const std::function<void()> &pump = {});
    // Sends one statement without waiting for its answer.
    Ticket Send(const QString &sql, const Parameters &parameters = {});
    // Sends a statement whose answer nobody waits for (a savepoint, the
    // start of a transaction): its failure is raised by the first Take that
    // reads past its answer, so that it costs no wait for the server.
    void SendUnanswered(const QString &sql);
    // Waits for the answer of a statement sent, turning pump every 20 ms
    // while the server works; raises when the server refused the statement.
    Result Take(const Ticket &ticket, const std::function<void()> &pump = {});

    Pipeline &pipeline() { return *m_pipeline; }

private:
    // Raises the failure of the oldest statement sent unanswered whose
    // answer has been read, and forgets those that succeeded.
    void RaiseUnansweredFailure();

    pg_conn *m_connection = nullptr;
    std::optional<Pipeline> m_pipeline;
    std::deque<Ticket> m_unanswered;
};

} // namespace postgres
