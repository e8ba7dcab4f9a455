#pragma once
#include "exchangedb/ExchangeDb.h"

#include <QElapsedTimer>

namespace exportengine {

// Holds the writing part of an export run in transactions of many rows each,
// so that the exchange file is not flushed to disk once per row, and so that
// a failure (a full disk, an I/O error) loses at most the rows of the chunk
// in progress: the rows of every earlier chunk are committed. The file stays
// marked as incomplete (exchangedb/ExchangeDraft.h) until CommitCompleted.
class WriteTransaction {
public:
    static constexpr int ChunkRecords = 10000;
    static constexpr qint64 ChunkMilliseconds = 1000;

    // Begins the first chunk; raises host::Error when the database refuses.
    explicit WriteTransaction(exchangedb::ExchangeConnection &connection);
    // Commits what is still open; a failure here can no longer be reported.
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction &) = delete;
    WriteTransaction &operator=(const WriteTransaction &) = delete;

    // Counts a record written; commits the chunk and begins the next when it
    // is full or old enough. Raises host::Error when the commit fails.
    void RecordWritten();
    // Commits the rows written so far; the file stays marked incomplete (a
    // stop, an error). Raises host::Error with the database's text.
    void Commit();
    // Clears the mark and commits, in one transaction: the run completed.
    void CommitCompleted();

private:
    void Begin();

    exchangedb::ExchangeConnection &m_connection;
    bool m_open = false;
    int m_records = 0;
    QElapsedTimer m_age;
};

} // namespace exportengine
