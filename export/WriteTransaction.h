#pragma once
#include "exchangedb/ExchangeDb.h"

namespace exportengine {

// Holds the writing part of an export run in one transaction, so that the
// exchange file is not flushed to disk once per row. Every end of a run
// commits: rows written before a stop or an error stay in the file.
class WriteTransaction {
public:
    // Begins the transaction; raises host::Error when the database refuses.
    explicit WriteTransaction(exchangedb::ExchangeConnection &connection);
    // Commits what is still open; a failure here can no longer be reported.
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction &) = delete;
    WriteTransaction &operator=(const WriteTransaction &) = delete;

    // Commits; raises host::Error with the database's text when it fails.
    void Commit();

private:
    exchangedb::ExchangeConnection &m_connection;
    bool m_open = false;
};

} // namespace exportengine
