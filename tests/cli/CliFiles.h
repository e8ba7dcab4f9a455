#pragma once
#include "ExchangeTables.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The files of the command line's tests: read whole, changed with the sqlite3
// shell, and the exchange file's contents for comparing two files.
namespace clitest {

QByteArray ReadAll(const QString &path);
// Runs SQL on a file with the sqlite3 shell; false, with a warning, when it fails.
bool RunSql(const QString &file, const QString &sql);
// The items of a class (2 departments, 3 employees, 81 banks) in a file.
int ItemCount(const QString &file, int itemClass);
// What an exchange file holds, table by table.
QList<Rows> Contents(const QString &file);

} // namespace clitest
