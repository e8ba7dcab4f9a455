#include "export/ExportSections.h"
#include "export/SqlStatement.h"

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
const QString Closing = QStringLiteral(" )");
} // namespace

void WriteTaxInit(ExportContext &context, RecordFields &record)
{
    InsertStatement statement(TaxInitHead, Closing);
    statement.Number(record.AsIs(QStringLiteral("FTaxInID")))
        .Number(record.AsIs(QStringLiteral("FClsID")))
        .Quoted(record.Text(QStringLiteral("FName")))
        .Number(record.AsIs(QStringLiteral("FTaxID")))
        .Number(record.AsIs(QStringLiteral("FIncomItemID")))
        .Quoted(record.Text(QStringLiteral("FTaxPeriod")))
        .Quoted(record.Text(QStringLiteral("FCurrencyID")))
        .Number(record.AsIs(QStringLiteral("FExchangeR")))
        .Number(record.AsIs(QStringLiteral("FItemID")))
        .Number(record.AsIs(QStringLiteral("Fbasic")))
        .Number(record.AsIs(QStringLiteral("Fotherexp")));
    context.Execute(statement);
}

void WriteTaxPama(ExportContext &context, RecordFields &record)
{
    InsertStatement statement(TaxPamaHead, Closing);
    statement.Number(record.AsIs(QStringLiteral("FTaxID")))
        .Number(record.AsIs(QStringLiteral("FClsID")))
        .Quoted(record.Text(QStringLiteral("FName")));
    context.Execute(statement);
}

void WriteTaxPamaRef(ExportContext &context, RecordFields &record)
{
    InsertStatement statement(TaxPamaRefHead, Closing);
    statement.Number(record.AsIs(QStringLiteral("FTaxID")))
        .Number(record.AsIs(QStringLiteral("FDegree")))
        .Number(record.AsIs(QStringLiteral("Fmindeg")))
        .Number(record.AsIs(QStringLiteral("Fmaxdeg")))
        .Number(record.AsIs(QStringLiteral("FtaxRate")))
        .Number(record.AsIs(QStringLiteral("Faddition")));
    context.Execute(statement);
}

void WriteTaxPaItem(ExportContext &context, RecordFields &record)
{
    InsertStatement statement(TaxPaItemHead, Closing);
    statement.Number(record.AsIs(QStringLiteral("FID")))
        .Number(record.AsIs(QStringLiteral("FClsID")))
        .Quoted(record.Text(QStringLiteral("FName")));
    context.Execute(statement);
}

void WriteTaxPaItemRef(ExportContext &context, RecordFields &record)
{
    InsertStatement statement(TaxPaItemRefHead, Closing);
    statement.Number(record.AsIs(QStringLiteral("FID")))
        .Number(record.AsIs(QStringLiteral("FItemID")))
        .Number(record.AsIs(QStringLiteral("Fattrib")));
    context.Execute(statement);
}

void WriteItemRef(ExportContext &context, RecordFields &record)
{
    InsertStatement statement(ItemRefHead, Closing);
    statement.Number(record.AsIs(QStringLiteral("FItemRefID")))
        .Number(record.AsIs(QStringLiteral("FType")))
        .Quoted(record.Text(QStringLiteral("FNumber")))
        .Quoted(record.Text(QStringLiteral("FName"), QStringLiteral(" ")));
    context.Execute(statement);
}

void WriteItemRefType(ExportContext &context, RecordFields &record)
{
    InsertStatement statement(ItemRefTypeHead, Closing);
    statement.Number(record.AsIs(QStringLiteral("FTypeID")))
        .Quoted(record.Text(QStringLiteral("FName")))
        .Number(record.AsIs(QStringLiteral("FUnFisplay")));
    context.Execute(statement);
}

} // namespace exportengine
