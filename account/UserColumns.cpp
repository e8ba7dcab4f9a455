/*
 * Turns user-defined column descriptors into column definitions and into the DDL text that
 * declares them. UserColumnsOfClass reads a class's descriptors in property order, keeps the names
 * that begin with F_, checks each name and skips repeats. It types each column through
 * UserColumnDef and, once the query is finished, checks which columns the detail table actually
 * has. ColumnClause and AddColumnStatement render a definition with the account's own type names.
 */
#include "account/UserColumns.h"
#include "host/ExchangeFormat.h"
#include "account/AccountIdentifiers.h"

namespace account {

ColumnDef UserColumnDef(const QString &name, int dataType, int precision)
{
    switch (dataType) {
    case host::adDate:
    case host::adDBTimeStamp: return {name, ColumnKind::Date};
    case host::adInteger:
    case host::adBoolean: return {name, ColumnKind::Integer};
    case host::adDouble: return {name, ColumnKind::Real};
    case host::adCurrency: return {name, ColumnKind::Currency};
    // A negative precision is clamped to 0, which means a text of no fixed length.
    default: return {name, ColumnKind::Text, qMax(0, precision)};
    }
}

QString ColumnClause(const ColumnDef &column, const AccountDatabase &account)
{
    QString clause = host::QuoteIdentifier(column.name) + u' ' + account.ColumnType(column.kind, column.size);
    // Numeric columns are always NOT NULL with a default of 0; a date or text column is NOT NULL
    // only when `required` is set.
    if (column.kind == ColumnKind::Integer || column.kind == ColumnKind::Real || column.kind == ColumnKind::Currency)
        clause += QStringLiteral(" NOT NULL DEFAULT 0");
    else if (column.required)
        clause += QStringLiteral(" NOT NULL");
    return clause;
}

QString AddColumnStatement(const QString &table, const ColumnDef &column, const AccountDatabase &account)
{
    // The table name is inserted as given, unquoted, so the caller passes a ready identifier.
    return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table, ColumnClause(column, account));
}

QList<UserColumn> UserColumnsOfClass(AccountDatabase &account, int itemClass)
{
    const QString table = DetailTableOfClass(itemClass);
    QList<UserColumn> columns;
    // A class without a detail table has no user-defined columns.
    if (table.isEmpty())
        return columns;
    AccountStatement &query =
        account.Run(QStringLiteral("SELECT FSQLColumnName, FDataType, FPrecision FROM t_pa_itemPropDesc "
                                   "WHERE FItemClassID = ? ORDER BY FPropID"),
                    {itemClass});
    while (query.Next()) {
        const QString name = query.Value(0).toString().trimmed();
        // Descriptors whose trimmed name lacks the F_ prefix are skipped silently, before the name
        // check, so they never raise.
        if (!name.startsWith(QLatin1String("F_"), Qt::CaseInsensitive))
            continue;
        RequireUserColumnName(name);
        // Repeats are matched without regard to case, and the first one keeps its type: F_Note
        // then f_note gives one column.
        const bool seen = std::any_of(columns.cbegin(), columns.cend(), [&](const UserColumn &c) {
            return c.def.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (!seen)
            columns.append({UserColumnDef(name, query.Value(1).toInt(), query.Value(2).toInt())});
    }
    // The descriptor query is finished before HasColumn runs its own lookups on the same account.
    query.Finish();
    for (UserColumn &column : columns)
        column.present = account.HasColumn(table, column.def.name);
    return columns;
}

} // namespace account
