#include "export/WriteTransaction.h"

namespace exportengine {

WriteTransaction::WriteTransaction(exchangedb::ExchangeConnection &connection) : m_connection(connection)
{
    m_connection.BeginTransaction();
    m_open = true;
}

WriteTransaction::~WriteTransaction()
{
    if (!m_open)
        return;
    try {
        m_connection.Commit();
    } catch (...) {
        // Reached only on a path that already reports an error of its own.
    }
}

void WriteTransaction::Commit()
{
    if (!m_open)
        return;
    m_connection.Commit();
    m_open = false;
}

} // namespace exportengine
