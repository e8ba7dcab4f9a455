#pragma once
#include "account/AccountBackend.h"
#include "postgres/Statement.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace account {

// Items of one shape stored many at a time on a server. The items of a batch
// go by COPY into a temporary table of the connection (one row per item: its
// place in the batch, then the item's columns, then the detail row's but
// the identifier), and one prepared statement stores them from there: each
// item unless its key (class and number) exists, in the order given, then
// the detail row of each item it stored, with the identifier the item got.
// It answers one row per stored item: the item's place (1 for the first)
// and its new identifier. A batch is atomic: refused, it stores nothing.
class PostgresItems final : public ItemBatches {
public:
    PostgresItems(postgres::Connection &connection, const ItemBatchShape &shape);

    std::unique_ptr<SentItems> Send(std::span<const BatchItem> items) override;

private:
    // The temporary table's columns: the place r, then i0, i1, ... and d0, d1, ...
    QString TableColumns() const;
    // The statement that stores the table's items.
    QString StoreStatement() const;

    postgres::Connection &m_connection;
    ItemBatchShape m_shape;
    QString m_table;
    std::unique_ptr<postgres::Statement> m_store; // prepared once the table exists
};

} // namespace account
