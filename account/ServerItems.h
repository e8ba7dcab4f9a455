#pragma once
#include "account/AccountSchema.h"

#include <QString>

namespace account {

// The statement that stores several items of one class and their detail rows
// on a server at once: each item unless its key (class and number) exists,
// in the order given, then the detail row of each item it stored, with the
// identifier the item got. It returns one row per stored item: the item's
// place among those given (0 for the first) and its new identifier.
//
// Its placeholders, row after row: the item's values in the order of
// itemColumns, then the detail row's values in the order of detailColumns
// without the one at itemIdAt (the identifier, which the statement fills in).
// The rows of one statement must have distinct numbers. One statement is
// atomic: refused, it stores nothing.
QString ServerItemsStatement(const QList<ColumnDef> &itemColumns, const QString &detailTable,
                             const QList<ColumnDef> &detailColumns, qsizetype itemIdAt, qsizetype rows);

} // namespace account
