#include "postgres/Statement.h"

#include <atomic>

namespace postgres {

namespace {
QByteArray NextName()
{
    static std::atomic<quint64> counter{0};
    return "paview_s" + QByteArray::number(++counter);
}
} // namespace

Statement::Statement(Connection &connection, QString sql)
    : m_connection(connection)
    , m_sql(std::move(sql))
    , m_name(NextName())
{
    m_connection.Take(m_connection.pipeline().SendPrepare(m_name, m_sql.toUtf8(), m_sql));
}

Statement::~Statement()
{
    if (m_connection.Broken())
        return;
    try {
        // Its answer is read, and dropped, with whatever comes after it.
        m_connection.Send(QStringLiteral("DEALLOCATE ") + QString::fromLatin1(m_name));
    } catch (const host::Error &) {
        // A connection that cannot take it has lost the statement anyway.
    }
}

Result Statement::Run(const Parameters &parameters, const std::function<void()> &pump)
{
    return m_connection.Take(Send(parameters), pump);
}

Ticket Statement::Send(const Parameters &parameters)
{
    return m_connection.pipeline().SendPrepared(m_name, parameters, m_sql);
}

} // namespace postgres
