#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// Reads the tables of an exchange database (an SQLite file) as text, to compare
// two files.
namespace clitest {

using Rows = QList<QStringList>;

// The file's tables, in name order.
QStringList TableNames(const QString &file);
QStringList ColumnNames(const QString &file, const QString &table);

// The rows of a query, each value as "null" or its storage class and text.
Rows QueryRows(const QString &file, const QString &sql);

// Every row of a table in storage order, every column.
Rows TableRows(const QString &file, const QString &table);

// The rows of a table with the account's identifiers left out or replaced by
// what they stand for (the code or name of the department, bank, wage item,
// tax table ... they point to), in sorted order: equal for two files that hold
// the same data under other identifiers.
Rows CanonicalRows(const QString &file, const QString &table);

} // namespace clitest
