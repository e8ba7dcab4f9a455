#pragma once
#include "account/AccountDatabase.h"
#include "account/AccountSchema.h"

#include <QList>

namespace account {

// The column definition of a user-defined column from its descriptor's type
// code, as the exchange file types it: 7 and 135 dates; 3 and 11 whole
// numbers; 5 reals; 6 currency; 200, 2 and every other code texts of
// `precision` characters (0: no limit).
ColumnDef UserColumnDef(const QString &name, int dataType, int precision);

// The clause that declares a column in CREATE or ALTER TABLE statements.
QString ColumnClause(const ColumnDef &column, const AccountDatabase &account);
// The statement that adds a column to a table.
QString AddColumnStatement(const QString &table, const ColumnDef &column, const AccountDatabase &account);

struct UserColumn {
    ColumnDef def;
    bool present = false; // the detail table has the column
};

// The user-defined columns of an item class (2, 3 or 81) as the account's
// descriptors name them (name trimmed, beginning F_ in any case), in
// descriptor order, each once. Raises host::Error when a descriptor's name is
// not a plain identifier.
QList<UserColumn> UserColumnsOfClass(AccountDatabase &account, int itemClass);

} // namespace account
