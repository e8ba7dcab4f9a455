#pragma once
#include "account/ColumnDefs.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace account {

class AccountDatabase;

// The version of the account schema this program writes. An account of an
// older version is upgraded when it is opened; a newer one is refused.
inline constexpr int AccountSchemaVersion = 2;
// The oldest version whose payroll data this program reads as it is: an
// account opened read-only from it on is read without being upgraded (it
// then lacks what later versions added: version 2, the transfer history).
inline constexpr int OldestReadableSchemaVersion = 1;

// The application id ("PaAc") that marks an account file, so that an account
// and an exchange database, which share table names, are never taken for
// each other.
inline constexpr quint32 AccountApplicationId = 0x50614163;

struct TableDef {
    QString name;
    QList<ColumnDef> columns;
    QStringList primaryKey;          // when the table has no Id column
    QList<QStringList> uniqueKeys{}; // business keys
    QList<QStringList> indexes{};

    // The named column regardless of letter case, or nullptr.
    const ColumnDef *Column(const QString &columnName) const;
};

// The tables of one account, in creation order.
const QList<TableDef> &AccountTables();
// The transfer history (version 2), which AccountTables leaves out.
const TableDef &HistoryTable();
// The named table regardless of letter case; raises host::Error when there is none.
const TableDef &AccountTable(const QString &name);

// Detail table of an item class that carries user-defined columns (2, 3, 81),
// or the empty text for any other class.
QString DetailTableOfClass(int itemClass);

// Creates the schema in an empty database by running every upgrade step from
// version 0. Runs inside the caller's transaction.
void CreateAccountSchema(AccountDatabase &account);

// Checks that the account holds an account and brings an older schema up to date in one
// transaction; raises host::Error for a database that is not an account or
// that a newer program made, and for an older one that may not be written.
void UpgradeAccountSchema(AccountDatabase &account, bool mayWrite = true);

} // namespace account
