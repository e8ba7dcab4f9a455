#pragma once
#include "postgres/Connection.h"

namespace postgres {

// A statement prepared once on a connection, under a name of its own, and
// run again and again with new parameters; deallocated with the object.
class Statement {
public:
    // Prepares sql ($1, $2, ... for its parameters); raises host::DatabaseError.
    Statement(Connection &connection, QString sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    const QString &sql() const { return m_sql; }

    Result Run(const Parameters &parameters, const std::function<void()> &pump = {});
    // Sends it without waiting; Connection::Take waits for the answer.
    Ticket Send(const Parameters &parameters);

private:
    Connection &m_connection;
    QString m_sql;
    QByteArray m_name;
};

} // namespace postgres
