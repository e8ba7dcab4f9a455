#include "export/WriteTransaction.h"

namespace exportengine {

WriteTransaction::WriteTransaction(exchangedb::ExchangeConnection &connection) : m_connection(connection)
{
    Begin();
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

void WriteTransaction::Begin()
{
    m_connection.BeginTransaction();
    m_open = true;
    m_records = 0;
    m_age.start();
}

void WriteTransaction::RecordWritten()
{
    if (++m_records < ChunkRecords && !m_age.hasExpired(ChunkMilliseconds))
        return;
    Commit();
    Begin();
}

void WriteTransaction::Commit()
{
    if (!m_open)
        return;
    // Whatever the outcome, the transaction has ended: a failed commit rolls
    // its chunk back, and nothing is committed twice.
    m_open = false;
    m_connection.Commit();
}

void WriteTransaction::CommitCompleted()
{
    if (!m_open)
        Begin();
    m_connection.MarkExportComplete();
    Commit();
}

} // namespace exportengine
