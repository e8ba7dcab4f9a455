/*
 * Describes, for each of seven tax and item reference tables, the one INSERT statement the export
 * writes for a row. Each ...Shapes function returns a one-element list built by Insert from three
 * things: a fixed head naming the table and its columns, the shared Closing text and a field list.
 * Each field list names the same columns in the same order as its head, so a column added to or
 * removed from a head must change its field list at the same position. Each column's kind is
 * chosen through Number, Quoted or QuotedOr, and none of the functions reads its ExportContext.
 */
#include "export/ExportSections.h"

namespace exportengine {

namespace {
const QString TaxInitHead = QStringLiteral("Insert Into t_pa_Taxinit (FTaxInID,FClsID,FName,FTaxID,FIncomItemID,"
                                           " FTaxPeriod,FCurrencyID,FExchangeR,FItemID,Fbasic,Fotherexp) ");
const QString TaxPamaHead = QStringLiteral("Insert Into t_pa_TaxPama (FTaxID,FClsID,FName) ");
const QString TaxPamaRefHead =
    QStringLiteral("Insert Into t_pa_TaxPamaRef (FTaxID,FDegree,Fmindeg,Fmaxdeg,FtaxRate,Faddition) ");
const QString TaxPaItemHead = QStringLiteral("Insert Into t_pa_TaxPaItem (FID,FClsID,FName) ");
const QString TaxPaItemRefHead = QStringLiteral("Insert Into t_Pa_TaxPaItemRef (FID,FItemID,Fattrib) ");
const QString ItemRefHead = QStringLiteral("Insert Into t_Pa_ItemRef (FItemRefID,FType,FNumber,FName) ");
const QString ItemRefTypeHead = QStringLiteral("Insert Into t_Pa_ItemRefType (FTypeID,FName,FUnFisplay) ");
// Passed to every statement built here as the text that follows its fields.
const QString Closing = QStringLiteral(" )");
} // namespace

QList<StatementShape> TaxInitShapes(const ExportContext &)
{
    // FTaxPeriod and FCurrencyID go through Quoted, while the other identifier and amount columns
    // go through Number; the 11 fields line up one to one with the 11 columns of TaxInitHead.
    return {Insert(
        TaxInitHead, Closing,
        {Number(QStringLiteral("FTaxInID")), Number(QStringLiteral("FClsID")), Quoted(QStringLiteral("FName")),
         Number(QStringLiteral("FTaxID")), Number(QStringLiteral("FIncomItemID")), Quoted(QStringLiteral("FTaxPeriod")),
         Quoted(QStringLiteral("FCurrencyID")), Number(QStringLiteral("FExchangeR")), Number(QStringLiteral("FItemID")),
         Number(QStringLiteral("Fbasic")), Number(QStringLiteral("Fotherexp"))})};
}

QList<StatementShape> TaxPamaShapes(const ExportContext &)
{
    return {
        Insert(TaxPamaHead, Closing,
               {Number(QStringLiteral("FTaxID")), Number(QStringLiteral("FClsID")), Quoted(QStringLiteral("FName"))})};
}

QList<StatementShape> TaxPamaRefShapes(const ExportContext &)
{
    return {Insert(TaxPamaRefHead, Closing,
                   {Number(QStringLiteral("FTaxID")), Number(QStringLiteral("FDegree")),
                    Number(QStringLiteral("Fmindeg")), Number(QStringLiteral("Fmaxdeg")),
                    Number(QStringLiteral("FtaxRate")), Number(QStringLiteral("Faddition"))})};
}

QList<StatementShape> TaxPaItemShapes(const ExportContext &)
{
    return {Insert(TaxPaItemHead, Closing,
                   {Number(QStringLiteral("FID")), Number(QStringLiteral("FClsID")), Quoted(QStringLiteral("FName"))})};
}

QList<StatementShape> TaxPaItemRefShapes(const ExportContext &)
{
    return {
        Insert(TaxPaItemRefHead, Closing,
               {Number(QStringLiteral("FID")), Number(QStringLiteral("FItemID")), Number(QStringLiteral("Fattrib"))})};
}

QList<StatementShape> ItemRefShapes(const ExportContext &)
{
    // FName is the one field in this file given through QuotedOr, with a single space as its
    // second argument; FNumber stays plain Quoted.
    return {Insert(ItemRefHead, Closing,
                   {Number(QStringLiteral("FItemRefID")), Number(QStringLiteral("FType")),
                    Quoted(QStringLiteral("FNumber")), QuotedOr(QStringLiteral("FName"), QStringLiteral(" "))})};
}

QList<StatementShape> ItemRefTypeShapes(const ExportContext &)
{
    return {Insert(
        ItemRefTypeHead, Closing,
        {Number(QStringLiteral("FTypeID")), Quoted(QStringLiteral("FName")), Number(QStringLiteral("FUnFisplay"))})};
}

} // namespace exportengine
