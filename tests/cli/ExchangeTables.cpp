#include "ExchangeTables.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QUuid>

#include <algorithm>

namespace clitest {

namespace {

// One read-only connection to a file for the length of a scope.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QString &file)
        : m_name(QUuid::createUuid().toString())
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open())
            qWarning("cannot open %s: %s", qPrintable(file), qPrintable(db.lastError().text()));
    }
    ~ReadOnlyFile()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }

    QSqlDatabase Database() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
};

Rows Read(const QSqlDatabase &db, const QString &sql)
{
    Rows rows;
    QSqlQuery query(db);
    if (!query.exec(sql)) {
        qWarning("query failed: %s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
        return {QStringList{QStringLiteral("query failed")}};
    }
    // typeof() is asked beside each value, so that 1 and '1' differ.
    const int columns = query.record().count() / 2;
    while (query.next()) {
        QStringList row;
        for (int c = 0; c < columns; ++c) {
            const QString type = query.value(2 * c).toString();
            row << (type == QLatin1String("null") ? type : type + QLatin1Char(':') + query.value(2 * c + 1).toString());
        }
        rows << row;
    }
    return rows;
}

// Each select item twice: its storage class, then its value.
QString TypedList(const QStringList &expressions)
{
    QStringList items;
    for (const QString &expression : expressions)
        items << QStringLiteral("typeof(%1), %1").arg(expression);
    return items.join(QStringLiteral(", "));
}

QString ItemKey(const QString &idColumn)
{
    return QStringLiteral("(SELECT i.FItemclassID || ':' || i.FNumber FROM t_pa_item i WHERE i.FItemID = x.%1)")
        .arg(idColumn);
}

QString ItemNumber(const QString &idColumn, int itemClass)
{
    return QStringLiteral("(SELECT i.FNumber FROM t_pa_item i WHERE i.FItemID = x.%1 AND i.FItemclassID = %2)")
        .arg(idColumn)
        .arg(itemClass);
}

QString NameOf(const QString &table, const QString &idColumn, const QString &nameColumn, const QString &reference)
{
    return QStringLiteral("(SELECT n.%3 FROM %1 n WHERE n.%2 = x.%4)").arg(table, idColumn, nameColumn, reference);
}

// Column -> what stands in its place; an empty text leaves the column out.
using Replacements = QHash<QString, QString>;

const QHash<QString, Replacements> &IdentifierReplacements()
{
    static const QHash<QString, Replacements> replacements = {
        {QStringLiteral("t_pa_item"),
         {{QStringLiteral("FItemID"), QString()},
          {QStringLiteral("FParentID"),
           QStringLiteral("(SELECT p.FNumber FROM t_pa_item p WHERE p.FItemID = x.FParentID "
                          "AND p.FItemclassID = x.FItemclassID)")}}},
        {QStringLiteral("t_pa_Department"), {{QStringLiteral("FItemID"), ItemKey(QStringLiteral("FItemID"))}}},
        {QStringLiteral("t_pa_BankName"), {{QStringLiteral("FItemID"), ItemKey(QStringLiteral("FItemID"))}}},
        {QStringLiteral("t_pa_Personal"),
         {{QStringLiteral("FItemID"), ItemKey(QStringLiteral("FItemID"))},
          {QStringLiteral("FItemDepID"), ItemNumber(QStringLiteral("FItemDepID"), 2)},
          {QStringLiteral("FBankID"), ItemNumber(QStringLiteral("FBankID"), 81)},
          {QStringLiteral("FEmpGroupID"),
           NameOf(QStringLiteral("t_Pa_ItemRef"), QStringLiteral("FItemRefID"), QStringLiteral("FNumber"),
                  QStringLiteral("FEmpGroupID"))}}},
        {QStringLiteral("t_paitem"), {{QStringLiteral("FItemID"), QString()}}},
        {QStringLiteral("t_paFormula"), {{QStringLiteral("FForID"), QString()}}},
        {QStringLiteral("t_PAZeroset"),
         {{QStringLiteral("FZeroItemID"),
           NameOf(QStringLiteral("t_paitem"), QStringLiteral("FItemID"), QStringLiteral("FItemName"),
                  QStringLiteral("FZeroItemID"))},
          {QStringLiteral("FLastItemID"),
           NameOf(QStringLiteral("t_paitem"), QStringLiteral("FItemID"), QStringLiteral("FItemName"),
                  QStringLiteral("FLastItemID"))}}},
        {QStringLiteral("t_pa_Taxinit"),
         {{QStringLiteral("FTaxInID"), QString()},
          {QStringLiteral("FTaxID"),
           NameOf(QStringLiteral("t_pa_TaxPama"), QStringLiteral("FTaxID"), QStringLiteral("FName"),
                  QStringLiteral("FTaxID"))},
          {QStringLiteral("FIncomItemID"),
           NameOf(QStringLiteral("t_pa_TaxPaItem"), QStringLiteral("FID"), QStringLiteral("FName"),
                  QStringLiteral("FIncomItemID"))},
          {QStringLiteral("FItemID"),
           NameOf(QStringLiteral("t_pa_TaxPaItem"), QStringLiteral("FID"), QStringLiteral("FName"),
                  QStringLiteral("FItemID"))}}},
        {QStringLiteral("t_pa_TaxPama"), {{QStringLiteral("FTaxID"), QString()}}},
        {QStringLiteral("t_pa_TaxPamaRef"),
         {{QStringLiteral("FTaxID"),
           NameOf(QStringLiteral("t_pa_TaxPama"), QStringLiteral("FTaxID"), QStringLiteral("FName"),
                  QStringLiteral("FTaxID"))}}},
        {QStringLiteral("t_pa_TaxPaItem"), {{QStringLiteral("FID"), QString()}}},
        {QStringLiteral("t_Pa_TaxPaItemRef"),
         {{QStringLiteral("FID"),
           NameOf(QStringLiteral("t_pa_TaxPaItem"), QStringLiteral("FID"), QStringLiteral("FName"),
                  QStringLiteral("FID"))},
          {QStringLiteral("FItemID"),
           NameOf(QStringLiteral("t_paitem"), QStringLiteral("FItemID"), QStringLiteral("FItemName"),
                  QStringLiteral("FItemID"))}}},
        {QStringLiteral("t_Pa_ItemRef"),
         {{QStringLiteral("FItemRefID"), QString()},
          {QStringLiteral("FType"),
           NameOf(QStringLiteral("t_Pa_ItemRefType"), QStringLiteral("FTypeID"), QStringLiteral("FName"),
                  QStringLiteral("FType"))}}},
        {QStringLiteral("t_Pa_ItemRefType"), {{QStringLiteral("FTypeID"), QString()}}},
    };
    return replacements;
}

} // namespace

QStringList TableNames(const QString &file)
{
    const ReadOnlyFile db(file);
    QStringList names;
    QSqlQuery query(db.Database());
    query.exec(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name"));
    while (query.next())
        names << query.value(0).toString();
    return names;
}

QStringList ColumnNames(const QString &file, const QString &table)
{
    const ReadOnlyFile db(file);
    QStringList names;
    QSqlQuery query(db.Database());
    query.exec(QStringLiteral("SELECT name FROM pragma_table_info('%1') ORDER BY cid").arg(table));
    while (query.next())
        names << query.value(0).toString();
    return names;
}

Rows QueryRows(const QString &file, const QString &sql)
{
    const ReadOnlyFile db(file);
    return Read(db.Database(), sql);
}

Rows TableRows(const QString &file, const QString &table)
{
    QStringList columns;
    for (const QString &column : ColumnNames(file, table))
        columns << QStringLiteral("\"%1\"").arg(column);
    return QueryRows(file, QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY rowid").arg(TypedList(columns), table));
}

Rows CanonicalRows(const QString &file, const QString &table)
{
    const Replacements replacements = IdentifierReplacements().value(table);
    QStringList expressions;
    for (const QString &column : ColumnNames(file, table)) {
        const auto replaced = replacements.constFind(column);
        if (replaced == replacements.constEnd())
            expressions << QStringLiteral("x.\"%1\"").arg(column);
        else if (!replaced->isEmpty())
            expressions << *replaced;
    }
    Rows rows = QueryRows(file, QStringLiteral("SELECT %1 FROM \"%2\" x").arg(TypedList(expressions), table));
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace clitest
