#pragma once
#include "host/Dictionary.h"
#include "account/AccountDatabase.h"
#include "account/AccountSchema.h"

#include <QStringList>

namespace account {

// The value of a column in an imported record, converted for storing
// (ToStored); the name is looked up regardless of letter case.
host::Value StoredValue(const host::Dictionary &record, const ColumnDef &column);
// The same, trying the key at position first (Dictionary::Find).
host::Value StoredValue(const host::Dictionary &record, const ColumnDef &column, int &position);

// Reads the columns of one account table from an imported record, each
// converted for storing (ToStored); a value that cannot be stored refuses the
// record. Names are looked up regardless of letter case; an absent column reads as Null.
class RecordReader {
public:
    RecordReader(const host::Dictionary &record, const QString &table);

    host::Value operator()(const QString &column) const;
    host::Value operator()(const ColumnDef &column) const { return StoredValue(m_record, column); }
    QList<host::Value> Values(const QStringList &columns) const;
    const TableDef &table() const { return m_table; }

private:
    const host::Dictionary &m_record;
    const TableDef &m_table;
};

// Every column name of a table except those listed.
QStringList ColumnsOf(const QString &table, const QStringList &except = {});

// The INSERT statement of the named columns, with a placeholder for each value.
QString InsertStatement(const QString &table, const QStringList &columns);

// INSERT of the named columns with values in the same order.
void InsertRow(AccountDatabase &account, const QString &table, const QStringList &columns,
               const QList<host::Value> &values);
// The same for a table with a generated identifier; returns the new identifier.
qint64 InsertRowReturningId(AccountDatabase &account, const QString &table, const QString &idColumn,
                            const QStringList &columns, const QList<host::Value> &values);

// The whole number in the first column of the first row of a query, 0 when it returns no row.
qint64 IdOrZero(AccountDatabase &account, const QString &sql, const QList<host::Value> &values);

// The identifier of the item of a class with this number, 0 when there is none.
qint64 ItemIdByNumber(AccountDatabase &account, int itemClass, const host::Value &number);

} // namespace account
