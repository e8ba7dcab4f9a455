#pragma once
#include "account/AccountBackend.h"
#include "postgres/Statement.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace account {

// Items of one shape stored many at a time on a server. The items of a batch
// go as one array per column (the item's columns, then the detail row's but
// the identifier) to one prepared statement, which reads them as rows
// (unnest, each with its place in the batch) and stores them: each item
// unless its key (class and number) exists, in the order given, then the
// detail row of each item it stored, with the identifier the item got. The
// statement is pipelined like any other: nothing waits for the server
// until its answer is taken.
// It answers one row per stored item: the item's place (1 for the first)
// and its new identifier. A batch is atomic: refused, it stores nothing.
class PostgresItems final : public ItemBatches {
public:
    PostgresItems(postgres::Connection &connection, const ItemBatchShape &shape);

    std::unique_ptr<SentItems> Send(std::span<const BatchItem> items) override;

private:
    // The statement that stores a batch's items.
    QString StoreStatement() const;

    postgres::Connection &m_connection;
    ItemBatchShape m_shape;
    std::unique_ptr<postgres::Statement> m_store; // prepared with the first batch
};

} // namespace account
