#pragma once
#include "account/AccountDatabase.h"
#include "host/ForwardRecordSet.h"

#include <QByteArrayList>
#include <memory>

namespace account {

// A record set over one query of an account on a server. The query runs
// under a cursor of its own that the set reads a block of rows at a time:
// the client holds one block however long the list is, and the sets of one
// list read their cursors in turns on the one connection. It counts its rows
// with a count of the query without its order, and moves as
// host::ForwardRecordSet does, as a set of a file does.
class ServerRecordSet : public host::ForwardRecordSet {
public:
    // Runs the query; raises host::Error with the server's text when it fails.
    ServerRecordSet(AccountDatabase &account, QString select, QString order, QList<host::Value> bindings);
    ~ServerRecordSet() override;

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
    // A block asked for before it is read; the answer's taker may outlive the set.
    struct Ahead {
        int rows = 0;
        AccountDatabase::SentAnswer answer;
    };

    // Reads the next block of rows; false when the cursor has none left.
    bool FetchBlock();
    QString FetchStatement(int rows) const;
    void CloseCursor() noexcept;

    AccountDatabase &m_account;
    QString m_select;
    QString m_order;
    QList<QByteArray> m_parameters;
    QString m_cursor;
    bool m_cursorOpen = false;
    QStringList m_names;
    QList<unsigned> m_types;
    QList<QByteArrayList> m_block;
    qsizetype m_row = -1; // in m_block
    bool m_lastBlock = false;
    int m_blocksRead = 0; // since the cursor was declared
    std::shared_ptr<Ahead> m_ahead;
    int m_count = -1;
    std::function<void()> m_busyPump;
};

} // namespace account
