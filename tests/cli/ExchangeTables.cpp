/*
 * Reads SQLite exchange files through Qt's SQL module so tests can compare them. Every query goes
 * through Read, which turns each row into a list of "type:value" texts from a select list that
 * TypedList doubles. CanonicalRows makes files comparable whatever identifiers they assigned: per
 * table, IdentifierReplacements drops pure id columns and swaps reference columns for the number
 * or name of what they point at, and the rows are sorted. Each public function opens its own
 * short-lived read-only connection, so the functions share no state.
 */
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

using namespace Qt::StringLiterals;

namespace {

// One read-only connection to a file for the length of a scope.
class ReadOnlyFile {
public:
    // A fresh UUID as connection name lets several of these live at once without replacing each
    // other's connection in Qt's registry.
    explicit ReadOnlyFile(const QString &file) : m_name(QUuid::createUuid().toString())
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_name);
        db.setDatabaseName(file);
        // Read-only, so a comparison cannot change the file under test.
        db.setConnectOptions(u"QSQLITE_OPEN_READONLY"_s);
        if (!db.open())
            qWarning("cannot open %s: %s", qPrintable(file), qPrintable(db.lastError().text()));
    }
    ~ReadOnlyFile()
    {
        // The temporary handle is destroyed before removeDatabase runs, so no copy of the
        // connection is still in use when it is removed.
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
        // A single marker row stands for the error, so a failed query never matches an empty
        // table's result.
        return {QStringList{u"query failed"_s}};
    }
    // typeof() is asked beside each value, so that 1 and '1' differ.
    const int columns = query.record().count() / 2;
    while (query.next()) {
        QStringList row;
        for (int c = 0; c < columns; ++c) {
            const QString type = query.value(2 * c).toString();
            // A cell becomes "integer:1" or "text:1"; NULL becomes just "null", which differs from
            // an empty text, "text:".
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
        items << u"typeof(%1), %1"_s.arg(expression);
    return items.join(u", "_s);
}

QString ItemKey(const QString &idColumn)
{
    // Correlated on the outer alias x: class 3 and number "007" give "3:007", the same in two
    // files however their ids were numbered.
    return u"(SELECT i.FItemclassID || ':' || i.FNumber FROM t_pa_item i WHERE i.FItemID = x.%1)"_s.arg(idColumn);
}

QString ItemNumber(const QString &idColumn, int itemClass)
{
    // An id that belongs to an item of another class gives NULL.
    return u"(SELECT i.FNumber FROM t_pa_item i WHERE i.FItemID = x.%1 AND i.FItemclassID = %2)"_s.arg(idColumn).arg(
        itemClass);
}

QString NameOf(const QString &table, const QString &idColumn, const QString &nameColumn, const QString &reference)
{
    // Arguments in order: the looked-up table, its id column, the column to show, and the
    // referring column of x.
    return u"(SELECT n.%3 FROM %1 n WHERE n.%2 = x.%4)"_s.arg(table, idColumn, nameColumn, reference);
}

// Column -> what stands in its place; an empty text leaves the column out.
using Replacements = QHash<QString, QString>;

const QHash<QString, Replacements> &IdentifierReplacements()
{
    // Only listed tables and columns change; everything else is compared as stored.
    static const QHash<QString, Replacements> replacements = {
        {u"t_pa_item"_s,
         {{u"FItemID"_s, QString()},
          {u"FParentID"_s, QStringLiteral("(SELECT p.FNumber FROM t_pa_item p WHERE p.FItemID = x.FParentID "
                                          "AND p.FItemclassID = x.FItemclassID)")}}},
        {u"t_pa_Department"_s, {{u"FItemID"_s, ItemKey(u"FItemID"_s)}}},
        {u"t_pa_BankName"_s, {{u"FItemID"_s, ItemKey(u"FItemID"_s)}}},
        {u"t_pa_Personal"_s,
         {{u"FItemID"_s, ItemKey(u"FItemID"_s)},
          {u"FItemDepID"_s, ItemNumber(u"FItemDepID"_s, 2)},
          {u"FBankID"_s, ItemNumber(u"FBankID"_s, 81)},
          {u"FEmpGroupID"_s, NameOf(u"t_Pa_ItemRef"_s, u"FItemRefID"_s, u"FNumber"_s, u"FEmpGroupID"_s)}}},
        {u"t_paitem"_s, {{u"FItemID"_s, QString()}}},
        {u"t_paFormula"_s, {{u"FForID"_s, QString()}}},
        {u"t_PAZeroset"_s,
         {{u"FZeroItemID"_s, NameOf(u"t_paitem"_s, u"FItemID"_s, u"FItemName"_s, u"FZeroItemID"_s)},
          {u"FLastItemID"_s, NameOf(u"t_paitem"_s, u"FItemID"_s, u"FItemName"_s, u"FLastItemID"_s)}}},
        {u"t_pa_Taxinit"_s,
         {{u"FTaxInID"_s, QString()},
          {u"FTaxID"_s, NameOf(u"t_pa_TaxPama"_s, u"FTaxID"_s, u"FName"_s, u"FTaxID"_s)},
          {u"FIncomItemID"_s, NameOf(u"t_pa_TaxPaItem"_s, u"FID"_s, u"FName"_s, u"FIncomItemID"_s)},
          {u"FItemID"_s, NameOf(u"t_pa_TaxPaItem"_s, u"FID"_s, u"FName"_s, u"FItemID"_s)}}},
        {u"t_pa_TaxPama"_s, {{u"FTaxID"_s, QString()}}},
        {u"t_pa_TaxPamaRef"_s, {{u"FTaxID"_s, NameOf(u"t_pa_TaxPama"_s, u"FTaxID"_s, u"FName"_s, u"FTaxID"_s)}}},
        {u"t_pa_TaxPaItem"_s, {{u"FID"_s, QString()}}},
        {u"t_Pa_TaxPaItemRef"_s,
         {{u"FID"_s, NameOf(u"t_pa_TaxPaItem"_s, u"FID"_s, u"FName"_s, u"FID"_s)},
          {u"FItemID"_s, NameOf(u"t_paitem"_s, u"FItemID"_s, u"FItemName"_s, u"FItemID"_s)}}},
        {u"t_Pa_ItemRef"_s,
         {{u"FItemRefID"_s, QString()},
          {u"FType"_s, NameOf(u"t_Pa_ItemRefType"_s, u"FTypeID"_s, u"FName"_s, u"FType"_s)}}},
        {u"t_Pa_ItemRefType"_s, {{u"FTypeID"_s, QString()}}},
    };
    return replacements;
}

} // namespace

QStringList TableNames(const QString &file)
{
    const ReadOnlyFile db(file);
    QStringList names;
    QSqlQuery query(db.Database());
    // Name order makes the table list the same for two files with the same tables.
    query.exec(u"SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name"_s);
    while (query.next())
        names << query.value(0).toString();
    return names;
}

QStringList ColumnNames(const QString &file, const QString &table)
{
    const ReadOnlyFile db(file);
    QStringList names;
    QSqlQuery query(db.Database());
    // Ordered by cid, the columns come in their declared order.
    query.exec(u"SELECT name FROM pragma_table_info('%1') ORDER BY cid"_s.arg(table));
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
        columns << u"\"%1\""_s.arg(column);
    // The rowid order keeps rows as stored, ids included, unlike CanonicalRows.
    return QueryRows(file, u"SELECT %1 FROM \"%2\" ORDER BY rowid"_s.arg(TypedList(columns), table));
}

Rows CanonicalRows(const QString &file, const QString &table)
{
    // A table missing from the map gets empty Replacements, so all its columns stay as stored.
    const Replacements replacements = IdentifierReplacements().value(table);
    QStringList expressions;
    for (const QString &column : ColumnNames(file, table)) {
        // A column not in the map stays as it is, one mapped to an empty text is left out, and any
        // other is replaced by its expression.
        const auto replaced = replacements.constFind(column);
        if (replaced == replacements.constEnd())
            expressions << u"x.\"%1\""_s.arg(column);
        else if (!replaced->isEmpty())
            expressions << *replaced;
    }
    Rows rows = QueryRows(file, u"SELECT %1 FROM \"%2\" x"_s.arg(TypedList(expressions), table));
    // Rows are sorted, since their stored order depends on the ids that were just replaced.
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace clitest
