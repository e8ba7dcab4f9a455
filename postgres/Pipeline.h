#pragma once
#include "postgres/Parameters.h"
#include "postgres/Result.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace postgres {

// The answer to one statement sent through a pipeline: empty until the
// pipeline has read it, then the server's result, or why it failed.
struct Answer {
    bool ready = false;
    Result result;
    std::optional<host::DbFailure> failure;
};
using Ticket = std::shared_ptr<Answer>;

// A connection in libpq's pipeline mode for the object's lifetime. Statements
// go to the server one after another without waiting; each is closed by a
// sync point of its own, so that a statement the server refuses costs no
// later one its answer. The answers come back in the order the statements
// went; reading the answer of a later statement keeps the earlier ones in
// their tickets for whoever sent them. Left, the pipeline reads and drops
// what is still on its way.
class Pipeline {
public:
    // Enters pipeline mode on an idle connection; raises host::DatabaseError.
    explicit Pipeline(pg_conn *connection);
    ~Pipeline();
    Pipeline(const Pipeline &) = delete;
    Pipeline &operator=(const Pipeline &) = delete;

    // Sends a statement; statement names it in errors. Raises when the
    // connection cannot take it.
    Ticket Send(const QByteArray &sql, const Parameters &parameters, const QString &statement);
    // Prepares a statement under a name, and runs one prepared so.
    Ticket SendPrepare(const QByteArray &name, const QByteArray &sql, const QString &statement);
    Ticket SendPrepared(const QByteArray &name, const Parameters &parameters, const QString &statement);

    // Reads answers until the ticket's has come; while it waits for the
    // server it turns pump, when given, every 20 ms, so that a statement
    // that works for long does not hold the user interface.
    void Await(const Ticket &ticket, const std::function<void()> &pump = {});
    // Reads every answer still on its way into its ticket.
    void AwaitAll();
    // True when no answer is on its way.
    bool Idle() const { return m_waiting.empty(); }

private:
    Ticket Sent(bool sent, const QString &statement);
    // Reads the answer of the oldest statement on its way.
    void ReadOldest(const std::function<void()> &pump);
    // Waits until an answer can be read without blocking.
    void WaitForInput(const std::function<void()> &pump);

    pg_conn *m_connection;
    struct Waiting {
        Ticket ticket;
        QString statement;
    };
    std::deque<Waiting> m_waiting;
};

} // namespace postgres
