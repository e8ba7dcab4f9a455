// Storing of auxiliary data, wage items, formulas, zero-rounding and the
// income-tax settings. Names are matched exactly; the income-tax records and
// formulas belong to the payroll category the import puts in "FClsID".
#include "account/AccountRows.h"
#include "account/AccountValues.h"
#include "account/XferUpdateService.h"

namespace account {

namespace {

const QString ClsID = QStringLiteral("FClsID");

// The identifier a query finds for a referenced record; a reference that
// cannot be found refuses the record, which would mean nothing without it.
qint64 Required(AccountDatabase &account, host::ReferenceKind kind, const QString &what, const host::Value &name,
                const QString &sql, const QList<host::Value> &values)
{
    const qint64 id = host::IsNull(name) ? 0 : IdOrZero(account, sql, values);
    if (id == 0)
        throw ReferenceRefusal(kind, what, name.toString());
    return id;
}

qint64 WageItem(AccountDatabase &account, const host::Dictionary &record, const QString &field)
{
    const host::Value name = record.GetValue(field);
    return Required(account, host::ReferenceKind::WageItem, QStringLiteral("the wage item"), name,
                    QStringLiteral("SELECT FItemID FROM t_paitem WHERE FItemName = ?"), {name});
}

qint64 TaxItem(AccountDatabase &account, qint64 category, const host::Dictionary &record, const QString &field)
{
    const host::Value name = record.GetValue(field);
    return Required(account, host::ReferenceKind::TaxItem, QStringLiteral("the tax item"), name,
                    QStringLiteral("SELECT FID FROM t_pa_TaxPaItem WHERE FClsID = ? AND FName = ?"), {category, name});
}

qint64 TaxTable(AccountDatabase &account, qint64 category, const host::Dictionary &record)
{
    const host::Value name = record.GetValue(QStringLiteral("FTaxName"));
    return Required(account, host::ReferenceKind::TaxTable, QStringLiteral("the tax rate table"), name,
                    QStringLiteral("SELECT FTaxID FROM t_pa_TaxPama WHERE FClsID = ? AND FName = ?"), {category, name});
}

// The payroll category the import put into the record.
qint64 Category(const host::Dictionary &record)
{
    return ToExactWholeNumber(ClsID, record.GetValue(ClsID));
}

bool Exists(AccountDatabase &account, const QString &sql, const QList<host::Value> &values)
{
    return IdOrZero(account, sql, values) != 0;
}

// Stores a record of a table whose identifier the account generates, once its key is known to be new.
void InsertNew(AccountDatabase &account, const RecordReader &reader, const QString &idColumn)
{
    const QStringList columns = ColumnsOf(reader.table().name, {idColumn});
    InsertRow(account, reader.table().name, columns, reader.Values(columns));
}

} // namespace

host::Value XferUpdateService::SaveImpItemRefTypeData(const QString &props, host::Dictionary &record)
{
    return Store(props, "auxiliary data type", [&](AccountDatabase &account) {
        const RecordReader type(record, QStringLiteral("t_Pa_ItemRefType"));
        if (Exists(account, QStringLiteral("SELECT FTypeID FROM t_Pa_ItemRefType WHERE FName = ?"),
                   {type(QStringLiteral("FName"))}))
            return Outcome::Exists;
        InsertNew(account, type, QStringLiteral("FTypeID"));
        return Outcome::Stored;
    });
}

host::Value XferUpdateService::SaveImpItemRefData(const QString &props, host::Dictionary &record)
{
    qint64 sourceId = 0;
    qint64 accountId = 0;
    bool matched = false;
    bool existed = false;
    const host::Value result = Store(props, "auxiliary data", [&](AccountDatabase &account) {
        const RecordReader data(record, QStringLiteral("t_Pa_ItemRef"));
        const host::Value typeName = record.GetValue(QStringLiteral("FTypeName"));
        const qint64 type =
            Required(account, host::ReferenceKind::AuxiliaryType, QStringLiteral("the auxiliary data type"), typeName,
                     QStringLiteral("SELECT FTypeID FROM t_Pa_ItemRefType WHERE FName = ?"), {typeName});
        const host::Value number = data(QStringLiteral("FNumber"));
        sourceId = data(QStringLiteral("FItemRefID")).toLongLong();
        accountId =
            IdOrZero(account, QStringLiteral("SELECT FItemRefID FROM t_Pa_ItemRef WHERE FType = ? AND FNumber = ?"),
                     {type, number});
        if (accountId == 0)
            accountId =
                InsertRowReturningId(account, QStringLiteral("t_Pa_ItemRef"), QStringLiteral("FItemRefID"),
                                     {QStringLiteral("FType"), QStringLiteral("FNumber"), QStringLiteral("FName")},
                                     {type, number, data(QStringLiteral("FName"))});
        else
            existed = true;
        matched = true;
        return existed ? Outcome::Exists : Outcome::Stored;
    });
    // Employees name their group by the source identifier too; remember its twin.
    if (matched && sourceId != 0)
        m_itemRefIds.insert(sourceId, accountId);
    return result;
}

host::Value XferUpdateService::SaveImpPaItemData(const QString &props, host::Dictionary &record)
{
    return Store(props, "wage item", [&](AccountDatabase &account) {
        const RecordReader item(record, QStringLiteral("t_paitem"));
        if (Exists(account, QStringLiteral("SELECT FItemID FROM t_paitem WHERE FItemName = ?"),
                   {item(QStringLiteral("FItemName"))}))
            return Outcome::Exists;
        InsertNew(account, item, QStringLiteral("FItemID"));
        return Outcome::Stored;
    });
}

host::Value XferUpdateService::SaveImpFormulaData(const QString &props, host::Dictionary &record)
{
    return Store(props, "formula", [&](AccountDatabase &account) {
        const RecordReader formula(record, QStringLiteral("t_paFormula"));
        if (Exists(account, QStringLiteral("SELECT FForID FROM t_paFormula WHERE FClsID = ? AND FForName = ?"),
                   {formula(ClsID), formula(QStringLiteral("FForName"))}))
            return Outcome::Exists;
        InsertNew(account, formula, QStringLiteral("FForID"));
        return Outcome::Stored;
    });
}

host::Value XferUpdateService::SaveImpZeroSetData(const QString &props, host::Dictionary &record)
{
    return Store(props, "zero-rounding setting", [&](AccountDatabase &account) {
        const RecordReader zero(record, QStringLiteral("t_PAZeroset"));
        const host::Value category = zero(ClsID);
        const qint64 rounded = WageItem(account, record, QStringLiteral("FZeroName"));
        const qint64 remainder = WageItem(account, record, QStringLiteral("FLastName"));
        if (Exists(account, QStringLiteral("SELECT 1 FROM t_PAZeroset WHERE FClsID = ? AND FZeroItemID = ?"),
                   {category, rounded}))
            return Outcome::Exists;
        InsertRow(account, QStringLiteral("t_PAZeroset"),
                  {ClsID, QStringLiteral("FZeroItemID"), QStringLiteral("FZeroLevel"), QStringLiteral("FLastItemID")},
                  {category, rounded, zero(QStringLiteral("FZeroLevel")), remainder});
        return Outcome::Stored;
    });
}

host::Value XferUpdateService::SaveImpTaxPaItemData(const QString &props, host::Dictionary &record)
{
    return Store(props, "tax item", [&](AccountDatabase &account) {
        const RecordReader item(record, QStringLiteral("t_pa_TaxPaItem"));
        if (Exists(account, QStringLiteral("SELECT FID FROM t_pa_TaxPaItem WHERE FClsID = ? AND FName = ?"),
                   {item(ClsID), item(QStringLiteral("FName"))}))
            return Outcome::Exists;
        InsertNew(account, item, QStringLiteral("FID"));
        return Outcome::Stored;
    });
}

host::Value XferUpdateService::SaveImpTaxPaItemRefData(const QString &props, host::Dictionary &record)
{
    return Store(props, "tax item composition", [&](AccountDatabase &account) {
        const RecordReader part(record, QStringLiteral("t_Pa_TaxPaItemRef"));
        const qint64 taxItem = TaxItem(account, Category(record), record, QStringLiteral("FName"));
        const qint64 wageItem = WageItem(account, record, QStringLiteral("FItemName"));
        if (Exists(account, QStringLiteral("SELECT 1 FROM t_Pa_TaxPaItemRef WHERE FID = ? AND FItemID = ?"),
                   {taxItem, wageItem}))
            return Outcome::Exists;
        InsertRow(account, QStringLiteral("t_Pa_TaxPaItemRef"),
                  {QStringLiteral("FID"), QStringLiteral("FItemID"), QStringLiteral("Fattrib")},
                  {taxItem, wageItem, part(QStringLiteral("Fattrib"))});
        return Outcome::Stored;
    });
}

host::Value XferUpdateService::SaveImpTaxPamaData(const QString &props, host::Dictionary &record)
{
    return Store(props, "tax rate table", [&](AccountDatabase &account) {
        const RecordReader table(record, QStringLiteral("t_pa_TaxPama"));
        if (Exists(account, QStringLiteral("SELECT FTaxID FROM t_pa_TaxPama WHERE FClsID = ? AND FName = ?"),
                   {table(ClsID), table(QStringLiteral("FName"))}))
            return Outcome::Exists;
        InsertNew(account, table, QStringLiteral("FTaxID"));
        return Outcome::Stored;
    });
}

host::Value XferUpdateService::SaveImpTaxPamaRefData(const QString &props, host::Dictionary &record)
{
    return Store(props, "tax rate grade", [&](AccountDatabase &account) {
        const RecordReader grade(record, QStringLiteral("t_pa_TaxPamaRef"));
        const qint64 table = TaxTable(account, Category(record), record);
        const host::Value degree = grade(QStringLiteral("FDegree"));
        if (Exists(account, QStringLiteral("SELECT 1 FROM t_pa_TaxPamaRef WHERE FTaxID = ? AND FDegree = ?"),
                   {table, degree}))
            return Outcome::Exists;
        const QStringList columns = ColumnsOf(grade.table().name, {QStringLiteral("FTaxID")});
        InsertRow(account, grade.table().name, QStringList(columns) << QStringLiteral("FTaxID"),
                  grade.Values(columns) << table);
        return Outcome::Stored;
    });
}

host::Value XferUpdateService::SaveImpTaxInitData(const QString &props, host::Dictionary &record)
{
    return Store(props, "income-tax setting", [&](AccountDatabase &account) {
        const RecordReader setting(record, QStringLiteral("t_pa_Taxinit"));
        const qint64 category = Category(record);
        const qint64 table = TaxTable(account, category, record);
        const qint64 income = TaxItem(account, category, record, QStringLiteral("FIncomName"));
        const qint64 item = TaxItem(account, category, record, QStringLiteral("FItemName"));
        if (Exists(account, QStringLiteral("SELECT FTaxInID FROM t_pa_Taxinit WHERE FClsID = ? AND FName = ?"),
                   {category, setting(QStringLiteral("FName"))}))
            return Outcome::Exists;
        const QStringList references = {QStringLiteral("FTaxInID"), QStringLiteral("FTaxID"),
                                        QStringLiteral("FIncomItemID"), QStringLiteral("FItemID")};
        const QStringList columns = ColumnsOf(setting.table().name, references);
        InsertRow(account, setting.table().name, QStringList(columns) << references.mid(1),
                  setting.Values(columns) << table << income << item);
        return Outcome::Stored;
    });
}

} // namespace account
