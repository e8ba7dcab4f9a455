#include "account/AccountSchema.h"
#include "account/AccountErrors.h"
#include "host/ExchangeFormat.h"
#include "host/Error.h"
#include "account/AccountDatabase.h"
#include "account/AccountTransactions.h"
#include "account/UserColumns.h"

namespace account {

namespace {

using K = ColumnKind;

ColumnDef Id(const char *name)
{
    return {QString::fromLatin1(name), K::Id};
}
ColumnDef Int(const char *name)
{
    return {QString::fromLatin1(name), K::Integer};
}
ColumnDef Real(const char *name)
{
    return {QString::fromLatin1(name), K::Real};
}
ColumnDef Text(const char *name, int size)
{
    return {QString::fromLatin1(name), K::Text, size};
}
ColumnDef Key(const char *name, int size)
{
    return {QString::fromLatin1(name), K::Text, size, true};
}
ColumnDef Date(const char *name)
{
    return {QString::fromLatin1(name), K::Date};
}
ColumnDef Memo(const char *name)
{
    return {QString::fromLatin1(name), K::Memo};
}

QList<TableDef> BuildTables()
{
    QList<TableDef> t;
    t.append({QStringLiteral("t_AccountInfo"), {Key("FName", 64), Text("FValue", 255)}, {QStringLiteral("FName")}});
    t.append({QStringLiteral("t_SystemProfile"),
              {Key("FSection", 30), Key("FKey", 60), Text("FValue", 255)},
              {QStringLiteral("FSection"), QStringLiteral("FKey")}});
    t.append({QStringLiteral("t_pa_Category"), {Id("FClsID"), Key("FName", 80)}, {}, {{QStringLiteral("FName")}}});

    // Departments (2), employees (3) and banks (81) share one item table and
    // one identifier space; each class has its own detail table.
    t.append({QStringLiteral("t_pa_item"),
              {Id("FItemID"), Int("FItemClassID"), Key("FNumber", 80), Int("FParentID"), Int("FLevel"), Int("FDetail"),
               Key("FName", 255), Text("FFullName", 255), Int("FIsDelete"), Int("FIsEdit")},
              {},
              {{QStringLiteral("FItemClassID"), QStringLiteral("FNumber")}}});
    t.append({QStringLiteral("t_pa_Department"),
              {Int("FItemID"), Text("FNote", 255), Text("FDepMemoryCode", 80)},
              {QStringLiteral("FItemID")}});
    t.append({QStringLiteral("t_pa_Personal"),
              {Int("FItemID"),
               Text("FGender", 10),
               Date("FBirthday"),
               Text("FEmail", 80),
               Text("FAddress", 255),
               Text("FPhone", 40),
               Text("FID", 40),
               Text("FDuty", 80),
               Text("FDegree", 80),
               Date("FHireDate"),
               Date("FLeaveDate"),
               Int("FEmpGroupID"),
               Int("FItemDepID"),
               Int("FBankID"),
               Text("FBankAccount", 80),
               Text("FNote", 255),
               Text("FPositionName", 80),
               Int("FPositionIndex"),
               Text("FPerMemoryCode", 80),
               Text("FJobSysName", 80),
               Text("FCountryCode", 20),
               Text("FEverName", 80),
               Text("FNativePlace", 255),
               Text("FBirthPlace", 255),
               Text("FPostalcode", 20),
               Text("FHandsetCode", 40),
               Text("FHeight", 20),
               Text("FIdcardID", 40),
               Text("FIdAddress", 255),
               Date("FStartWorkTime"),
               Date("FCompanyTime"),
               Date("FIndueDate"),
               Int("FProbationterm"),
               Int("FCountWorkTime"),
               Text("FTitleName", 80),
               Text("FJobClassName", 80),
               Text("FCardType", 40),
               Text("FMarriedStatus", 20),
               Text("FBloodType", 10),
               Text("FPoliticsStatus", 40),
               Text("FNationality", 40),
               Text("FCountry", 80),
               Text("FSocialSecurityCode", 40)},
              {QStringLiteral("FItemID")}});
    t.append({QStringLiteral("t_pa_BankName"), {Int("FItemID"), Int("FLong")}, {QStringLiteral("FItemID")}});

    t.append({QStringLiteral("t_pa_itemPropDesc"),
              {Int("FItemClassID"),
               Int("FPropID"),
               Text("FName", 255),
               Key("FSQLColumnName", 80),
               Int("FDataType"),
               Int("FPrecision"),
               Int("FScale"),
               Int("FActualType"),
               Int("FActualSize"),
               Text("FBehavior", 255),
               Text("FBrNo", 20),
               Int("FSearch"),
               Text("FAction", 255),
               Text("FSaveRule", 255),
               Text("FDefaultValue", 255),
               Text("FSrcTable", 80),
               Text("FSrcField", 80),
               Text("FDisplayField", 80),
               Int("FViewMask"),
               Int("FFilterField"),
               Text("FPageName", 80),
               Text("FComCall", 255),
               Text("FName_Cht", 255),
               Text("FName_En", 255)},
              {QStringLiteral("FItemClassID"), QStringLiteral("FPropID")},
              {},
              {{QStringLiteral("FItemClassID"), QStringLiteral("FSQLColumnName")}}});

    t.append(
        {QStringLiteral("t_paitem"),
         {Id("FItemID"), Key("FItemName", 80), Int("Fattrib"), Int("FSno"), Int("FCurrencyID"), Text("FEmpField", 80),
          Int("FIsPayRollData"), Int("Fweisu"), Int("FDataType"), Int("FFieldType"), Int("FFieldSize"), Int("FIsEdit")},
         {},
         {{QStringLiteral("FItemName")}}});
    t.append({QStringLiteral("t_paFormula"),
              {Id("FForID"), Key("FForName", 80), Int("FClsID"), Memo("FFormula"), Int("FIsEdit")},
              {},
              {{QStringLiteral("FClsID"), QStringLiteral("FForName")}}});
    t.append({QStringLiteral("t_PAZeroset"),
              {Int("FClsID"), Int("FZeroItemID"), Int("FZeroLevel"), Int("FLastItemID")},
              {QStringLiteral("FClsID"), QStringLiteral("FZeroItemID")}});

    t.append({QStringLiteral("t_pa_TaxPaItem"),
              {Id("FID"), Int("FClsID"), Key("FName", 80)},
              {},
              {{QStringLiteral("FClsID"), QStringLiteral("FName")}}});
    t.append({QStringLiteral("t_Pa_TaxPaItemRef"),
              {Int("FID"), Int("FItemID"), Int("Fattrib")},
              {QStringLiteral("FID"), QStringLiteral("FItemID")}});
    t.append({QStringLiteral("t_pa_TaxPama"),
              {Id("FTaxID"), Int("FClsID"), Key("FName", 80)},
              {},
              {{QStringLiteral("FClsID"), QStringLiteral("FName")}}});
    t.append({QStringLiteral("t_pa_TaxPamaRef"),
              {Int("FTaxID"), Int("FDegree"), Real("Fmindeg"), Real("Fmaxdeg"), Real("FtaxRate"), Real("Faddition")},
              {QStringLiteral("FTaxID"), QStringLiteral("FDegree")}});
    t.append(
        {QStringLiteral("t_pa_Taxinit"),
         {Id("FTaxInID"), Int("FClsID"), Key("FName", 80), Int("FTaxID"), Int("FIncomItemID"), Text("FTaxPeriod", 20),
          Text("FCurrencyID", 20), Real("FExchangeR"), Int("FItemID"), Real("Fbasic"), Real("Fotherexp")},
         {},
         {{QStringLiteral("FClsID"), QStringLiteral("FName")}}});

    t.append({QStringLiteral("t_Pa_ItemRefType"),
              {Id("FTypeID"), Key("FName", 80), Int("FUnFisplay")},
              {},
              {{QStringLiteral("FName")}}});
    t.append({QStringLiteral("t_Pa_ItemRef"),
              {Id("FItemRefID"), Int("FType"), Key("FNumber", 80), Text("FName", 255)},
              {},
              {{QStringLiteral("FType"), QStringLiteral("FNumber")}},
              {{QStringLiteral("FNumber")}}});
    return t;
}

QString IndexName(const QString &table, const QStringList &columns, const char *prefix)
{
    return QStringLiteral("%1_%2_%3").arg(QLatin1String(prefix), table, columns.join(u'_'));
}

QString CreateTableStatement(const TableDef &table, const AccountDatabase &account)
{
    QStringList parts;
    for (const ColumnDef &c : table.columns)
        parts.append(ColumnClause(c, account));
    if (!table.primaryKey.isEmpty())
        parts.append(QStringLiteral("PRIMARY KEY (%1)").arg(table.primaryKey.join(QStringLiteral(", "))));
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(table.name, parts.join(QStringLiteral(", ")));
}

void CreateTable(AccountDatabase &account, const TableDef &table)
{
    account.Execute(CreateTableStatement(table, account));
    for (const QStringList &key : table.uniqueKeys)
        account.Execute(QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)")
                            .arg(IndexName(table.name, key, "uk"), table.name, key.join(QStringLiteral(", "))));
    for (const QStringList &index : table.indexes)
        account.Execute(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                            .arg(IndexName(table.name, index, "ix"), table.name, index.join(QStringLiteral(", "))));
}

// Version 1: every table of the payroll data with its keys and indexes, and the version mark.
void CreateVersion1(AccountDatabase &account)
{
    for (const TableDef &table : AccountTables())
        CreateTable(account, table);
    account.Execute(QStringLiteral("INSERT INTO t_AccountInfo (FName, FValue) VALUES ('SchemaVersion', '0')"));
}

// Version 2: the history of every transfer, and nothing else.
void CreateVersion2(AccountDatabase &account)
{
    CreateTable(account, HistoryTable());
}

struct UpgradeStep {
    int toVersion;
    void (*apply)(AccountDatabase &);
};

// One entry per schema version; a later version appends the step that brings
// the one before it up to date.
const UpgradeStep UpgradeSteps[] = {
    {1, &CreateVersion1},
    {2, &CreateVersion2},
};

int StoredVersion(AccountDatabase &account)
{
    host::Value stored;
    try {
        stored = account.Scalar(QStringLiteral("SELECT FValue FROM t_AccountInfo WHERE FName = 'SchemaVersion'"));
    } catch (const host::DatabaseError &error) {
        // A disk that cannot be read is not taken for a database of another kind.
        if (error.StorageFault())
            throw;
        stored = host::Value();
    }
    if (!stored.isValid())
        throw NotAnAccount(host::ErrService,
                           QStringLiteral("the database '%1' is not a payroll account: it has no schema version")
                               .arg(account.displayName()),
                           QStringLiteral("account store"));
    bool ok = false;
    const int version = stored.toString().toInt(&ok);
    if (!ok)
        Refuse(QStringLiteral("the payroll account '%1' has an unreadable schema version").arg(account.displayName()));
    return version;
}

void RunUpgradeSteps(AccountDatabase &account, int from)
{
    for (const UpgradeStep &step : UpgradeSteps) {
        if (step.toVersion <= from)
            continue;
        step.apply(account);
        account
            .Run(QStringLiteral("UPDATE t_AccountInfo SET FValue = ? WHERE FName = 'SchemaVersion'"),
                 {QString::number(step.toVersion)})
            .Finish();
    }
}

} // namespace

const ColumnDef *TableDef::Column(const QString &columnName) const
{
    for (const ColumnDef &c : columns) {
        if (c.name.compare(columnName, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

const QList<TableDef> &AccountTables()
{
    static const QList<TableDef> tables = BuildTables();
    return tables;
}

const TableDef &HistoryTable()
{
    // One row per export and import run; the seal number is given when the
    // run ends, so that the chain follows the order entries are sealed in.
    static const TableDef table{
        QStringLiteral("t_pa_History"),
        {Id("FEntryID"),     Int("FSealNo"),     Text("FStartUTC", 30),   Text("FEndUTC", 30),   Memo("FOsUser"),
         Memo("FLoginUser"), Memo("FVersion"),   Memo("FHostName"),       Int("FPid"),           Text("FDirection", 10),
         Int("FDryRun"),     Memo("FFileName"),  Text("FFileSha256", 64), Int("FSealedFile"),    Memo("FKinds"),
         Memo("FDepFilter"), Memo("FEmpFilter"), Int("FClsID"),           Int("FIsEdit"),        Text("FOutcome", 30),
         Memo("FError"),     Memo("FCounts"),    Memo("FRecords"),        Text("FPrevHash", 64), Text("FHash", 64)},
        {},
        {},
        {{QStringLiteral("FSealNo")}, {QStringLiteral("FStartUTC")}, {QStringLiteral("FOutcome")}}};
    return table;
}

const TableDef &AccountTable(const QString &name)
{
    for (const TableDef &t : AccountTables()) {
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return t;
    }
    Refuse(QStringLiteral("the payroll account has no table '%1'").arg(name));
}

QString DetailTableOfClass(int itemClass)
{
    switch (itemClass) {
    case host::DepartmentClass: return QStringLiteral("t_pa_Department");
    case host::EmployeeClass: return QStringLiteral("t_pa_Personal");
    case host::BankClass: return QStringLiteral("t_pa_BankName");
    default: return QString();
    }
}

void CreateAccountSchema(AccountDatabase &account)
{
    RunUpgradeSteps(account, 0);
}

void UpgradeAccountSchema(AccountDatabase &account, bool mayWrite)
{
    const int version = StoredVersion(account);
    if (version == AccountSchemaVersion)
        return;
    if (version > AccountSchemaVersion)
        Refuse(QStringLiteral("the payroll account '%1' has schema version %2, newer than this program's %3")
                   .arg(account.displayName())
                   .arg(version)
                   .arg(AccountSchemaVersion));
    // Reading writes nothing: an older account that cannot be upgraded now is
    // read as it is, while its payroll data has the present shape.
    if (!mayWrite && version >= OldestReadableSchemaVersion)
        return;
    if (!mayWrite)
        Refuse(QStringLiteral("the payroll account '%1' has the older schema version %2; open it once where it "
                              "can be written, so that it is upgraded")
                   .arg(account.displayName())
                   .arg(version));
    AccountTransaction upgrade(account);
    RunUpgradeSteps(account, version);
    upgrade.Commit();
}

} // namespace account
