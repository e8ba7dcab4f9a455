#pragma once
#include "host/ForwardRecordSet.h"
#include "postgres/Connection.h"

#include <functional>

namespace account {

// A record set over one query of an account on a server. The query runs
// under a cursor of its own that the set reads a block of rows at a time:
// the client holds one block however long the list is, and the sets of one
// list read their cursors in turns on the one connection. It counts its rows
// with a count of the query without its order, and moves as
// host::ForwardRecordSet does, as a set of a file does.
class PostgresRecordSet : public host::ForwardRecordSet {
public:
    // Runs the query; raises host::DatabaseError with the server's text when it fails.
    PostgresRecordSet(postgres::Connection &connection, const QString &select, QString order,
                      const QList<host::Value> &bindings);
    ~PostgresRecordSet() override;

    int RecordCount() override;

    int FieldCount() const override { return int(m_names.size()); }
    QString FieldName(int index) const override { return m_names.at(index); }
    int FieldType(int index) const override;
    host::Value FieldValue(int index) override;
    host::FieldUtf8 FieldText(int index) override;

    void Close() override;
    void PumpWhileBusy(std::function<void()> pump) override { m_busyPump = std::move(pump); }

protected:
    bool Restart() override;
    bool StepNext() override;

private:
    // Reads the next block of rows; false when the cursor has none left.
    bool FetchBlock();
    QString FetchStatement(int rows) const;
    void CloseCursor() noexcept;

    postgres::Connection &m_connection;
    QString m_select;
    QString m_order;
    postgres::Parameters m_parameters;
    QString m_cursor;
    bool m_cursorOpen = false;
    QStringList m_names;
    QList<unsigned> m_types;
    postgres::Result m_block;
    int m_row = -1; // in m_block
    bool m_lastBlock = false;
    int m_blocksRead = 0;     // since the cursor was declared
    postgres::Ticket m_ahead; // the next block, asked for before it is read
    int m_aheadRows = 0;
    int m_count = -1;
    std::function<void()> m_busyPump;
};

} // namespace account
