/*
 * Holds the fixed SQL that an import reads from an exchange database, one function per kind of
 * data, each returning a function-local static ImportQuery built on its first call and kept for
 * the program's life. Each ImportQuery pairs a query text with a second string, an ORDER BY clause
 * for departments, banks and employees and empty for the rest. The kinds whose queries use inner
 * joins, and so silently drop rows that lead nowhere, each have a companion built by LeftOutRows
 * that lists exactly those dropped rows. AllImportQueries gathers pointers to all of them.
 */
#include "exchangedb/ImportQueries.h"

#include <initializer_list>

namespace exchangedb {

namespace {
// An inner join of a kind's query: the column of the kind's table and the
// table and key column it leads to.
struct InnerJoin {
    // The column of the kind's own table, read through the alias x.
    const char *column;
    const char *table;
    // The column of table that must equal column for the join to find a row.
    const char *key;
};

// The rows of table (as its kind's query reads them: DISTINCT) for which one
// of the joins finds no row, with code and name (expressions over the row x)
// and, per join, whether it finds a row and the value it looks for.
ImportQuery LeftOutRows(const char *code, const char *name, const char *table, std::initializer_list<InnerJoin> joins)
{
    // The first two result columns are code and name; each join then adds two more, so a query
    // over n joins returns 2 + 2n columns.
    QStringList columns{QLatin1String(code), QLatin1String(name)};
    QStringList found;
    for (const InnerJoin &join : joins) {
        // The join's test, reused both as a result column (1 or 0) and as a term of the filter.
        const QString leads = QStringLiteral("EXISTS (SELECT 1 FROM %1 r WHERE r.%2 = x.%3)")
                                  .arg(QLatin1String(join.table), QLatin1String(join.key), QLatin1String(join.column));
        // Beside the flag goes the value looked for, so the report can show which key found no
        // row.
        columns << leads << QStringLiteral("x.") + QLatin1String(join.column);
        found << leads;
    }
    // The terms are joined with AND under NOT, so a row is listed when any one join fails. For
    // ItemRefsLeftOutQuery this yields SELECT x.FNumber, x.FName, EXISTS (SELECT 1 FROM
    // t_Pa_ItemRefType r WHERE r.FTypeID = x.FType), x.FType FROM (SELECT DISTINCT * FROM
    // t_Pa_ItemRef) x WHERE NOT (EXISTS (...)).
    return {QStringLiteral("SELECT %1 FROM (SELECT DISTINCT * FROM %2) x WHERE NOT (%3)")
                .arg(columns.join(QStringLiteral(", ")), QLatin1String(table), found.join(QStringLiteral(" AND "))),
            QString()};
}
} // namespace

const ImportQuery &UserColumnsQuery()
{
    // The LIKE pattern is matched by the Jet LIKE the provider registers on each exchange
    // connection, where [_] is a literal underscore, so only column names beginning with F_ match.
    static const ImportQuery query{
        QStringLiteral("select * from t_pa_itempropdesc where (FItemClassID=2 or FItemClassID=3 or FItemClassID=81) "
                       "and FSQLColumnName like 'F[_]%'"),
        QString()};
    return query;
}

const ImportQuery &DepartmentsQuery()
{
    static const ImportQuery query{
        QStringLiteral("Select Distinct a.* ,d.* from  t_pa_item a Left Join t_pa_Department d ON "
                       " d.FitemID=a.FitemID  Where a.FItemClassId = 2 AND a.FIsDelete = 0 "),
        QStringLiteral(" Order by a.Fnumber ")};
    return query;
}

const ImportQuery &ItemRefTypesQuery()
{
    static const ImportQuery query{QStringLiteral("Select Distinct * from t_Pa_ItemRefType "), QString()};
    return query;
}

const ImportQuery &ItemRefsQuery()
{
    static const ImportQuery query{QStringLiteral("Select Distinct a.*,b.Fname AS FTypeName from t_Pa_ItemRef a "
                                                  " Inner Join t_Pa_ItemRefType b On a.Ftype=b.FtypeID "),
                                   QString()};
    return query;
}

const ImportQuery &BanksQuery()
{
    static const ImportQuery query{
        QStringLiteral("Select Distinct a.* ,b.* from t_pa_item a Left Join t_pa_BankName b ON "
                       " b.FitemID=a.FitemID  Where a.FItemClassId = 81 AND a.FIsDelete = 0 "),
        QStringLiteral("Order by a.Fnumber ")};
    return query;
}

const ImportQuery &EmployeesQuery()
{
    // Employees are read without DISTINCT and through left joins only, so an employee whose
    // department, bank or group is missing is still returned with NULLs in those columns rather
    // than dropped.
    static const ImportQuery query{
        QStringLiteral(
            " SELECT b.*, a.FItemclassID, a.FNumber, a.FParentID, a.FLevel, "
            " a.FDetail, a.FName, a.FIsDelete, a.FIsEdit,a.FFullName, "
            " d.FNumber AS FDepNumber, d.FName AS FDepName, t.FNumber AS FGroupNumber, t.FName AS FGroupName, "
            " z.FNumber AS FBankNumber, z.FName AS FBankName "
            " FROM ((((t_Pa_Item a Left JOIN t_Pa_Personal b ON b.FItemID = a.FItemID) "
            " LEFT JOIN t_Pa_Item d ON b.FItemDepID = d.FItemID) "
            " LEFT JOIN t_Pa_Item z ON b.FBankID = z.FItemID)  "
            " LEFT JOIN t_PA_ItemRef t ON b.FEmpGroupID = t.FItemRefID) "
            " Where a.FitemClassId=3 "),
        QStringLiteral(" Order by a.Fnumber ")};
    return query;
}

const ImportQuery &PaItemsQuery()
{
    static const ImportQuery query{QStringLiteral("Select Distinct * from t_paitem Where FFieldType=1"), QString()};
    return query;
}

const ImportQuery &FormulasQuery()
{
    static const ImportQuery query{QStringLiteral("Select a.* from t_paFormula a"), QString()};
    return query;
}

const ImportQuery &ZeroSettingsQuery()
{
    // Both inner joins into t_paItem drop a setting whose zero or last item is absent;
    // ZeroSettingsLeftOutQuery lists those rows.
    static const ImportQuery query{
        QStringLiteral("Select Distinct a.* ,b.FitemName AS FZeroName ,c.FitemName AS FLastName  from ((t_PAZeroset a "
                       " Inner Join t_paItem b On a.FZeroItemID=b.FitemID)"
                       " Inner Join t_paItem c On a.FLastItemID=c.FitemID)"),
        QString()};
    return query;
}

const ImportQuery &TaxItemsQuery()
{
    static const ImportQuery query{QStringLiteral("Select Distinct a.* from t_pa_TaxPaItem a "), QString()};
    return query;
}

const ImportQuery &TaxItemRefsQuery()
{
    static const ImportQuery query{QStringLiteral("Select Distinct a.*,b.Fname,c.FitemName from ((t_Pa_TaxPaItemRef a "
                                                  " Inner Join t_pa_TaxPaItem b on a.Fid=b.Fid) "
                                                  " Inner Join t_paItem c On a.FitemId=c.FitemID) "),
                                   QString()};
    return query;
}

const ImportQuery &TaxTablesQuery()
{
    static const ImportQuery query{QStringLiteral("Select Distinct a.* from t_pa_TaxPama a "), QString()};
    return query;
}

const ImportQuery &TaxGradesQuery()
{
    static const ImportQuery query{QStringLiteral("Select Distinct a.*,b.Fname AS FTaxName from t_pa_TaxPamaRef a "
                                                  " Inner Join t_pa_TaxPama b On a.FtaxId=b.FtaxId "),
                                   QString()};
    return query;
}

const ImportQuery &TaxSettingsQuery()
{
    // Three inner joins; a row missing any one of them is dropped here and reported by
    // TaxSettingsLeftOutQuery.
    static const ImportQuery query{
        QStringLiteral("Select Distinct a.* ,b.Fname AS FTaxName ,c.Fname AS FIncomName,d.FName AS FItemName  from "
                       "(((t_pa_Taxinit a "
                       " Inner Join t_pa_TaxPama b On a.FtaxId=b.FtaxId)"
                       " Inner Join t_pa_TaxPaItem c On a.FIncomItemID=c.FID)"
                       " Inner Join t_pa_TaxPaItem d On a.FItemID=d.FID)"),
        QString()};
    return query;
}

const ImportQuery &ItemRefsLeftOutQuery()
{
    // Mirrors the inner join of ItemRefsQuery; SQLite compares column names without regard to
    // case, so FType matches Ftype.
    static const ImportQuery query =
        LeftOutRows("x.FNumber", "x.FName", "t_Pa_ItemRef", {{"FType", "t_Pa_ItemRefType", "FTypeID"}});
    return query;
}

const ImportQuery &ZeroSettingsLeftOutQuery()
{
    // No code column; the name is looked up separately and comes back NULL when FZeroItemID itself
    // is the key that failed.
    static const ImportQuery query =
        LeftOutRows("NULL", "(SELECT r.FItemName FROM t_paitem r WHERE r.FItemID = x.FZeroItemID LIMIT 1)",
                    "t_PAZeroset", {{"FZeroItemID", "t_paitem", "FItemID"}, {"FLastItemID", "t_paitem", "FItemID"}});
    return query;
}

const ImportQuery &TaxItemRefsLeftOutQuery()
{
    // Code and name are both looked up by subquery, since the rows listed are those where one of
    // these lookups may find nothing.
    static const ImportQuery query =
        LeftOutRows("(SELECT r.FName FROM t_pa_TaxPaItem r WHERE r.FID = x.FID LIMIT 1)",
                    "(SELECT r.FItemName FROM t_paitem r WHERE r.FItemID = x.FItemID LIMIT 1)", "t_Pa_TaxPaItemRef",
                    {{"FID", "t_pa_TaxPaItem", "FID"}, {"FItemID", "t_paitem", "FItemID"}});
    return query;
}

const ImportQuery &TaxGradesLeftOutQuery()
{
    static const ImportQuery query =
        LeftOutRows("NULL", "x.FDegree", "t_pa_TaxPamaRef", {{"FTaxID", "t_pa_TaxPama", "FTaxID"}});
    return query;
}

const ImportQuery &TaxSettingsLeftOutQuery()
{
    static const ImportQuery query = LeftOutRows("NULL", "x.FName", "t_pa_Taxinit",
                                                 {{"FTaxID", "t_pa_TaxPama", "FTaxID"},
                                                  {"FIncomItemID", "t_pa_TaxPaItem", "FID"},
                                                  {"FItemID", "t_pa_TaxPaItem", "FID"}});
    return query;
}

// The order is the kinds first, then the left-out companions; the pointers refer to the statics
// above and stay valid for the program's life.
QList<const ImportQuery *> AllImportQueries()
{
    return {&UserColumnsQuery(),
            &DepartmentsQuery(),
            &ItemRefTypesQuery(),
            &ItemRefsQuery(),
            &BanksQuery(),
            &EmployeesQuery(),
            &PaItemsQuery(),
            &FormulasQuery(),
            &ZeroSettingsQuery(),
            &TaxItemsQuery(),
            &TaxItemRefsQuery(),
            &TaxTablesQuery(),
            &TaxGradesQuery(),
            &TaxSettingsQuery(),
            &ItemRefsLeftOutQuery(),
            &ZeroSettingsLeftOutQuery(),
            &TaxItemRefsLeftOutQuery(),
            &TaxGradesLeftOutQuery(),
            &TaxSettingsLeftOutQuery()};
}

} // namespace exchangedb
