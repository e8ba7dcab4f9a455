#include "export/ExportSections.h"
#include "export/SqlStatement.h"
#include "export/ValueText.h"

namespace exportengine {

namespace {
const QString BankHead = QStringLiteral("Insert Into t_pa_BankName (FItemID,FLong) ");
const QString BankUpdateHead = QStringLiteral("Update t_pa_bankname Set ");
const QString PaItemHead = QStringLiteral("Insert Into t_paitem (FItemID,FItemName,Fattrib,FSno,FCurrencyID,FEmpField,"
                                          " FIsPayRollData,Fweisu,FDataType,FFieldType,FFieldSize,FIsEDit) ");
const QString FormulaHead = QStringLiteral("Insert Into t_paFormula (FForID,FForName,FClsID,FFormula,FIsEDit) ");
const QString ZeroHead = QStringLiteral("Insert Into t_PAZeroset (FClsID,FZeroItemID,FZeroLevel,FLastItemID) ");
const QString Closing = QStringLiteral(" )");

// Line breaks travel as the marker "$ZZ$"; a lone CR or LF stays as it is.
QString FormulaText(RecordFields &record)
{
    QString formula = RequiredText(record.Get(QStringLiteral("FFormula")), QStringLiteral("FFormula"));
    formula.replace(QStringLiteral("\r\n"), QStringLiteral("$ZZ$"));
    return formula;
}
} // namespace

void WriteBank(ExportContext &context, RecordFields &record)
{
    InsertStatement statement(BankHead, Closing);
    statement.Number(record.AsIs(QStringLiteral("FItemID"))).Number(record.AsIs(QStringLiteral("FLong")));
    context.Execute(statement);
    WriteUserColumns(context, record, context.bankColumns, BankUpdateHead);
}

void WritePaItem(ExportContext &context, RecordFields &record)
{
    InsertStatement statement(PaItemHead, Closing);
    statement.Number(record.AsIs(QStringLiteral("FItemID")))
        .Quoted(record.Text(QStringLiteral("FItemName")))
        .Number(record.AsIs(QStringLiteral("Fattrib")))
        .Number(record.AsIs(QStringLiteral("FSno")))
        .Number(record.AsIs(QStringLiteral("FCurrencyID")))
        .Quoted(record.Text(QStringLiteral("FEmpField")))
        .Number(record.AsIs(QStringLiteral("FIsPayRollData")))
        .Number(record.AsIs(QStringLiteral("Fweisu")))
        .Number(record.AsIs(QStringLiteral("FDataType")))
        .Number(record.AsIs(QStringLiteral("FFieldType")))
        .Number(record.AsIs(QStringLiteral("FFieldSize")))
        .Number(context.isEdit);
    context.Execute(statement);
}

void WriteFormula(ExportContext &context, RecordFields &record)
{
    InsertStatement statement(FormulaHead, Closing);
    statement.Number(record.AsIs(QStringLiteral("FForID")))
        .Quoted(record.Text(QStringLiteral("FForName")))
        .Number(record.AsIs(QStringLiteral("FClsID")))
        .Quoted(FormulaText(record))
        .Number(context.isEdit);
    context.Execute(statement);
}

void WriteZero(ExportContext &context, RecordFields &record)
{
    InsertStatement statement(ZeroHead, Closing);
    statement.Number(record.AsIs(QStringLiteral("FClsID")))
        .Number(record.AsIs(QStringLiteral("FZeroItemID")))
        .Number(record.AsIs(QStringLiteral("FZeroLevel")))
        .Number(record.AsIs(QStringLiteral("FLastItemID")));
    context.Execute(statement);
}

} // namespace exportengine
