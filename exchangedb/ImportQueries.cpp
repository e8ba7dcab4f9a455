#include "exchangedb/ImportQueries.h"

namespace exchangedb {

const ImportQuery &UserColumnsQuery()
{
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
    static const ImportQuery query{
        QStringLiteral("Select Distinct a.* ,b.Fname AS FTaxName ,c.Fname AS FIncomName,d.FName AS FItemName  from "
                       "(((t_pa_Taxinit a "
                       " Inner Join t_pa_TaxPama b On a.FtaxId=b.FtaxId)"
                       " Inner Join t_pa_TaxPaItem c On a.FIncomItemID=c.FID)"
                       " Inner Join t_pa_TaxPaItem d On a.FItemID=d.FID)"),
        QString()};
    return query;
}

QList<const ImportQuery *> AllImportQueries()
{
    return {&UserColumnsQuery(), &DepartmentsQuery(), &ItemRefTypesQuery(), &ItemRefsQuery(),     &BanksQuery(),
            &EmployeesQuery(),   &PaItemsQuery(),     &FormulasQuery(),     &ZeroSettingsQuery(), &TaxItemsQuery(),
            &TaxItemRefsQuery(), &TaxTablesQuery(),   &TaxGradesQuery(),    &TaxSettingsQuery()};
}

} // namespace exchangedb
