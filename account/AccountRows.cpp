#include "account/AccountRows.h"
#include "host/Error.h"
#include "host/Identifiers.h"
#include "account/AccountErrors.h"
#include "account/AccountValues.h"

namespace account {

host::Value StoredValue(const host::Dictionary &record, const ColumnDef &column)
{
    const host::Value *value = record.Find(column.name);
    return ToStored(column, value ? *value : host::Value());
}

host::Value StoredValue(const host::Dictionary &record, const ColumnDef &column, int &position)
{
    const host::Value *value = record.Find(column.name, position);
    return ToStored(column, value ? *value : host::Value());
}

RecordReader::RecordReader(const host::Dictionary &record, const QString &table)
    : m_record(record)
    , m_table(AccountTable(table))
{
}

host::Value RecordReader::operator()(const QString &column) const
{
    const ColumnDef *def = m_table.Column(column);
    if (!def)
        throw RecordRefusal{QStringLiteral("%1 is no column of %2").arg(column, m_table.name), {}};
    return StoredValue(m_record, *def);
}

QList<host::Value> RecordReader::Values(const QStringList &columns) const
{
    QList<host::Value> values;
    values.reserve(columns.size());
    for (const QString &column : columns)
        values.append((*this)(column));
    return values;
}

QStringList ColumnsOf(const QString &table, const QStringList &except)
{
    QStringList names;
    for (const ColumnDef &c : AccountTable(table).columns) {
        if (!except.contains(c.name, Qt::CaseInsensitive))
            names.append(c.name);
    }
    return names;
}

QString InsertStatement(const QString &table, const QStringList &columns)
{
    QStringList names;
    for (const QString &column : columns)
        names.append(host::QuoteIdentifier(column));
    QStringList marks;
    marks.fill(QStringLiteral("?"), columns.size());
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

void InsertRow(AccountDatabase &account, const QString &table, const QStringList &columns,
               const QList<host::Value> &values)
{
    account.Run(InsertStatement(table, columns), values).Finish();
}

qint64 InsertRowReturningId(AccountDatabase &account, const QString &table, const QString &idColumn,
                            const QStringList &columns, const QList<host::Value> &values)
{
    const host::Value id =
        account.Scalar(InsertStatement(table, columns) + QStringLiteral(" RETURNING ") + idColumn, values);
    if (host::IsNull(id))
        throw NoGeneratedIdError(table);
    return id.toLongLong();
}

qint64 IdOrZero(AccountDatabase &account, const QString &sql, const QList<host::Value> &values)
{
    const host::Value id = account.Scalar(sql, values);
    return host::IsNull(id) ? 0 : id.toLongLong();
}

qint64 ItemIdByNumber(AccountDatabase &account, int itemClass, const host::Value &number)
{
    if (host::IsNull(number) || number.toString().isEmpty())
        return 0;
    return IdOrZero(account, QStringLiteral("SELECT FItemID FROM t_pa_item WHERE FItemClassID = ? AND FNumber = ?"),
                    {itemClass, number.toString()});
}

} // namespace account
