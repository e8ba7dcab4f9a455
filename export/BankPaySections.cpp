/*
 * Builds the statement shapes for the bank-name, pay-item, formula and zero-setting tables. Each
 * shape pairs a fixed INSERT head with per-column value kinds and the shared Closing text. Only
 * BankShapes reads the context: it adds update shapes for the user's bank columns after its
 * insert.
 */
#include "export/ExportSections.h"

namespace exportengine {

namespace {
const QString BankHead = QStringLiteral("Insert Into t_pa_BankName (FItemID,FLong) ");
const QString BankUpdateHead = QStringLiteral("Update t_pa_bankname Set ");
const QString PaItemHead = QStringLiteral("Insert Into t_paitem (FItemID,FItemName,Fattrib,FSno,FCurrencyID,FEmpField,"
                                          " FIsPayRollData,Fweisu,FDataType,FFieldType,FFieldSize,FIsEDit) ");
const QString FormulaHead = QStringLiteral("Insert Into t_paFormula (FForID,FForName,FClsID,FFormula,FIsEDit) ");
const QString ZeroHead = QStringLiteral("Insert Into t_PAZeroset (FClsID,FZeroItemID,FZeroLevel,FLastItemID) ");
const QString Closing = QStringLiteral(" )");

} // namespace

QList<StatementShape> BankShapes(const ExportContext &context)
{
    // The insert shape comes first, followed by the shapes UserColumnUpdate builds from
    // context.bankColumns with the update head.
    return QList<StatementShape>{
               Insert(BankHead, Closing, {Number(QStringLiteral("FItemID")), Number(QStringLiteral("FLong"))})} +
           UserColumnUpdate(context.bankColumns, BankUpdateHead);
}

QList<StatementShape> PaItemShapes(const ExportContext &)
{
    // The twelve entries match PaItemHead's column list one to one and in order, with IsEdit last
    // for FIsEDit. Adding a column means changing both in step.
    return {Insert(PaItemHead, Closing,
                   {Number(QStringLiteral("FItemID")), Quoted(QStringLiteral("FItemName")),
                    Number(QStringLiteral("Fattrib")), Number(QStringLiteral("FSno")),
                    Number(QStringLiteral("FCurrencyID")), Quoted(QStringLiteral("FEmpField")),
                    Number(QStringLiteral("FIsPayRollData")), Number(QStringLiteral("Fweisu")),
                    Number(QStringLiteral("FDataType")), Number(QStringLiteral("FFieldType")),
                    Number(QStringLiteral("FFieldSize")), IsEdit()})};
}

QList<StatementShape> FormulaShapes(const ExportContext &)
{
    // The five entries follow FormulaHead's columns in order, and only FFormula takes the Formula
    // kind.
    return {Insert(FormulaHead, Closing,
                   {Number(QStringLiteral("FForID")), Quoted(QStringLiteral("FForName")),
                    Number(QStringLiteral("FClsID")), Formula(QStringLiteral("FFormula")), IsEdit()})};
}

QList<StatementShape> ZeroShapes(const ExportContext &)
{
    // All four columns of ZeroHead are numeric, in the head's order.
    return {Insert(ZeroHead, Closing,
                   {Number(QStringLiteral("FClsID")), Number(QStringLiteral("FZeroItemID")),
                    Number(QStringLiteral("FZeroLevel")), Number(QStringLiteral("FLastItemID"))})};
}

} // namespace exportengine
