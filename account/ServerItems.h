#pragma once
#include "account/AccountSchema.h"
#include "host/Value.h"

#include <QByteArray>
#include <QString>
#include <span>

namespace account {

// The statement that stores several items of one class and their detail rows
// on a server at once: each item unless its key (class and number) exists,
// in the order given, then the detail row of each item it stored, with the
// identifier the item got. It returns one row per stored item: the item's
// place among those given (1 for the first) and its new identifier.
//
// Its parameters $1, $2, ... are the texts of one array per column
// (ServerArray): the item's columns in the order of itemColumns, then the
// detail row's in the order of detailColumns without the one at itemIdAt
// (the identifier, which the statement fills in). Its text does not depend
// on how many items go at once. The items of
// one statement must have distinct numbers. One statement is atomic:
// refused, it stores nothing.
QString ServerItemsStatement(const QList<ColumnDef> &itemColumns, const QString &detailTable,
                             const QList<ColumnDef> &detailColumns, qsizetype itemIdAt);

// The server's text of an array of values (`{"1","a b",NULL}`), as the
// statement binds one column of its items.
QByteArray ServerArray(std::span<const host::Value *const> values);

} // namespace account
