/*
 * Tests the XferInfo service's GetList, which returns a dictionary of record sets keyed by list
 * name, chosen by the kind switches in a parameters dictionary. Each test builds parameters with
 * Params and calls the service against a demo account made once in initTestCase. It then reads the
 * answer through List and Walk and compares it with counts queried straight from the account
 * through a fixture Connection. The parameters also carry the payroll category in ClsID and range
 * conditions in DepFilter and EmpFilter. A range condition of any other form, or a descriptor
 * column name the service refuses, makes GetList throw host::Error.
 */
#include "SuiteFixtures.h"

#include "host/DataService.h"
#include "host/Error.h"
#include "host/RecordSet.h"

#include <QTemporaryDir>
#include <QTest>

using fixture::Connection;

namespace {

// Every list name GetList can answer with all kinds switched on. ItemPropDesc comes back whatever
// the kinds, and the tests walk this list to check each name both ways: present when expected and
// absent otherwise.
const QStringList AllLists = {
    QStringLiteral("ItemPropDesc"), QStringLiteral("DepItem"),    QStringLiteral("Dep"),
    QStringLiteral("EmpItem"),      QStringLiteral("Emp"),        QStringLiteral("BankItem"),
    QStringLiteral("Bank"),         QStringLiteral("PaItem"),     QStringLiteral("Formula"),
    QStringLiteral("Zero"),         QStringLiteral("TaxInit"),    QStringLiteral("TaxPama"),
    QStringLiteral("TaxPamaRef"),   QStringLiteral("TaxPaItem"),  QStringLiteral("TaxPaItemRef"),
    QStringLiteral("ItemRef"),      QStringLiteral("ItemRefType")};
// Every kind switch. Params turns each into a true entry; Tax brings five lists and Ref two, as
// the data rows of listsFollowTheKindSwitches show.
const QStringList AllKinds = {QStringLiteral("Dep"),    QStringLiteral("Emp"),     QStringLiteral("Bank"),
                              QStringLiteral("PaItem"), QStringLiteral("Formula"), QStringLiteral("Zero"),
                              QStringLiteral("Tax"),    QStringLiteral("Ref")};

// Kinds not named are left out of the dictionary rather than set false. Category 0 asks for every
// payroll category, and an empty filter asks for no range.
host::Dictionary Params(const QStringList &kinds, int category = 0, const QString &depFilter = {},
                        const QString &empFilter = {})
{
    host::Dictionary params;
    params.SetValue(QStringLiteral("ObjectFile"), QStringLiteral("/tmp/out.mdb"));
    for (const QString &kind : kinds)
        params.SetValue(kind, true);
    params.SetValue(QStringLiteral("DepName"), QStringLiteral("部门"));
    params.SetValue(QStringLiteral("FIsEdit"), 0);
    params.SetValue(QStringLiteral("DepFilter"), depFilter);
    params.SetValue(QStringLiteral("EmpFilter"), empFilter);
    params.SetValue(QStringLiteral("ClsID"), category);
    return params;
}

host::RecordSetPtr List(const host::Dictionary &lists, const QString &name)
{
    // Converts the named entry to a record-set pointer. The column test checks the pointer with
    // QVERIFY before using it.
    return lists.GetValue(name).value<host::RecordSetPtr>();
}

// Walks a list as the export does: move last, move first, count, then row by row.
QStringList Walk(const host::RecordSetPtr &set, const QString &field)
{
    QStringList values;
    // Going to the last row before the first is the order the export uses, so RecordCount is read
    // after the set has been run to its end, not on a set that may not know its size yet.
    set->MoveLast();
    set->MoveFirst();
    const int n = set->RecordCount();
    for (int i = 0; i < n; ++i) {
        values.append(set->Field(field).toString());
        set->MoveNext();
    }
    // After exactly RecordCount rows the set must be at EOF. If it holds more rows, a marker row
    // is added so that size and content comparisons fail and show it. The result therefore has n
    // entries, or n + 1.
    if (!set->IsEOF())
        values.append(QStringLiteral("<more rows than counted>"));
    return values;
}

} // namespace

// Tests share one account and one service, both made in initTestCase. Tests that must change an
// account build their own in a separate QTemporaryDir so the shared demo data stays as the other
// tests expect.
class XferInfoTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_account;
    std::unique_ptr<host::XferInfo> m_service;

    // Calls the shared service with the Props string of the shared account.
    host::Dictionary GetList(host::Dictionary params) { return m_service->GetList(fixture::Props(m_account), params); }

private Q_SLOTS:
    void initTestCase()
    {
        // The demo account holds 25 employees, coded 000001 to 000025, and 7 departments; the
        // range and lifetime tests rely on these counts.
        m_account = fixture::NewAccount(QDir(m_dir.path()), QStringLiteral("demo.db"), account::DemoSize{25, 7, 3, 3});
        m_service = host::CreateObject<host::XferInfo>(host::ProgIdXferInfo);
    }

    void listsFollowTheKindSwitches_data()
    {
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<QStringList>("lists");
        // Prepends ItemPropDesc to each expected list because it is answered whatever the kinds.
        const auto lists = [](std::initializer_list<const char *> names) {
            QStringList out{QStringLiteral("ItemPropDesc")};
            for (const char *n : names)
                out.append(QLatin1String(n));
            return out;
        };
        // With no kind switched on, only ItemPropDesc comes back.
        QTest::newRow("none") << QStringList() << lists({});
        QTest::newRow("departments") << QStringList{"Dep"} << lists({"DepItem", "Dep"});
        QTest::newRow("employees") << QStringList{"Emp"} << lists({"EmpItem", "Emp"});
        QTest::newRow("banks") << QStringList{"Bank"} << lists({"BankItem", "Bank"});
        QTest::newRow("wage items") << QStringList{"PaItem"} << lists({"PaItem"});
        QTest::newRow("formulas and zero") << QStringList{"Formula", "Zero"} << lists({"Formula", "Zero"});
        QTest::newRow("tax") << QStringList{"Tax"}
                             << lists({"TaxInit", "TaxPama", "TaxPamaRef", "TaxPaItem", "TaxPaItemRef"});
        QTest::newRow("auxiliary") << QStringList{"Ref"} << lists({"ItemRef", "ItemRefType"});
        QTest::newRow("all") << AllKinds << AllLists;
    }

    void listsFollowTheKindSwitches()
    {
        QFETCH(QStringList, kinds);
        QFETCH(QStringList, lists);
        host::Dictionary params = Params(kinds);
        // Zero is always written, true or false, so the test shows that a false switch leaves its
        // list out just as an absent switch does.
        params.SetValue(QStringLiteral("Zero"),
                        kinds.contains(QLatin1String("Zero")) ? host::Value(true) : host::Value(false));
        // A copy taken before the call. The loop at the end checks that the parameters keep the
        // same count and the same value under every key.
        const host::Dictionary before = params;
        const host::Dictionary answer = GetList(params);
        // Each known list name is checked both ways: present exactly when the row expects it.
        for (const QString &name : AllLists)
            QCOMPARE(answer.Exists(name), lists.contains(name));
        QCOMPARE(params.Count(), before.Count());
        for (int i = 0; i < before.Count(); ++i)
            QCOMPARE(params.GetValue(before.KeyAt(i)), before.ValueAt(i));
    }

    void listsCarryTheColumnsTheExportReads_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("fields");
        // The item columns shared by DepItem, EmpItem and BankItem, which all come from the one
        // item table.
        const QString item =
            QStringLiteral("FItemID,FItemclassID,FNumber,FParentID,FLevel,FDetail,FName,FFullName,FIsDelete");
        QTest::newRow("ItemPropDesc") << "ItemPropDesc"
                                      << "FItemClassID,FPropID,FName,FSQLColumnName,FDataType,FPrecision,FScale,"
                                         "FActualType,FActualSize,FBehavior,FBrNo,"
                                         "FSearch,FAction,FSaveRule,FDefaultValue,FSrcTable,FSrcField,FDisplayField,"
                                         "FViewMask,FFilterField,FPageName,"
                                         "FComCall,FName_Cht,FName_En";
        QTest::newRow("DepItem") << "DepItem" << item;
        // Names with the F_ prefix are user columns of the demo account. They must appear
        // alongside the fixed detail columns.
        QTest::newRow("Dep") << "Dep"
                             << "FItemID,FNote,FDepMemoryCode,F_Manager,F_Founded,F_Budget";
        QTest::newRow("EmpItem") << "EmpItem" << item;
        QTest::newRow("Emp")
            << "Emp"
            << "FItemID,FGender,FBirthday,FEmail,FAddress,FPhone,FID,FDuty,FDegree,FHireDate,FLeaveDate,FEmpGroupID,"
               "FItemDepID,FBankID,FBankAccount,FNote,FPositionName,FPositionIndex,FPerMemoryCode,FJobSysName,"
               "FCountryCode,"
               "FEverName,FNativePlace,FBirthplace,FPostalcode,FHandsetcode,FHeight,FIdcardID,FIdAddress,"
               "FStartWorkTime,"
               "FCompanyTime,FIndueDate,FProbationterm,FCountWorkTime,FTitleName,FJobclassname,FCardtype,"
               "FMarriedstatus,"
               "FBloodtype,FPoliticsStatus,FNationality,FCountry,FSocialSecurityCode,F_Skill,F_ContractEnd,F_Allowance";
        QTest::newRow("BankItem") << "BankItem" << item;
        QTest::newRow("Bank") << "Bank"
                              << "FItemID,FLong,F_Contact,F_OpenDate,F_Fee";
        QTest::newRow("PaItem") << "PaItem"
                                << "FItemID,FItemName,Fattrib,FSno,FCurrencyID,FEmpField,FIsPayRollData,Fweisu,"
                                   "FDataType,FFieldType,FFieldSize";
        QTest::newRow("Formula") << "Formula"
                                 << "FForID,FForName,FClsID,FFormula";
        QTest::newRow("Zero") << "Zero"
                              << "FClsID,FZeroItemID,FZeroLevel,FLastItemID";
        QTest::newRow("TaxInit")
            << "TaxInit"
            << "FTaxInID,FClsID,FName,FTaxID,FIncomItemID,FTaxPeriod,FCurrencyID,FExchangeR,FItemID,Fbasic,Fotherexp";
        QTest::newRow("TaxPama") << "TaxPama"
                                 << "FTaxID,FClsID,FName";
        QTest::newRow("TaxPamaRef") << "TaxPamaRef"
                                    << "FTaxID,FDegree,Fmindeg,Fmaxdeg,FtaxRate,Faddition";
        QTest::newRow("TaxPaItem") << "TaxPaItem"
                                   << "FID,FClsID,FName";
        QTest::newRow("TaxPaItemRef") << "TaxPaItemRef"
                                      << "FID,FItemID,Fattrib";
        QTest::newRow("ItemRef") << "ItemRef"
                                 << "FItemRefID,FType,FNumber,FName";
        QTest::newRow("ItemRefType") << "ItemRefType"
                                     << "FTypeID,FName,FUnFisplay";
    }

    void listsCarryTheColumnsTheExportReads()
    {
        QFETCH(QString, list);
        QFETCH(QString, fields);
        // Every list comes from one call with all kinds switched on, then the named list is picked
        // out.
        const host::RecordSetPtr set = List(GetList(Params(AllKinds)), list);
        QVERIFY(set);
        // A list must hold at least one row, so the demo account has data for every list checked.
        QVERIFY(!set->IsEOF());
        // FieldIndex answers a negative number for a column the set lacks. The failure message
        // names the missing field.
        for (const QString &field : fields.split(u','))
            QVERIFY2(set->FieldIndex(field) >= 0, qPrintable(field));
    }

    void countsAreExactAndRowsStream()
    {
        // Item class 2 holds departments, so DepItem is counted by class in the shared item table;
        // the other lists map to tables of their own.
        const host::Dictionary lists = GetList(Params(AllKinds));
        Connection c(m_account);
        const QList<QPair<QString, QString>> expected = {
            {QStringLiteral("ItemPropDesc"), QStringLiteral("SELECT count(*) FROM t_pa_itemPropDesc")},
            {QStringLiteral("DepItem"), QStringLiteral("SELECT count(*) FROM t_pa_item WHERE FItemClassID = 2")},
            {QStringLiteral("Emp"), QStringLiteral("SELECT count(*) FROM t_pa_Personal")},
            {QStringLiteral("Bank"), QStringLiteral("SELECT count(*) FROM t_pa_BankName")},
            {QStringLiteral("PaItem"), QStringLiteral("SELECT count(*) FROM t_paitem")},
            {QStringLiteral("TaxPamaRef"), QStringLiteral("SELECT count(*) FROM t_pa_TaxPamaRef")},
            {QStringLiteral("ItemRef"), QStringLiteral("SELECT count(*) FROM t_Pa_ItemRef")},
        };
        for (const auto &[name, sql] : expected) {
            const int count = c.Scalar(sql).toInt();
            // A zero count would make the comparisons below pass without reading a row, so each
            // table must have rows.
            QVERIFY(count > 0);
            // Walk must read exactly as many rows as the table holds and end at EOF, and
            // RecordCount must still answer the same after the walk.
            QCOMPARE(Walk(List(lists, name), List(lists, name)->FieldName(0)).size(), count);
            QCOMPARE(List(lists, name)->RecordCount(), count);
        }
        // Walking twice gives the same rows: the set re-runs its query on MoveFirst.
        const host::RecordSetPtr employees = List(lists, QStringLiteral("EmpItem"));
        // The two walks run in sequence on one set, so the second starts from where the first left
        // the set at EOF.
        QCOMPARE(Walk(employees, QStringLiteral("FNumber")), Walk(employees, QStringLiteral("FNumber")));
    }

    void listsOutliveTheService()
    {
        // A service of its own, released before the set is read, shows the returned lists do not
        // need the service that made them.
        auto service = host::CreateObject<host::XferInfo>(host::ProgIdXferInfo);
        host::Dictionary params = Params({QStringLiteral("Emp")});
        const host::Dictionary lists = service->GetList(fixture::Props(m_account), params);
        service.reset();
        // All 25 demo employees, read after the service is gone.
        QCOMPARE(Walk(List(lists, QStringLiteral("EmpItem")), QStringLiteral("FNumber")).size(), 25);
    }

    void payrollCategoryKeepsItsOwnSettings_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("formulas");
        QTest::addColumn<int>("settings");
        QTest::addColumn<int>("grades");
        QTest::addColumn<int>("compositions");
        // Category 0 takes every category: the 4 formulas are category 1's 3 plus category 2's 1.
        // Category 2 has no tax settings, grades or compositions.
        QTest::newRow("every category") << 0 << 4 << 2 << 10 << 6;
        QTest::newRow("category 1") << 1 << 3 << 2 << 10 << 6;
        QTest::newRow("category 2") << 2 << 1 << 0 << 0 << 0;
    }

    void payrollCategoryKeepsItsOwnSettings()
    {
        QFETCH(int, category);
        QFETCH(int, formulas);
        QFETCH(int, settings);
        QFETCH(int, grades);
        QFETCH(int, compositions);
        const host::Dictionary lists = GetList(Params(AllKinds, category));
        QCOMPARE(Walk(List(lists, QStringLiteral("Formula")), QStringLiteral("FForName")).size(), formulas);
        QCOMPARE(Walk(List(lists, QStringLiteral("TaxInit")), QStringLiteral("FName")).size(), settings);
        QCOMPARE(Walk(List(lists, QStringLiteral("TaxPamaRef")), QStringLiteral("FDegree")).size(), grades);
        QCOMPARE(Walk(List(lists, QStringLiteral("TaxPaItemRef")), QStringLiteral("FID")).size(), compositions);
        // Wage items are not split by category: 21 come back in every row.
        QCOMPARE(List(lists, QStringLiteral("PaItem"))->RecordCount(), 21);
    }

    void rangeConditions_data()
    {
        QTest::addColumn<QString>("depFilter");
        QTest::addColumn<QString>("empFilter");
        QTest::addColumn<QStringList>("departments");
        QTest::addColumn<QStringList>("employees");
        // The demo codes in the order the list is expected to answer them. Employee codes are the
        // numbers 1 to 25 padded to six digits, for example 7 becomes "000007".
        const QStringList allDeps = {"01", "01.01", "01.02", "01.03", "01.04", "02", "02.01"};
        QStringList allEmps;
        for (int i = 1; i <= 25; ++i)
            allEmps.append(QStringLiteral("%1").arg(i, 6, 10, QChar(u'0')));
        // An empty or blank-only filter means no range, so every department and employee comes
        // back.
        QTest::newRow("no ranges") << ""
                                   << "" << allDeps << allEmps;
        QTest::newRow("blanks only") << "   "
                                     << " " << allDeps << allEmps;
        // The accepted form: a leading blank, a.FNumber, >= or <=, a quoted code, and for two
        // bounds the lower first, joined by " AND " with two blanks after it.
        QTest::newRow("from") << " a.FNumber>='02'"
                              << "" << QStringList{"02", "02.01"} << allEmps;
        // Codes compare as text, so "01", "01.01" and "01.02" are at or below "01.02", and "01.03"
        // is above it.
        QTest::newRow("to") << " a.FNumber<='01.02'"
                            << "" << QStringList{"01", "01.01", "01.02"} << allEmps;
        QTest::newRow("both") << " a.FNumber>='01.01' AND  a.FNumber<='01.03'"
                              << " a.FNumber>='000010' AND  a.FNumber<='000012'"
                              << QStringList{"01.01", "01.02", "01.03"} << QStringList{"000010", "000011", "000012"};
        // Doubled quotes keep the whole of each value as one code. No department code is at or
        // above the code starting with "x". For employees, "000001" is above a code of "0"
        // followed by a quote, because the second character '0' sorts after the quote. Both lists
        // come back empty.
        QTest::newRow("SQL inside a code stays a code")
            << " a.FNumber>='x'' OR ''1''=''1'"
            << " a.FNumber<='0'' OR 1=1 --'" << QStringList() << QStringList();
    }

    void rangeConditions()
    {
        QFETCH(QString, depFilter);
        QFETCH(QString, empFilter);
        QFETCH(QStringList, departments);
        QFETCH(QStringList, employees);
        const host::Dictionary lists = GetList(Params(AllKinds, 0, depFilter, empFilter));
        QCOMPARE(Walk(List(lists, QStringLiteral("DepItem")), QStringLiteral("FNumber")), departments);
        // The detail lists follow the same range, so they have as many rows as the item lists.
        QCOMPARE(Walk(List(lists, QStringLiteral("Dep")), QStringLiteral("FItemID")).size(), departments.size());
        QCOMPARE(Walk(List(lists, QStringLiteral("EmpItem")), QStringLiteral("FNumber")), employees);
        QCOMPARE(Walk(List(lists, QStringLiteral("Emp")), QStringLiteral("FItemID")).size(), employees.size());
    }

    void rangeConditionsOfOtherFormsAreRefused_data()
    {
        QTest::addColumn<QString>("filter");
        // Each form here differs from the accepted one in a single respect, from extra conditions
        // to letter case, order of bounds or a missing blank.
        QTest::newRow("or") << " a.FNumber>='01' OR 1=1";
        QTest::newRow("second statement") << " a.FNumber>='01'; DROP TABLE t_pa_item";
        QTest::newRow("third condition") << " a.FNumber>='01' AND  a.FNumber<='02' AND 1=1";
        QTest::newRow("unclosed code") << " a.FNumber>='0'' OR 1=1 --";
        QTest::newRow("no leading blank") << "a.FNumber>='01'";
        QTest::newRow("other letter case") << " A.FNUMBER>='01'";
        QTest::newRow("other column") << " a.FName>='01'";
        QTest::newRow("bounds swapped") << " a.FNumber<='02' AND  a.FNumber>='01'";
        QTest::newRow("plain condition") << "1=1";
    }

    void rangeConditionsOfOtherFormsAreRefused()
    {
        QFETCH(QString, filter);
        // Each filter key is tried alone with all kinds on. The error must name the key that held
        // the condition.
        for (const QString &key : {QStringLiteral("DepFilter"), QStringLiteral("EmpFilter")}) {
            host::Dictionary params = Params(AllKinds);
            params.SetValue(key, filter);
            try {
                m_service->GetList(fixture::Props(m_account), params);
                QFAIL("the condition was accepted");
            } catch (const host::Error &e) {
                QVERIFY2(e.description().contains(key), qPrintable(e.description()));
            }
        }
        // The demo item table still has its 35 rows, so no refused condition ran as a statement.
        QCOMPARE(Connection(m_account).Scalar(QStringLiteral("SELECT count(*) FROM t_pa_item")).toInt(), 35);
    }

    void hostileDescriptorNameIsRefused()
    {
        QTemporaryDir dir;
        const QString account = fixture::NewAccount(QDir(dir.path()), QStringLiteral("hostile.db"));
        // A descriptor for item class 3 whose column name holds statement text. It goes into a
        // private account.
        Connection(account).Exec(
            QStringLiteral("INSERT INTO t_pa_itemPropDesc (FItemClassID, FPropID, FName, FSQLColumnName) "
                           "VALUES (3, 99, 'x', 'F_X FROM t_pa_item; --')"));
        host::Dictionary params = Params({QStringLiteral("Dep")});
        // A request for departments only still succeeds, and ItemPropDesc lists every descriptor
        // of the account, the inserted one included, 53 in all.
        QCOMPARE(
            List(m_service->GetList(fixture::Props(account), params), QStringLiteral("ItemPropDesc"))->RecordCount(),
            53);
        params = Params({QStringLiteral("Emp")});
        // Employees are item class 3, so their list is built from that class's descriptors, and
        // the refused column name makes the call throw.
        QVERIFY_THROWS_EXCEPTION(host::Error, m_service->GetList(fixture::Props(account), params));
    }

    void codesWithQuotesAreBound()
    {
        QTemporaryDir dir;
        const QString account = fixture::NewAccount(QDir(dir.path()), QStringLiteral("quotes.db"));
        {
            Connection c(account);
            for (const QString &number : {QStringLiteral("A'B"), QStringLiteral("A'C"), QStringLiteral("AB")}) {
                // Bound values, so the quote is stored in the code as it is.
                c.Exec(QStringLiteral("INSERT INTO t_pa_item (FItemClassID, FNumber, FName) VALUES (2, ?, ?)"),
                       {number, number});
                // Each department item gets its detail row, linked through the largest item id,
                // which is the row just inserted.
                c.Exec(QStringLiteral("INSERT INTO t_pa_Department (FItemID) SELECT max(FItemID) FROM t_pa_item"));
            }
        }
        // Both bounds are the one code with a quote, doubled inside the condition. Only that code
        // must match, not "A'C" or "AB".
        host::Dictionary params =
            Params({QStringLiteral("Dep")}, 0, QStringLiteral(" a.FNumber>='A''B' AND  a.FNumber<='A''B'"));
        const host::Dictionary lists = m_service->GetList(fixture::Props(account), params);
        QCOMPARE(Walk(List(lists, QStringLiteral("DepItem")), QStringLiteral("FNumber")),
                 QStringList{QStringLiteral("A'B")});
    }
};

// Entry point for the suite runner. It passes the command line on to QTest::qExec for this test
// object.
int RunXferInfoTests(int argc, char **argv)
{
    XferInfoTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_xfer_info.moc"
