/*
 * Tests account::XferUpdateService, the storing side of an import. Each SaveImp method takes one
 * record dictionary and answers whether it was stored, and LastNote and LastRefusal tell why a
 * record was refused. Call picks a method by its name, CompleteImport lists one record of each
 * kind in import order, and RunCompleteImport feeds them through. RunCompleteImport also keeps the
 * column list SaveImpTableStruct answers for the employee calls that follow. Records point to each
 * other by source identifiers, numbers and names, which the service maps to the target account's
 * own rows. Settled commits and swaps in a fresh service before the account is read, so a read
 * sees committed rows and the next call begins a new run.
 */
#include "SuiteFixtures.h"

#include "host/DataService.h"
#include "host/Error.h"
#include "account/XferUpdateService.h"

#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

using fixture::Connection;

namespace {

using Fields = std::initializer_list<std::pair<const char *, QVariant>>;

// A record dictionary as the import hands it: the row's columns, then the run's payroll category.
host::Dictionary Record(Fields fields, int category = 1)
{
    // The row's columns go in first, in the order given, and the payroll category goes in last
    // under FClsID, 1 unless the caller says otherwise.
    host::Dictionary record;
    for (const auto &[name, value] : fields)
        record.SetValue(QLatin1String(name), value);
    record.SetValue(QStringLiteral("FClsID"), category);
    return record;
}

void Set(host::Dictionary &record, Fields fields)
{
    // Writes more pairs into a record already built. The tests use it to give fields values other
    // than the ones the builders chose.
    for (const auto &[name, value] : fields)
        record.SetValue(QLatin1String(name), value);
}

// An invalid QVariant, the value a record holds for a column left empty. The tests expect it to be
// stored as NULL, or to count as no reference at all.
const QVariant Null;

host::Dictionary Descriptor(int itemClass, const QString &column, int dataType, int precision)
{
    // A column descriptor row. FActualType and FActualSize repeat the type and precision given, so
    // one argument pair sets both. The column name is used as given, blanks and letter case
    // included.
    return Record({{"FItemClassID", itemClass},
                   {"FPropID", 77},
                   {"FName", QStringLiteral("技能")},
                   {"FSQLColumnName", column},
                   {"FDataType", dataType},
                   {"FPrecision", precision},
                   {"FScale", 0},
                   {"FActualType", dataType},
                   {"FActualSize", precision},
                   {"FBehavior", QStringLiteral(" ")},
                   {"FBrNo", QStringLiteral("")},
                   {"FSearch", 0},
                   {"FAction", QStringLiteral(" ")},
                   {"FSaveRule", QStringLiteral(" ")},
                   {"FDefaultValue", QStringLiteral(" ")},
                   {"FSrcTable", QStringLiteral(" ")},
                   {"FSrcField", QStringLiteral(" ")},
                   {"FDisplayField", QStringLiteral(" ")},
                   {"FViewMask", 0},
                   {"FFilterField", 0},
                   {"FPageName", QStringLiteral(" ")},
                   {"FComCall", QStringLiteral(" ")},
                   {"FName_Cht", QStringLiteral("技能")},
                   {"FName_En", QStringLiteral("Skill")}});
}

// The department query's row: the item columns, then the detail columns, whose FItemID the record keeps.
host::Dictionary Department(const QString &number, const QString &name, qint64 sourceId, qint64 sourceParent)
{
    // Source ids such as 9001 are unlike the target's, so the tests can see they are mapped.
    // FLevel counts the code's parts, for example "01.01" has one dot and gives level 2. FNote
    // holds a quote and a CR LF so the tests can check text is stored as it came.
    return Record({{"FItemID", sourceId},
                   {"FItemclassID", 2},
                   {"FNumber", number},
                   {"FParentID", sourceParent},
                   {"FLevel", number.count(u'.') + 1},
                   {"FDetail", 1},
                   {"FName", name},
                   {"FFullName", name},
                   {"FIsDelete", 0},
                   {"FIsEdit", 1},
                   {"FNote", QStringLiteral("备注 'a'\r\n第二行")},
                   {"FDepMemoryCode", QStringLiteral("BM") + number}});
}

host::Dictionary Bank(const QString &number, qint64 sourceId)
{
    // Item class 81 is the bank class in these tests. FLong is a whole-number detail column, and
    // FIsEdit 0 must survive storing as 0.
    return Record({{"FItemID", sourceId},
                   {"FItemclassID", 81},
                   {"FNumber", number},
                   {"FParentID", 0},
                   {"FLevel", 1},
                   {"FDetail", 1},
                   {"FName", QStringLiteral("中国工商银行北京分行")},
                   {"FFullName", QStringLiteral(" ")},
                   {"FIsDelete", 0},
                   {"FIsEdit", 0},
                   {"FLong", 19}});
}

// The employee query's row: b.* first, then the item columns and the numbers and names of the references.
host::Dictionary Employee(const QString &number, qint64 sourceId)
{
    // FItemDepID 9002, FBankID 9100 and FEmpGroupID 601 are the source ids of CompleteImport's
    // department 01.01, bank and group. The stored employee must end up with the account's own ids
    // for them.
    host::Dictionary r = Record({{"FItemID", sourceId},
                                 {"FGender", QStringLiteral("女")},
                                 {"FBirthday", QStringLiteral("1990-05-06")},
                                 {"FEmail", QStringLiteral(" ")},
                                 {"FAddress", QStringLiteral("北京市东城区人民路1号")},
                                 {"FPhone", QStringLiteral("010-65550000")},
                                 {"FID", QStringLiteral("11010119900506002X")},
                                 {"FDuty", QStringLiteral("会计")},
                                 {"FDegree", QStringLiteral("本科")},
                                 {"FHireDate", QStringLiteral("2015-03-01")},
                                 {"FLeaveDate", QStringLiteral("")},
                                 {"FEmpGroupID", 601},
                                 {"FItemDepID", 9002},
                                 {"FBankID", 9100},
                                 {"FBankAccount", QStringLiteral("6222000011112222333")},
                                 {"FNote", QStringLiteral(" ")},
                                 {"FPositionName", QStringLiteral("出纳")},
                                 {"FPositionIndex", 2}});
    // A single blank is how the file marks a missing text.
    // sourceIdentifiersAreMappedThroughNumbersAndNames expects such fields back as NULL, as it
    // checks for FEmail.
    for (const char *c : {"FPerMemoryCode", "FJobSysName",     "FCountryCode",  "FEverName", "FNativePlace",
                          "FBirthPlace",    "FPostalcode",     "FHandsetCode",  "FHeight",   "FIdcardID",
                          "FIdAddress",     "FTitleName",      "FJobClassName", "FCardType", "FMarriedStatus",
                          "FBloodType",     "FPoliticsStatus", "FNationality",  "FCountry",  "FSocialSecurityCode"})
        r.SetValue(QLatin1String(c), QStringLiteral(" "));
    // FLeaveDate left empty and FIndueDate set to 1900-01-01 must also come back as NULL. f_Skill
    // is the user column CompleteImport's descriptor defines, spelt here in another letter case.
    // The references are also handed over by number and name under FDepNumber, FGroupNumber and
    // FBankNumber.
    Set(r, {{"FStartWorkTime", QStringLiteral("2012-07-01")},
            {"FCompanyTime", QStringLiteral("2015-03-01")},
            {"FIndueDate", QStringLiteral("1900-01-01")},
            {"FProbationterm", 3},
            {"FCountWorkTime", 12},
            {"f_Skill", QStringLiteral("珠算")},
            {"FItemclassID", 3},
            {"FNumber", number},
            {"FParentID", 0},
            {"FLevel", 1},
            {"FDetail", 1},
            {"FName", QStringLiteral("欧阳𠀋")},
            {"FIsDelete", 0},
            {"FIsEdit", 1},
            {"FFullName", QStringLiteral("欧阳𠀋")},
            {"FDepNumber", QStringLiteral("01.01")},
            {"FDepName", QStringLiteral("财务部")},
            {"FGroupNumber", QStringLiteral("01")},
            {"FGroupName", QStringLiteral("管理人员")},
            {"FBankNumber", QStringLiteral("001")},
            {"FBankName", QStringLiteral("中国工商银行北京分行")}});
    return r;
}

host::Dictionary WageItem(qint64 sourceId, const QString &name)
{
    // FSno is the source id less 699, so items 700, 701 and 702 get 1, 2 and 3. The FIsEDit key is
    // spelt as it stands, because record keys match in any letter case.
    return Record({{"FItemID", sourceId},
                   {"FItemName", name},
                   {"Fattrib", 1},
                   {"FSno", sourceId - 699},
                   {"FCurrencyID", 1},
                   {"FEmpField", QStringLiteral("")},
                   {"FIsPayRollData", 1},
                   {"Fweisu", 2},
                   {"FDataType", 5},
                   {"FFieldType", 1},
                   {"FFieldSize", 8},
                   {"FIsEDit", 1}});
}

// One storing call: the method's name, as Call understands it, and the record it is given.
struct Step {
    QString method;
    host::Dictionary record;
};

// One of each storing call, in the order of an import, with source identifiers unlike the account's.
QList<Step> CompleteImport()
{
    // Each record comes after those it points to: the descriptor before employees, a parent
    // department before its child, the reference type before its item, bank and group before the
    // employee, wage items before formula, zero set and tax composition, and tax table and tax
    // item before their references and the tax setting. The zero set, composition, grade and
    // setting also name what they refer to, under FZeroName, FItemName, FTaxName and FIncomName.
    return {
        {QStringLiteral("SaveImpTableStruct"), Descriptor(3, QStringLiteral(" f_Skill "), 200, 20)},
        {QStringLiteral("SaveImpDepData"), Department(QStringLiteral("01"), QStringLiteral("总部"), 9001, 0)},
        {QStringLiteral("SaveImpDepData"), Department(QStringLiteral("01.01"), QStringLiteral("财务部"), 9002, 9001)},
        {QStringLiteral("SaveImpItemRefTypeData"),
         Record({{"FTypeID", 501}, {"FName", QStringLiteral("职员类别")}, {"FUnFisplay", 0}})},
        {QStringLiteral("SaveImpItemRefData"), Record({{"FItemRefID", 601},
                                                       {"FType", 501},
                                                       {"FNumber", QStringLiteral("01")},
                                                       {"FName", QStringLiteral("管理人员")},
                                                       {"FTypeName", QStringLiteral("职员类别")}})},
        {QStringLiteral("SaveImpBankData"), Bank(QStringLiteral("001"), 9100)},
        {QStringLiteral("SaveImpEmpData"), Employee(QStringLiteral("000001"), 9200)},
        {QStringLiteral("SaveImpPaItemData"), WageItem(700, QStringLiteral("基本工资"))},
        {QStringLiteral("SaveImpPaItemData"), WageItem(701, QStringLiteral("实发合计"))},
        {QStringLiteral("SaveImpPaItemData"), WageItem(702, QStringLiteral("本次扣零"))},
        {QStringLiteral("SaveImpFormulaData"),
         Record({{"FForID", 800},
                 {"FForName", QStringLiteral("工资计算")},
                 {"FFormula", QStringLiteral("实发合计 = 基本工资\r\n如果 类别 = '临时工'")},
                 {"FIsEDit", 1}})},
        {QStringLiteral("SaveImpZeroSetData"), Record({{"FZeroItemID", 701},
                                                       {"FZeroLevel", 1},
                                                       {"FLastItemID", 702},
                                                       {"FZeroName", QStringLiteral("实发合计")},
                                                       {"FLastName", QStringLiteral("本次扣零")}})},
        {QStringLiteral("SaveImpTaxPaItemData"), Record({{"FID", 900}, {"FName", QStringLiteral("应税工资")}})},
        {QStringLiteral("SaveImpTaxPaItemRefData"), Record({{"FID", 900},
                                                            {"FItemID", 700},
                                                            {"Fattrib", 1},
                                                            {"Fname", QStringLiteral("应税工资")},
                                                            {"FItemName", QStringLiteral("基本工资")}})},
        {QStringLiteral("SaveImpTaxPamaData"),
         Record({{"FTaxID", 950}, {"FName", QStringLiteral("工资薪金所得税率表")}})},
        {QStringLiteral("SaveImpTaxPamaRefData"), Record({{"FTaxID", 950},
                                                          {"FDegree", 1},
                                                          {"Fmindeg", 0},
                                                          {"Fmaxdeg", 3000},
                                                          {"FtaxRate", 0.03},
                                                          {"Faddition", 0},
                                                          {"FTaxName", QStringLiteral("工资薪金所得税率表")}})},
        {QStringLiteral("SaveImpTaxInitData"), Record({{"FTaxInID", 990},
                                                       {"FName", QStringLiteral("工资薪金个税")},
                                                       {"FTaxID", 950},
                                                       {"FIncomItemID", 900},
                                                       {"FTaxPeriod", QStringLiteral("月")},
                                                       {"FCurrencyID", QStringLiteral("RMB")},
                                                       {"FExchangeR", 1},
                                                       {"FItemID", 900},
                                                       {"Fbasic", 5000},
                                                       {"Fotherexp", 0},
                                                       {"FTaxName", QStringLiteral("工资薪金所得税率表")},
                                                       {"FIncomName", QStringLiteral("应税工资")},
                                                       {"FItemName", QStringLiteral("应税工资")}})},
    };
}

} // namespace

// m_dir is held by pointer so init can make a fresh temporary directory for each test and cleanup
// can remove it after the service is gone.
class XferUpdateTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_account;
    std::unique_ptr<account::XferUpdateService> m_service;
    // The tab-ended column list SaveImpTableStruct answered in this test. Call hands it to
    // employee calls that pass no list of their own.
    QString m_empList;

    QString Props() const { return fixture::Props(m_account); }

    // Dispatches by method name. A null list given for an employee means m_empList, while
    // departments and banks get the list exactly as passed. Only these three methods take a list,
    // and an unknown name stops the test run through qFatal.
    host::Value Call(const QString &method, host::Dictionary record, QString list = QString())
    {
        const QString props = Props();
        account::XferUpdateService &s = *m_service;
        if (method == QLatin1String("SaveImpTableStruct"))
            return s.SaveImpTableStruct(props, record);
        if (method == QLatin1String("SaveImpDepData"))
            return s.SaveImpDepData(props, record, list);
        if (method == QLatin1String("SaveImpEmpData"))
            return s.SaveImpEmpData(props, record, list.isNull() ? m_empList : list);
        if (method == QLatin1String("SaveImpBankData"))
            return s.SaveImpBankData(props, record, list);
        if (method == QLatin1String("SaveImpItemRefTypeData"))
            return s.SaveImpItemRefTypeData(props, record);
        if (method == QLatin1String("SaveImpItemRefData"))
            return s.SaveImpItemRefData(props, record);
        if (method == QLatin1String("SaveImpPaItemData"))
            return s.SaveImpPaItemData(props, record);
        if (method == QLatin1String("SaveImpFormulaData"))
            return s.SaveImpFormulaData(props, record);
        if (method == QLatin1String("SaveImpZeroSetData"))
            return s.SaveImpZeroSetData(props, record);
        if (method == QLatin1String("SaveImpTaxInitData"))
            return s.SaveImpTaxInitData(props, record);
        if (method == QLatin1String("SaveImpTaxPaItemData"))
            return s.SaveImpTaxPaItemData(props, record);
        if (method == QLatin1String("SaveImpTaxPaItemRefData"))
            return s.SaveImpTaxPaItemRefData(props, record);
        if (method == QLatin1String("SaveImpTaxPamaData"))
            return s.SaveImpTaxPamaData(props, record);
        if (method == QLatin1String("SaveImpTaxPamaRefData"))
            return s.SaveImpTaxPamaRefData(props, record);
        qFatal("unknown method %s", qPrintable(method));
    }

    // Runs a complete import; each call must answer `expected` (the column-list call is not a Boolean).
    void RunCompleteImport(bool expected)
    {
        // The column-list call is the only one whose answer is not checked as a Boolean.
        for (const Step &step : CompleteImport()) {
            const host::Value result = Call(step.method, step.record);
            if (step.method == QLatin1String("SaveImpTableStruct")) {
                // The answer is one column name, and a tab ends it, the form the storing calls
                // read as a column list, for example "F_Skill\t".
                m_empList = result.toString() + u'\t';
                continue;
            }
            QVERIFY2(host::ToBoolean(result) == expected, qPrintable(step.method + u' ' + m_service->LastRefusal()));
            // A record refused as existing leaves no refusal text, unlike one refused for a
            // missing reference or a bad value.
            QVERIFY2(m_service->LastRefusal().isEmpty(), qPrintable(m_service->LastRefusal()));
            // Stored whole, or refused because the account has the record already.
            const host::StoreNote note = m_service->LastNote();
            // Expected true means every record was stored. Expected false means each was already
            // in the account.
            QCOMPARE(note.cause, expected ? host::RefusalCause::None : host::RefusalCause::Exists);
            // Nothing in CompleteImport lacks a reference, so no record is stored with one left
            // out.
            QVERIFY(note.storedWithout.isEmpty());
        }
    }

    // The account as others see it once the service is released, which is
    // how an import run ends and its last batch of records is committed.
    // The account after the service committed what it stored, as the import
    // has it do at the end of each kind, and let it go.
    Connection Settled()
    {
        // The service may be absent, for example after the preview test reset it, and then there
        // is nothing to commit.
        if (m_service)
            m_service->CommitStored(Props());
        // A fresh service remembers nothing of the records before, so the next call starts a new
        // run.
        m_service = std::make_unique<account::XferUpdateService>();
        return Connection(m_account);
    }

    qint64 Id(const QString &sql, const QVariantList &values = {})
    {
        // Settles before reading, so each Id call also begins a new run.
        return Settled().Scalar(sql, values).toLongLong();
    }

    QStringList EveryRow()
    {
        // Settles first, so the snapshot shows committed rows only.
        Connection c = Settled();
        QStringList rows;
        for (const QString &table : c.db().tables())
            rows += c.Rows(QStringLiteral("SELECT '%1', * FROM %1").arg(table));
        return rows;
    }

private Q_SLOTS:
    void init()
    {
        // Each test gets an empty target account of its own, made by the fixture.
        m_dir = std::make_unique<QTemporaryDir>();
        m_account = fixture::NewAccount(QDir(m_dir->path()), QStringLiteral("target.db"));
        m_service = std::make_unique<account::XferUpdateService>();
        // An old column list must not reach the next test's employee calls.
        m_empList.clear();
    }

    void cleanup()
    {
        // The service goes first, while the account file in the directory still exists.
        m_service.reset();
        m_dir.reset();
    }

    void storesEachKindOnceAndRefusesItAgain()
    {
        // The first run stores every record. The second, on a fresh service, must refuse each one
        // as existing and change no row.
        RunCompleteImport(true);
        const QStringList stored = EveryRow();
        m_service = std::make_unique<account::XferUpdateService>();
        RunCompleteImport(false);
        QCOMPARE(EveryRow(), stored);
        // A record that exists is left as it is, whatever the new one holds.
        QVERIFY(!host::ToBoolean(Call(QStringLiteral("SaveImpDepData"),
                                      Department(QStringLiteral("01"), QStringLiteral("改名的总部"), 9301, 0))));
        QCOMPARE(EveryRow(), stored);
        Connection c = Settled();
        // The class, code and FIsEdit of each stored item. The bank keeps the 0 its record held.
        QCOMPARE(c.Rows(QStringLiteral("SELECT FItemClassID, FNumber, FIsEdit FROM t_pa_item ORDER BY 1, 2")),
                 (QStringList{"2|01|1", "2|01.01|1", "3|000001|1", "81|001|0"}));
        // The formula text keeps its CR LF and its quotes exactly.
        QCOMPARE(c.Scalar(QStringLiteral("SELECT FFormula FROM t_paFormula WHERE FClsID = 1")).toString(),
                 QStringLiteral("实发合计 = 基本工资\r\n如果 类别 = '临时工'"));
        // Exactly the three imported wage items carry FIsEdit 1.
        QCOMPARE(c.Scalar(QStringLiteral("SELECT count(*) FROM t_paitem WHERE FIsEdit = 1")).toInt(), 3);
    }

    void sourceIdentifiersAreMappedThroughNumbersAndNames()
    {
        RunCompleteImport(true);
        const qint64 head =
            Id(QStringLiteral("SELECT FItemID FROM t_pa_item WHERE FNumber = '01' AND FItemClassID = 2"));
        const qint64 finance =
            Id(QStringLiteral("SELECT FItemID FROM t_pa_item WHERE FNumber = '01.01' AND FItemClassID = 2"));
        const qint64 bank =
            Id(QStringLiteral("SELECT FItemID FROM t_pa_item WHERE FNumber = '001' AND FItemClassID = 81"));
        const qint64 group = Id(QStringLiteral("SELECT FItemRefID FROM t_Pa_ItemRef WHERE FNumber = '01'"));
        const qint64 taxItem = Id(QStringLiteral("SELECT FID FROM t_pa_TaxPaItem"));
        // Target ids are the account's own small numbers, not source ids such as 9001 or 601.
        QVERIFY(head > 0 && head < 100 && group < 100);
        Connection c = Settled();
        // The head department is stored with FDetail 0 though its record said 1, because it now
        // has a child. Its child's FParentID is the head's target id, mapped from source id 9001.
        QCOMPARE(
            c.Rows(QStringLiteral(
                       "SELECT FParentID, FLevel, FDetail FROM t_pa_item WHERE FItemID IN (?, ?) ORDER BY FItemID"),
                   {head, finance}),
            (QStringList{"0|1|0", QStringLiteral("%1|2|1").arg(head)}));
        // The employee's department, bank and group are mapped to target ids, and its user column
        // and name are stored as given.
        QCOMPARE(c.Rows(QStringLiteral(
                     "SELECT p.FItemDepID, p.FBankID, p.FEmpGroupID, p.f_Skill, a.FName FROM t_pa_Personal p "
                     "JOIN t_pa_item a ON a.FItemID = p.FItemID")),
                 QStringList{QStringLiteral("%1|%2|%3|珠算|欧阳𠀋").arg(finance).arg(bank).arg(group)});
        // The zero set's two item ids point to the wage items its names gave.
        QCOMPARE(c.Rows(QStringLiteral(
                     "SELECT z.FItemName, l.FItemName FROM t_PAZeroset a JOIN t_paitem z ON z.FItemID = a.FZeroItemID "
                     "JOIN t_paitem l ON l.FItemID = a.FLastItemID WHERE a.FClsID = 1")),
                 QStringList{QStringLiteral("实发合计|本次扣零")});
        QCOMPARE(c.Rows(QStringLiteral(
                     "SELECT r.FID, w.FItemName FROM t_Pa_TaxPaItemRef r JOIN t_paitem w ON w.FItemID = r.FItemID")),
                 QStringList{QStringLiteral("%1|基本工资").arg(taxItem)});
        // The first column compares the setting's table id with the table's id and yields 1. Both
        // of the setting's item ids map from source 900 to the stored tax item.
        QCOMPARE(c.Rows(QStringLiteral(
                     "SELECT s.FTaxID = t.FTaxID, s.FIncomItemID, s.FItemID FROM t_pa_Taxinit s, t_pa_TaxPama t")),
                 QStringList{QStringLiteral("1|%1|%1").arg(taxItem)});
        QCOMPARE(c.Scalar(QStringLiteral(
                              "SELECT count(*) FROM t_pa_TaxPamaRef g JOIN t_pa_TaxPama t ON t.FTaxID = g.FTaxID"))
                     .toInt(),
                 1);
        // What the exchange writes for missing values comes back as Null.
        QCOMPARE(c.Rows(QStringLiteral(
                     "SELECT FEmail IS NULL, FLeaveDate IS NULL, FIndueDate IS NULL, FBirthday FROM t_pa_Personal")),
                 QStringList{QStringLiteral("1|1|1|1990-05-06")});
    }

    void unresolvableReferences()
    {
        RunCompleteImport(true);
        // Employees keep coming in; a reference that cannot be found stays empty.
        host::Dictionary stray = Employee(QStringLiteral("000002"), 9201);
        // The department and group numbers are not in the account, and the bank number is null.
        Set(stray, {{"FDepNumber", QStringLiteral("99")},
                    {"FBankNumber", Null},
                    {"FGroupNumber", QStringLiteral("77")},
                    {"FEmpGroupID", 777}});
        // An employee whose references cannot all be found is still stored.
        QVERIFY(host::ToBoolean(Call(QStringLiteral("SaveImpEmpData"), stray)));
        // Formats LastNote's storedWithout as "kind:key" strings, for example the department kind
        // followed by ":99".
        const auto storedWithout = [this] {
            QStringList missing;
            for (const host::MissingReference &reference : m_service->LastNote().storedWithout)
                missing << QString::number(int(reference.kind)) + u':' + reference.key;
            return missing;
        };
        // The null bank number is no reference at all, so only the department and the group are
        // listed, in that order.
        QCOMPARE(storedWithout(),
                 (QStringList{QString::number(int(host::ReferenceKind::Department)) + QStringLiteral(":99"),
                              QString::number(int(host::ReferenceKind::AuxiliaryItem)) + QStringLiteral(":77")}));
        // References that were not found are stored as 0.
        QCOMPARE(Settled().Rows(QStringLiteral("SELECT p.FItemDepID, p.FBankID, p.FEmpGroupID FROM t_pa_Personal p "
                                               "JOIN t_pa_item a ON a.FItemID = p.FItemID WHERE a.FNumber = '000002'")),
                 QStringList{QStringLiteral("0|0|0")});

        // A department whose parent was not handed over hangs under its nearest coded ancestor, else at the top.
        QVERIFY(host::ToBoolean(Call(QStringLiteral("SaveImpDepData"),
                                     Department(QStringLiteral("01.01.07"), QStringLiteral("出纳组"), 9010, 4242))));
        // Neither 05.01's parent nor any ancestor code exists. It goes to the top at level 1, and
        // the note reports department "05" as missing.
        QVERIFY(host::ToBoolean(Call(QStringLiteral("SaveImpDepData"),
                                     Department(QStringLiteral("05.01"), QStringLiteral("驻外办"), 9011, 4343))));
        QCOMPARE(storedWithout(),
                 QStringList{QString::number(int(host::ReferenceKind::Department)) + QStringLiteral(":05")});
        QCOMPARE(Settled().Rows(
                     QStringLiteral("SELECT a.FNumber, p.FNumber, a.FLevel FROM t_pa_item a LEFT JOIN t_pa_item p "
                                    "ON p.FItemID = a.FParentID WHERE a.FNumber IN ('01.01.07', '05.01') ORDER BY 1")),
                 (QStringList{"01.01.07|01.01|3", "05.01|<null>|1"}));

        // Settings that are nothing without what they refer to are refused whole.
        const QStringList before = EveryRow();
        // Each record here names something absent: a wage item, a reference type or a tax table.
        // The last one names a tax item stored only under category 1 while carrying category 2.
        const QList<Step> refused = {
            {QStringLiteral("SaveImpZeroSetData"), Record({{"FZeroItemID", 1},
                                                           {"FZeroLevel", 1},
                                                           {"FLastItemID", 2},
                                                           {"FZeroName", QStringLiteral("不存在的项目")},
                                                           {"FLastName", QStringLiteral("本次扣零")}})},
            {QStringLiteral("SaveImpItemRefData"), Record({{"FItemRefID", 1},
                                                           {"FType", 1},
                                                           {"FNumber", QStringLiteral("09")},
                                                           {"FName", QStringLiteral("x")},
                                                           {"FTypeName", QStringLiteral("不存在的类别")}})},
            {QStringLiteral("SaveImpTaxPaItemRefData"), Record({{"FID", 1},
                                                                {"FItemID", 1},
                                                                {"Fattrib", 1},
                                                                {"FName", QStringLiteral("应税工资")},
                                                                {"FItemName", QStringLiteral("不存在的项目")}})},
            {QStringLiteral("SaveImpTaxPamaRefData"), Record({{"FTaxID", 1},
                                                              {"FDegree", 2},
                                                              {"Fmindeg", 0},
                                                              {"Fmaxdeg", 1},
                                                              {"FtaxRate", 0.1},
                                                              {"Faddition", 0},
                                                              {"FTaxName", QStringLiteral("不存在的税率表")}})},
            {QStringLiteral("SaveImpTaxInitData"), Record({{"FTaxInID", 2},
                                                           {"FName", QStringLiteral("新个税")},
                                                           {"FTaxID", 1},
                                                           {"FIncomItemID", 1},
                                                           {"FTaxPeriod", QStringLiteral("月")},
                                                           {"FCurrencyID", QStringLiteral("RMB")},
                                                           {"FExchangeR", 1},
                                                           {"FItemID", 1},
                                                           {"Fbasic", 0},
                                                           {"Fotherexp", 0},
                                                           {"FTaxName", QStringLiteral("工资薪金所得税率表")},
                                                           {"FIncomName", QStringLiteral("应税工资")},
                                                           {"FItemName", QStringLiteral("不存在的税目")}})},
            {QStringLiteral("SaveImpTaxPaItemRefData"), Record({{"FID", 1},
                                                                {"FItemID", 1},
                                                                {"Fattrib", 1},
                                                                {"FName", QStringLiteral("应税工资")},
                                                                {"FItemName", QStringLiteral("基本工资")}},
                                                               2)},
        };
        // The missing reference each refused record must report, paired by index with the records
        // above.
        const QList<host::MissingReference> missing = {
            {host::ReferenceKind::WageItem, QStringLiteral("不存在的项目")},
            {host::ReferenceKind::AuxiliaryType, QStringLiteral("不存在的类别")},
            {host::ReferenceKind::WageItem, QStringLiteral("不存在的项目")},
            {host::ReferenceKind::TaxTable, QStringLiteral("不存在的税率表")},
            {host::ReferenceKind::TaxItem, QStringLiteral("不存在的税目")},
            {host::ReferenceKind::TaxItem, QStringLiteral("应税工资")},
        };
        for (qsizetype i = 0; i < refused.size(); ++i) {
            QVERIFY(!host::ToBoolean(Call(refused.at(i).method, refused.at(i).record)));
            // The refusal text says the reference is not in the account.
            QVERIFY2(m_service->LastRefusal().contains(QLatin1String("not in the account")),
                     qPrintable(m_service->LastRefusal()));
            const host::StoreNote note = m_service->LastNote();
            QCOMPARE(note.cause, host::RefusalCause::MissingReference);
            QCOMPARE(int(note.reference.kind), int(missing.at(i).kind));
            QCOMPARE(note.reference.key, missing.at(i).key);
        }
        // Refused records change nothing, so the account matches the snapshot taken before them.
        QCOMPARE(EveryRow(), before);
    }

    // Grades and compositions carry no category of their own: they follow the
    // file's identifier to the tax table or tax item this run stored or
    // found, in whatever category (with none chosen, each keeps its own).
    // One whose table or item this run refused is refused for that, never
    // matched to another of the same name: with a category chosen, two
    // tables of the file by one name are one, and the second one's grades
    // are not the first's.
    void taxReferencesFollowTheRecordsOfTheRun()
    {
        // The first run puts one tax table and its grade into the account under category 1.
        RunCompleteImport(true);
        Settled(); // a new run, with 工资薪金所得税率表 of category 1 in the account before it
        // A tax table record with a file id, a name and its category.
        const auto table = [](int id, const QString &name, int category) {
            return Record({{"FTaxID", id}, {"FName", name}}, category);
        };
        // A grade names its table both by the file's id and by FTaxName. Which one the service
        // follows is what this test checks.
        const auto grade = [](int table, int degree, const QString &name, int category) {
            return Record({{"FTaxID", table},
                           {"FDegree", degree},
                           {"Fmindeg", 0},
                           {"Fmaxdeg", 1},
                           {"FtaxRate", 0.1},
                           {"Faddition", 0},
                           {"FTaxName", name}},
                          category);
        };
        // 81 characters, more than the account holds for a tax table or tax item name, so those
        // records are refused with ValueNotHeld.
        const QString tooLong(81, u'长');
        struct Expected {
            QString method;
            host::Dictionary record;
            host::RefusalCause cause;
        };
        const QList<Expected> steps = {
            // No category chosen: a grade comes with 0 and finds its table of category 2.
            {QStringLiteral("SaveImpTaxPamaData"), table(1, QStringLiteral("劳务表"), 2), host::RefusalCause::None},
            {QStringLiteral("SaveImpTaxPamaRefData"), grade(1, 1, QStringLiteral("劳务表"), 0),
             host::RefusalCause::None},
            // A table the account had before the run: its grades are matched against its own.
            {QStringLiteral("SaveImpTaxPamaData"), table(950, QStringLiteral("工资薪金所得税率表"), 1),
             host::RefusalCause::Exists},
            {QStringLiteral("SaveImpTaxPamaRefData"), grade(950, 1, QStringLiteral("工资薪金所得税率表"), 0),
             host::RefusalCause::Exists},
            {QStringLiteral("SaveImpTaxPamaRefData"), grade(950, 2, QStringLiteral("工资薪金所得税率表"), 0),
             host::RefusalCause::None},
            // Category 1 chosen: the file's second table by one name is the first one, refused.
            {QStringLiteral("SaveImpTaxPamaData"), table(2, QStringLiteral("稿酬表"), 1), host::RefusalCause::None},
            {QStringLiteral("SaveImpTaxPamaRefData"), grade(2, 1, QStringLiteral("稿酬表"), 1),
             host::RefusalCause::None},
            {QStringLiteral("SaveImpTaxPamaData"), table(3, QStringLiteral("稿酬表"), 1), host::RefusalCause::Exists},
            {QStringLiteral("SaveImpTaxPamaRefData"), grade(3, 1, QStringLiteral("稿酬表"), 1),
             host::RefusalCause::ReferenceRefused},
            {QStringLiteral("SaveImpTaxPamaRefData"), grade(3, 2, QStringLiteral("稿酬表"), 1),
             host::RefusalCause::ReferenceRefused},
            // Refused for a value the account cannot hold.
            {QStringLiteral("SaveImpTaxPamaData"), table(4, tooLong, 1), host::RefusalCause::ValueNotHeld},
            {QStringLiteral("SaveImpTaxPamaRefData"), grade(4, 1, tooLong, 1), host::RefusalCause::ReferenceRefused},
            {QStringLiteral("SaveImpTaxPaItemData"), Record({{"FID", 5}, {"FName", tooLong}}),
             host::RefusalCause::ValueNotHeld},
            {QStringLiteral("SaveImpTaxPaItemRefData"),
             Record({{"FID", 5},
                     {"FItemID", 700},
                     {"Fattrib", 1},
                     {"Fname", tooLong},
                     {"FItemName", QStringLiteral("基本工资")}}),
             host::RefusalCause::ReferenceRefused},
        };
        // Each step's answer must be true exactly when no refusal cause is expected, and its note
        // must carry the expected cause.
        for (const Expected &step : steps) {
            const bool stored = host::ToBoolean(Call(step.method, step.record));
            const host::StoreNote note = m_service->LastNote();
            // The failure message shows the method, the grade's degree if it has one, and the
            // refusal text.
            const QByteArray where = (step.method + u' ' + step.record.GetValue(QStringLiteral("FDegree")).toString() +
                                      u' ' + m_service->LastRefusal())
                                         .toUtf8();
            QVERIFY2(stored == (step.cause == host::RefusalCause::None), where);
            QVERIFY2(note.cause == step.cause, where);
            // The reason names the table or item by its name in the file.
            if (step.cause == host::RefusalCause::ReferenceRefused)
                QCOMPARE(note.reference.key,
                         step.record
                             .GetValue(step.method.contains(QLatin1String("TaxPama")) ? QStringLiteral("FTaxName")
                                                                                      : QStringLiteral("FName"))
                             .toString());
        }
        // Four grades are stored: the two of the table the account already had, the one of the
        // first table of the category 1 pair, and the one of the category 2 table. The second
        // table of that pair and the overlong ones add none.
        QCOMPARE(Settled().Rows(QStringLiteral("SELECT t.FClsID, t.FName, g.FDegree FROM t_pa_TaxPamaRef g "
                                               "JOIN t_pa_TaxPama t ON t.FTaxID = g.FTaxID ORDER BY 1, 2, 3")),
                 (QStringList{"1|工资薪金所得税率表|1", "1|工资薪金所得税率表|2", "1|稿酬表|1", "2|劳务表|1"}));
    }

    // A preview stores every record as a run would, columns included, and
    // leaves nothing: on a file not a byte changed.
    void previewLeavesTheAccountAsItWas()
    {
        const QStringList before = EveryRow();
        // On a server, or when the file cannot be opened, both readings are empty and the byte
        // comparison tells nothing.
        const auto fileBytes = [this] {
            QFile file(m_account);
            return fixture::OnServer() || !file.open(QIODevice::ReadOnly) ? QByteArray() : file.readAll();
        };
        // The service is released so the bytes are read with no service attached.
        m_service.reset();
        const QByteArray bytesBefore = fileBytes();
        m_service = std::make_unique<account::XferUpdateService>();
        // The preview must begin before anything is stored in this run.
        m_service->BeginPreview(Props());
        RunCompleteImport(true);
        // Committing a preview ends it without a refusal and leaves the account as it was.
        m_service->CommitStored(Props());
        QCOMPARE(m_service->LastNote().cause, host::RefusalCause::None);
        m_service.reset();
        QCOMPARE(fileBytes(), bytesBefore);
        QCOMPARE(EveryRow(), before);
        // A preview begins before anything is stored.
        Call(QStringLiteral("SaveImpPaItemData"), WageItem(1, QStringLiteral("基本工资")));
        QVERIFY_THROWS_EXCEPTION(host::Error, m_service->BeginPreview(Props()));
    }

    void departmentWithoutDetailRow()
    {
        // Source id 0 and parent 0. The detail fields are then made null, as for a department the
        // file has no detail row for.
        host::Dictionary record = Department(QStringLiteral("03"), QStringLiteral("后勤部"), 0, 0);
        Set(record, {{"FItemID", Null}, {"FNote", Null}, {"FDepMemoryCode", Null}});
        QVERIFY(host::ToBoolean(Call(QStringLiteral("SaveImpDepData"), record)));
        // The department still gets its detail row, linked to the new item, with the empty values
        // stored as NULL. It is the only department in the account.
        QCOMPARE(
            Settled().Rows(QStringLiteral("SELECT d.FItemID = a.FItemID, d.FNote, d.FDepMemoryCode FROM t_pa_item a "
                                          "JOIN t_pa_Department d ON d.FItemID = a.FItemID")),
            QStringList{QStringLiteral("1|<null>|<null>")});
    }

    void badValuesRefuseTheWholeRecord_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        // Each row names one method, one field and a value that field cannot hold. For example,
        // f_Skill's descriptor allows 20 characters, so 21 are refused, and 2023 has no such date
        // as the 45th of the 13th month.
        QTest::newRow("text in a number field") << "SaveImpBankData"
                                                << "FLong" << QVariant(QStringLiteral("十九"));
        QTest::newRow("fraction in a whole number") << "SaveImpBankData"
                                                    << "FLong" << QVariant(19.5);
        QTest::newRow("no date") << "SaveImpEmpData"
                                 << "FBirthday" << QVariant(QStringLiteral("1990-13-45"));
        QTest::newRow("oversized name") << "SaveImpEmpData"
                                        << "FName" << QVariant(QString(256, u'张'));
        QTest::newRow("oversized user text") << "SaveImpEmpData"
                                             << "f_Skill" << QVariant(QString(21, u'x'));
        QTest::newRow("empty number") << "SaveImpDepData"
                                      << "FNumber" << QVariant(QStringLiteral(""));
        QTest::newRow("missing number") << "SaveImpBankData"
                                        << "FNumber" << QVariant();
        QTest::newRow("text in a rate") << "SaveImpTaxPamaRefData"
                                        << "FtaxRate" << QVariant(QStringLiteral("3%"));
        QTest::newRow("oversized formula name") << "SaveImpFormulaData"
                                                << "FForName" << QVariant(QString(81, u'公'));
    }

    void badValuesRefuseTheWholeRecord()
    {
        QFETCH(QString, method);
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QList<Step> steps = CompleteImport();
        for (Step &step : steps) {
            // Only the first record of the method is changed. For departments that is the head,
            // "01".
            if (step.method == method) {
                step.record.SetValue(field, value);
                break;
            }
        }
        for (const Step &step : steps) {
            if (step.method == QLatin1String("SaveImpTableStruct")) {
                m_empList = Call(step.method, step.record).toString() + u'\t';
                continue;
            }
            if (step.method != method) {
                // Records before the bad one are stored without checking the answer. The loop ends
                // at the bad one, so nothing after it is called.
                Call(step.method, step.record);
                continue;
            }
            // EveryRow settles, so the bad record goes to a fresh service that has the earlier
            // records only as committed rows.
            const QStringList before = EveryRow();
            QVERIFY(!host::ToBoolean(Call(step.method, step.record)));
            // The refusal text must name the field in some letter case.
            QVERIFY2(m_service->LastRefusal().contains(field, Qt::CaseInsensitive),
                     qPrintable(m_service->LastRefusal()));
            const host::StoreNote note = m_service->LastNote();
            QCOMPARE(note.cause, host::RefusalCause::ValueNotHeld);
            QCOMPARE(note.column.toLower(), field.toLower());
            // A null value is reported as a null QString, and any other value as its text.
            QCOMPARE(note.value, value.isNull() ? QString() : value.toString());
            QCOMPARE(EveryRow(), before);
            return;
        }
        QFAIL("no call of that method");
    }

    // Items stored or found are remembered for the run: one refused must not be.
    void aRefusedItemIsStoredWhenItComesBackRight_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        // Each row names a field and a value that make a new record be refused.
        QTest::newRow("employee, user text too long") << "SaveImpEmpData"
                                                      << "f_Skill" << QVariant(QString(21, u'x'));
        QTest::newRow("employee, no date") << "SaveImpEmpData"
                                           << "FBirthday" << QVariant(QStringLiteral("1990-13-45"));
        QTest::newRow("employee, a day the month lacks") << "SaveImpEmpData"
                                                         << "FHireDate" << QVariant(QStringLiteral("2023-02-29"));
        QTest::newRow("department, no whole number") << "SaveImpDepData"
                                                     << "FParentID" << QVariant(QStringLiteral("x"));
        QTest::newRow("bank, text in a number") << "SaveImpBankData"
                                                << "FLong" << QVariant(QStringLiteral("十九"));
    }

    void aRefusedItemIsStoredWhenItComesBackRight()
    {
        QFETCH(QString, method);
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        for (const Step &step : CompleteImport()) {
            if (step.method == QLatin1String("SaveImpTableStruct")) {
                m_empList = Call(step.method, step.record).toString() + u'\t';
                continue;
            }
            if (step.method != method) {
                QVERIFY(host::ToBoolean(Call(step.method, step.record)));
                continue;
            }
            host::Dictionary wrong = step.record;
            wrong.SetValue(field, value);
            // The wrong record is refused for its value and leaves a refusal text.
            QVERIFY(!host::ToBoolean(Call(step.method, wrong)));
            QVERIFY2(!m_service->LastRefusal().isEmpty(), "refused for its value");
            // The same item, now right, is stored. A refused record is not remembered as stored or
            // found in the run.
            QVERIFY2(host::ToBoolean(Call(step.method, step.record)), qPrintable(m_service->LastRefusal()));
            // A third call with the same record is refused as existing and leaves no refusal text.
            QVERIFY(!host::ToBoolean(Call(step.method, step.record)));
            QVERIFY(m_service->LastRefusal().isEmpty());
            return;
        }
        QFAIL("no call of that method");
    }

    // An item the account has is refused as existing, whatever values its record holds.
    void anExistingItemIsNeverRefusedForItsValues_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        // Values that would be refused in a new record.
        QTest::newRow("employee, oversized name") << "SaveImpEmpData"
                                                  << "FName" << QVariant(QString(256, u'张'));
        QTest::newRow("employee, user text too long") << "SaveImpEmpData"
                                                      << "f_Skill" << QVariant(QString(21, u'x'));
        QTest::newRow("department, no whole number") << "SaveImpDepData"
                                                     << "FParentID" << QVariant(QStringLiteral("x"));
        QTest::newRow("bank, text in a flag") << "SaveImpBankData"
                                              << "FIsEdit" << QVariant(QStringLiteral("x"));
    }

    void anExistingItemIsNeverRefusedForItsValues()
    {
        QFETCH(QString, method);
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        RunCompleteImport(true);
        m_service = std::make_unique<account::XferUpdateService>(); // nothing remembered of the first run
        const QStringList before = EveryRow();
        for (const Step &step : CompleteImport()) {
            if (step.method != method)
                continue;
            host::Dictionary wrong = step.record;
            wrong.SetValue(field, value);
            // The item is in the account, so it is refused as existing before its values are
            // looked at, and there is no refusal text.
            QVERIFY(!host::ToBoolean(Call(step.method, wrong)));
            QVERIFY2(m_service->LastRefusal().isEmpty(), qPrintable(m_service->LastRefusal()));
            QCOMPARE(EveryRow(), before);
            return;
        }
        QFAIL("no call of that method");
    }

    // Keys of a record match in any letter case, whatever spelling the account's columns have.
    void recordKeysInAnyLetterCase()
    {
        // The first run's account, stored from keys spelt as the builders spell them, is the
        // reference dump.
        RunCompleteImport(true);
        Settled();
        const QMap<QString, QStringList> asSpelt = fixture::DumpAccount(m_account, 1);
        QVERIFY(!asSpelt.value(QStringLiteral("employees")).isEmpty());
        for (const bool upper : {true, false}) {
            // A new account for each case in the same directory, so cleanup removes them all.
            m_account = fixture::NewAccount(QDir(m_dir->path()),
                                            upper ? QStringLiteral("upper.db") : QStringLiteral("lower.db"));
            m_service = std::make_unique<account::XferUpdateService>();
            for (const Step &step : CompleteImport()) {
                host::Dictionary record;
                // Same values, and every key, FClsID included, in all upper or all lower case.
                for (int i = 0; i < step.record.Count(); ++i)
                    record.SetValue(upper ? step.record.KeyAt(i).toUpper() : step.record.KeyAt(i).toLower(),
                                    step.record.ValueAt(i));
                const host::Value result = Call(step.method, record);
                if (step.method == QLatin1String("SaveImpTableStruct"))
                    m_empList = result.toString() + u'\t';
                else
                    QVERIFY2(host::ToBoolean(result), qPrintable(step.method + u' ' + m_service->LastRefusal()));
            }
            Settled();
            // Each account must dump the same as the one stored from the usual spelling.
            QCOMPARE(fixture::DumpAccount(m_account, 1), asSpelt);
        }
    }

    void userColumnsAreCreatedOnceAndFilledByTheColumnList()
    {
        QStringList list;
        // Four user columns for bank items, class 81, each with its own type and precision.
        const QList<std::tuple<QString, int, int>> columns = {{QStringLiteral("F_Grade"), 200, 4},
                                                              {QStringLiteral("F_Due"), 135, 0},
                                                              {QStringLiteral("F_Rate"), 5, 0},
                                                              {QStringLiteral("F_Count"), 3, 0}};
        for (const auto &[name, type, precision] : columns) {
            host::Dictionary descriptor = Descriptor(81, name, type, precision);
            list.append(m_service->SaveImpTableStruct(Props(), descriptor).toString());
        }
        // Each call answers the column's name as the account now spells it.
        QCOMPARE(list, (QStringList{"F_Grade", "F_Due", "F_Rate", "F_Count"}));
        const QStringList schema = EveryRow();
        // The same column again, padded, in other letter case and with another type. It answers
        // the existing spelling and leaves every row as it was.
        host::Dictionary again = Descriptor(81, QStringLiteral("  f_grade "), 3, 0);
        QCOMPARE(m_service->SaveImpTableStruct(Props(), again).toString(), QStringLiteral("F_Grade"));
        QCOMPARE(EveryRow(), schema);

        // The tab-joined list with a tab at its end, for example
        // "F_Grade\tF_Due\tF_Rate\tF_Count\t".
        QString columnList = list.join(u'\t') + u'\t';
        host::Dictionary bank = Bank(QStringLiteral("002"), 9101);
        // The quote in F_Grade is kept, the date and time are stored as the date alone, and the
        // text "12" goes into the number column as 12.
        Set(bank, {{"F_Grade", QStringLiteral("A'1")},
                   {"F_Due", QStringLiteral("2024-01-31 00:00:00")},
                   {"F_Rate", 0.125},
                   {"F_Count", QStringLiteral("12")}});
        QVERIFY(host::ToBoolean(m_service->SaveImpBankData(Props(), bank, columnList)));
        host::Dictionary blanks = Bank(QStringLiteral("003"), 9102);
        // A single blank and 1900-01-01 come back as NULL, while the zeros stay 0.
        Set(blanks,
            {{"F_Grade", QStringLiteral(" ")}, {"F_Due", QStringLiteral("1900-01-01")}, {"F_Rate", 0}, {"F_Count", 0}});
        QVERIFY(host::ToBoolean(m_service->SaveImpBankData(Props(), blanks, columnList)));
        QCOMPARE(Settled().Rows(
                     QStringLiteral("SELECT a.FNumber, b.F_Grade, b.F_Due, b.F_Rate, b.F_Count FROM t_pa_BankName b "
                                    "JOIN t_pa_item a ON a.FItemID = b.FItemID ORDER BY 1")),
                 (QStringList{"002|A'1|2024-01-31|0.125|12", "003|<null>|<null>|0|0"}));
    }

    void hostileColumnNamesChangeNothing_data()
    {
        QTest::addColumn<int>("itemClass");
        QTest::addColumn<QString>("name");
        // Each name is refused: statement or comment text, quotes, an inner blank, characters that
        // are not letters, 72 characters, no F_ prefix, a fixed column, or item class 5, which has
        // no user columns.
        QTest::newRow("statement") << 3 << "F_X TEXT); DROP TABLE t_pa_item; --";
        QTest::newRow("second statement") << 3 << "F_X; DELETE FROM t_pa_item";
        QTest::newRow("comment") << 2 << "F_X--";
        QTest::newRow("quoted") << 81 << "F_\"X\"";
        QTest::newRow("blank inside") << 3 << "F_X Y";
        QTest::newRow("not a letter") << 3 << "F_工号☃";
        QTest::newRow("too long") << 3 << QStringLiteral("F_") + QString(70, u'A');
        QTest::newRow("no prefix") << 3 << "Grade";
        QTest::newRow("fixed column") << 3 << "FName";
        QTest::newRow("class without columns") << 5 << "F_Grade";
    }

    void hostileColumnNamesChangeNothing()
    {
        QFETCH(int, itemClass);
        QFETCH(QString, name);
        const QStringList before = EveryRow();
        // Counts the employee table's columns through QSqlRecord, so an added column would show
        // even with no row changed.
        const int columns = Settled().db().record(QStringLiteral("t_pa_Personal")).count();
        host::Dictionary descriptor = Descriptor(itemClass, name, 200, 20);
        // The descriptor is refused by an exception, not by a false answer.
        QVERIFY_THROWS_EXCEPTION(host::Error, m_service->SaveImpTableStruct(Props(), descriptor));
        QCOMPARE(EveryRow(), before);
        QCOMPARE(Settled().db().record(QStringLiteral("t_pa_Personal")).count(), columns);

        // A column list is checked the same way: nothing of the record is stored.
        QString list = name + QStringLiteral("\t");
        // The same name in an employee's column list also throws, and nothing of the employee is
        // stored.
        host::Dictionary employee = Employee(QStringLiteral("000009"), 9209);
        QVERIFY_THROWS_EXCEPTION(host::Error, m_service->SaveImpEmpData(Props(), employee, list));
        QCOMPARE(EveryRow(), before);
    }

    void columnListNamingAnAbsentColumnIsAnError()
    {
        // A bank stored earlier in the run stays when a later call fails and ends the run.
        QString banks;
        // An empty column list means the bank record carries no user columns.
        host::Dictionary bank = Bank(QStringLiteral("001"), 9100);
        QVERIFY(host::ToBoolean(m_service->SaveImpBankData(Props(), bank, banks)));
        // A column list naming a column the account does not have.
        QString list = QStringLiteral("F_Missing\t");
        host::Dictionary employee = Employee(QStringLiteral("000009"), 9209);
        try {
            m_service->SaveImpEmpData(Props(), employee, list);
            QFAIL("stored");
        } catch (const host::Error &e) {
            // The error names the absent column.
            QVERIFY2(e.description().contains(QLatin1String("F_Missing")), qPrintable(e.description()));
        }
        // Only the bank is left in the account.
        QCOMPARE(Settled().Rows(QStringLiteral("SELECT FItemClassID, FNumber FROM t_pa_item")), QStringList{"81|001"});
    }

    // On a server, employees wait and go to the account several at a time;
    // on a file each call answers at once. Either way each record gets its
    // own outcome, in the order handed over: a new one, one the account has,
    // the same number twice, and one that a rule of the account refuses only
    // once it is there (no two employees with one identity card), which
    // costs no other record its place.
    void eachRecordKeepsItsOwnOutcomeWhenOutcomesWait()
    {
        QString list;
        host::Dictionary first = Employee(QStringLiteral("E00"), 500);
        // E00 is stored first, with the card number Employee gives.
        QVERIFY(host::ToBoolean(m_service->SaveImpEmpData(Props(), first, list)));
        // The unique card index is added straight to the account, so only the account itself
        // refuses a second employee with one card.
        Settled().Exec(QStringLiteral("CREATE UNIQUE INDEX ix_one_card ON t_pa_Personal (FID)"));
        // A fresh service knows E00 only from the account.
        m_service = std::make_unique<account::XferUpdateService>();

        // Answers whether outcomes may wait, and the test expects true only on a server.
        const bool waits = m_service->AllowPendingOutcomes(Props());
        QCOMPARE(waits, fixture::OnServer());
        struct Case {
            const char *number;
            const char *card;
            bool stored;
            host::RefusalCause cause;
        };
        // E00 exists already and the second E01 repeats a number of this run, so both are refused
        // as existing. E03 reuses card A1 and is refused by the index. E04 after it is still
        // stored.
        const QList<Case> cases{
            {"E01", "A1", true, host::RefusalCause::None},
            {"E00", "A2", false, host::RefusalCause::Exists},
            {"E02", "A3", true, host::RefusalCause::None},
            {"E01", "A4", false, host::RefusalCause::Exists},
            {"E03", "A1", false, host::RefusalCause::ConcurrentWrite},
            {"E04", "A5", true, host::RefusalCause::None},
        };
        std::vector<host::SettledRecord> outcomes;
        const auto take = [&] {
            for (host::SettledRecord &settled : m_service->TakeSettled())
                outcomes.push_back(std::move(settled));
        };
        for (int i = 0; i < cases.size(); ++i) {
            // Source ids 501 and up, one for each case.
            host::Dictionary employee = Employee(QLatin1String(cases[i].number), 501 + i);
            Set(employee, {{"FID", QLatin1String(cases[i].card)}});
            const host::Value result = m_service->SaveImpEmpData(Props(), employee, list);
            if (waits) {
                // A waiting call answers null, and outcomes that have settled so far are taken as
                // they come.
                QVERIFY(host::IsNull(result));
                take();
            } else {
                outcomes.push_back({host::ToBoolean(result), m_service->LastNote()});
            }
        }
        if (waits) {
            // Committing sends what still waits. Its outcomes are taken last, so together they
            // follow the order of the calls.
            m_service->CommitStored(Props());
            take();
        }
        // One outcome for each record, in the order handed over.
        QCOMPARE(outcomes.size(), std::size_t(cases.size()));
        for (int i = 0; i < cases.size(); ++i) {
            QCOMPARE(outcomes[i].stored, cases[i].stored);
            QCOMPARE(outcomes[i].note.cause, cases[i].cause);
        }
        Connection c = Settled();
        // E00 keeps its first card, and the refused E03 is not in the account.
        QCOMPARE(c.Rows(QStringLiteral("SELECT i.FNumber, p.FID FROM t_pa_item i JOIN t_pa_Personal p ON p.FItemID = "
                                       "i.FItemID WHERE i.FItemClassID = 3 ORDER BY i.FNumber")),
                 QStringList({QStringLiteral("E00|11010119900506002X"), QStringLiteral("E01|A1"),
                              QStringLiteral("E02|A3"), QStringLiteral("E04|A5")}));
        QCOMPARE(c.Scalar(QStringLiteral("SELECT count(*) FROM t_pa_item WHERE FItemClassID = 3")).toInt(), 4);
    }

    // Records that wait go to a server many at once, each value written into
    // an array's text: what the text must escape arrives as it was given.
    // One text per case: a statement the server refuses is redone record by
    // record, which would hide a text that reads back as another.
    void awkwardTextsArriveAsGiven_data()
    {
        QTest::addColumn<QString>("text");
        // Each text has something an array's text form must escape or keep: quotes, backslashes,
        // braces and commas, the word NULL, an empty text, padding, a line break, single quotes
        // and wide commas.
        QTest::newRow("quotes") << QStringLiteral("say \"hi\"");
        QTest::newRow("backslash inside") << QStringLiteral("back\\slash");
        QTest::newRow("backslash last") << QStringLiteral("C:\\pay\\");
        QTest::newRow("braces and commas") << QStringLiteral("{a,b}");
        QTest::newRow("the word NULL") << QStringLiteral("NULL");
        QTest::newRow("empty") << QString(QLatin1String(""));
        QTest::newRow("padded") << QStringLiteral("  padded  ");
        QTest::newRow("line break") << QStringLiteral("line\nbreak");
        QTest::newRow("single quotes") << QStringLiteral("'quoted'");
        QTest::newRow("wide commas") << QStringLiteral("逗号，和,comma");
    }

    void awkwardTextsArriveAsGiven()
    {
        QFETCH(QString, text);
        // On a file outcomes do not wait, and each call stores at once.
        m_service->AllowPendingOutcomes(Props());
        QString list;
        // Three employees with the same text, so on a server they travel together.
        for (int i = 0; i < 3; ++i) {
            host::Dictionary employee = Employee(QStringLiteral("W%1").arg(i), 700 + i);
            Set(employee, {{"FAddress", text}});
            m_service->SaveImpEmpData(Props(), employee, list);
        }
        // Joining with NULL gives NULL, so the prefix shows an empty text stored as NULL as a
        // difference. It also keeps padding visible in the rows.
        const QStringList stored = Settled().Rows(
            QStringLiteral("SELECT 'text:' || p.FAddress FROM t_pa_item i JOIN t_pa_Personal p ON p.FItemID = "
                           "i.FItemID WHERE i.FItemClassID = 3 AND i.FNumber LIKE 'W%' ORDER BY i.FNumber"));
        // Three copies of the prefixed text, in code order.
        QCOMPARE(stored, QStringList(3, QStringLiteral("text:") + text));
    }

    // A batch that grew old while a statement was on its way commits when
    // the answer comes; the records after it go into a batch of their own.
    void batchAgedWhileAStatementWasOnItsWay()
    {
        const bool waits = m_service->AllowPendingOutcomes(Props());
        QString list;
        std::size_t stored = 0;
        // Saves employees B0000 upward. Source ids start at 2000, and codes are padded to four
        // digits, for example 7 becomes "B0007".
        const auto save = [&](int from, int to) {
            for (int i = from; i < to; ++i) {
                host::Dictionary employee = Employee(QStringLiteral("B%1").arg(i, 4, 10, QLatin1Char('0')), 2000 + i);
                // No reference to look up: nothing but the next chunk takes the answer.
                Set(employee, {{"FDepNumber", QString()}, {"FGroupNumber", QString()}, {"FBankNumber", QString()}});
                const host::Value result = m_service->SaveImpEmpData(Props(), employee, list);
                // On a file each call answers at once and is counted here. On a server the count
                // comes from TakeSettled after the commit.
                stored += !waits && host::ToBoolean(result) ? 1 : 0;
            }
        };
        save(0, 260); // on a server the first chunk is on its way now
        // Waits 100 ms past the batch age limit, so the waiting batch is older than allowed when
        // the next records come.
        QTest::qSleep(int(account::AccountBatch::BatchMilliseconds) + 100);
        save(260, 600);
        // Commits whatever still waits, then counts the settled outcomes.
        m_service->CommitStored(Props());
        for (const host::SettledRecord &settled : m_service->TakeSettled())
            stored += settled.stored ? 1 : 0;
        // All 600 records are stored, counted both by their outcomes and in the account.
        QCOMPARE(stored, std::size_t(600));
        QCOMPARE(Settled().Scalar(QStringLiteral("SELECT count(*) FROM t_pa_item WHERE FNumber LIKE 'B%'")).toInt(),
                 600);
    }

    void anotherAccountInThePropsIsServedToo()
    {
        // The service has already served the test's own account.
        RunCompleteImport(true);
        const QString other = fixture::NewAccount(QDir(m_dir->path()), QStringLiteral("other.db"));
        QString list;
        host::Dictionary bank = Bank(QStringLiteral("001"), 9100);
        // A Props string naming another account sends the record there.
        QVERIFY(host::ToBoolean(m_service->SaveImpBankData(fixture::Props(other), bank, list)));
        Settled();
        // The other account holds only this one item.
        QCOMPARE(Connection(other).Scalar(QStringLiteral("SELECT count(*) FROM t_pa_item")).toInt(), 1);
        host::Dictionary noAccount = Bank(QStringLiteral("004"), 9104);
        // Props that name no account make the call throw.
        QVERIFY_THROWS_EXCEPTION(host::Error,
                                 m_service->SaveImpBankData(QStringLiteral("Language=CHS;"), noAccount, list));
    }
};

// Entry point for the suite runner. It passes the command line on to QTest::qExec for this test
// object.
int RunXferUpdateTests(int argc, char **argv)
{
    XferUpdateTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_xfer_update.moc"
