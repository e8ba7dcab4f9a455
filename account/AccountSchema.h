#pragma once
#include "account/AccountDialect.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace account {

// The version of the account schema this program writes. An account of an
// older version is upgraded when it is opened; a newer one is refused.
inline constexpr int AccountSchemaVersion = 1;

// The application id ("PaAc") that marks an account file, so that an account
// and an exchange database, which share table names, are never taken for
// each other.
inline constexpr quint32 AccountApplicationId = 0x50614163;

struct ColumnDef {
    QString name;
    ColumnKind kind;
    int size = 0;          // greatest text length; 0 for unlimited or not a text
    bool required = false; // NOT NULL (numbers are always NOT NULL DEFAULT 0)
};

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
