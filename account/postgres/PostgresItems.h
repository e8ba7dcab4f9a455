#pragma once
#include "account/AccountBackend.h"
#include "postgres/Statement.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace account {

// Items of one shape stored many at a time on a server, by one prepared
// statement: each item unless its key (class and number) exists, in the
// order given, then the detail row of each item it stored, with the
// identifier the item got. It returns one row per stored item: the item's
// place among those given (1 for the first) and its new identifier.
//
// Its parameters $1, $2, ... are the texts of one array per column
// (ItemArray): the item's columns in the order of the shape, then the detail
// row's without the one at itemIdAt (the identifier, which the statement
// fills in). Its text does not depend on how many items go at once.
class PostgresItems final : public ItemBatches {
public:
    PostgresItems(postgres::Connection &connection, const ItemBatchShape &shape);

    std::unique_ptr<SentItems> Send(std::span<const BatchItem> items) override;

    // The statement's text for a shape.
    static QString StatementOf(const ItemBatchShape &shape);

private:
    postgres::Connection &m_connection;
    ItemBatchShape m_shape;
    postgres::Statement m_statement;
};

// The server's text of an array of values (`{"1","a b",NULL}`), as the
// statement binds one column of its items.
QByteArray ItemArray(std::span<const host::Value *const> values);

} // namespace account
