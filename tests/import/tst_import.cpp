/*
 * Tests the base-data import engine end to end. Each test fills an ExchangeFile, a copy of the
 * template, with SQL fixtures and runs the import through an ImportHarness whose fake service
 * records every call. It then checks the calls' order and records, the column lists, the log, the
 * report rows and counts, the progress values and the stop handling. The helpers reduce calls to
 * "method key" strings, check the fixed frame of a finished log and build the expected count
 * lines. SmallAccount is the common fixture; tests that need another schema or other rows run
 * further statements after it or start from the bare template.
 */
#include "ImportHarness.h"
#include "exchangedb/ExchangeDb.h"
#include "host/Error.h"
#include "import/ImportBaseData.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace {
// Every import switch; ImportParams sets each one to true in the run's parameters.
const QStringList AllKinds{QStringLiteral("Dep"),  QStringLiteral("Ref"),    QStringLiteral("Bank"),
                           QStringLiteral("Emp"),  QStringLiteral("PaItem"), QStringLiteral("Formula"),
                           QStringLiteral("Zero"), QStringLiteral("Tax")};

// A small account with one user-defined column per item class and, for every
// kind, rows that its query must leave out: a deleted department and bank,
// a wage item of field type 2, auxiliary data, zero-rounding, tax grades,
// compositions and settings that refer to rows the file does not hold.
QStringList SmallAccount()
{
    // INSERTs without a column list must match the template's column count plus the columns added
    // by the ALTERs above them. The descriptor 'f_EmpNo ' keeps its trailing blank, and
    // handsEveryKindInOrder shows that of the six descriptors only F_DepText, f_EmpNo and
    // F_BankCode reach the service.
    return {
        QStringLiteral("ALTER TABLE t_pa_Department ADD F_DepText TEXT"),
        QStringLiteral("ALTER TABLE t_pa_Personal ADD f_EmpNo INTEGER"),
        QStringLiteral("ALTER TABLE t_pa_BankName ADD F_BankCode TEXT"),
        QStringLiteral(
            "INSERT INTO t_pa_itemPropDesc (FItemClassID, FPropID, FName, FSQLColumnName, FDataType, FPrecision) "
            "VALUES (2, 1, '部门备注', 'F_DepText', 200, 20), (3, 2, '工号', 'f_EmpNo ', 3, 0), "
            "(81, 3, '行号', 'F_BankCode', 200, 10), (4, 4, '其他', 'F_Other', 200, 10), "
            "(3, 5, '不匹配', 'FX_Y', 200, 10), (3, 6, '姓名', 'FName', 200, 40)"),
        QStringLiteral(
            "INSERT INTO t_pa_item VALUES (2, 2, 'D02', 0, 1, 1, '人事部', '公司/人事部', 0, 1), "
            "(1, 2, 'D01', 0, 1, 1, '财务部', '公司/财务部', 0, 0), (3, 2, 'D00', 0, 1, 1, '撤销部', '撤销部', 1, 0), "
            "(12, 3, 'E03', 0, 1, 1, '王五', '王五', 0, 0), (10, 3, 'E01', 0, 1, 1, '张三', '张三', 0, 0), "
            "(11, 3, 'E02', 0, 1, 1, '李四', '李四', 1, 0), (20, 81, 'B01', 0, 1, 1, '工商银行', '工商银行', 0, 0), "
            "(21, 81, 'B00', 0, 1, 1, '旧银行', '旧银行', 1, 0)"),
        QStringLiteral("INSERT INTO t_pa_Department VALUES (1, '一楼', 'cw', '财务'), (2, NULL, NULL, NULL), "
                       "(3, 'x', 'x', 'x')"),
        QStringLiteral("INSERT INTO t_pa_Personal (FItemID, FGender, FHireDate, FEmpGroupID, FItemDepID, FBankID, "
                       "FBankAccount, f_EmpNo) VALUES (10, '男', '2020-01-01', 100, 1, 20, '6222', 1001), "
                       "(11, '女', '2021-05-01', 999, 99, 98, '', NULL), (500, '女', '', 100, 1, 20, '', 7)"),
        QStringLiteral("INSERT INTO t_pa_BankName VALUES (20, 5, 'ICBC'), (21, 6, 'OLD')"),
        QStringLiteral("INSERT INTO t_Pa_ItemRefType VALUES (1, '职员类别', 0)"),
        QStringLiteral("INSERT INTO t_Pa_ItemRef VALUES (100, 1, 'G01', '正式工'), (101, 9, 'G02', '无类别')"),
        QStringLiteral("INSERT INTO t_paitem (FItemID, FItemName, FFieldType) VALUES (1, '基本工资', 1), "
                       "(2, '扣零', 1), (3, '系统项', 2)"),
        QStringLiteral("INSERT INTO t_paFormula VALUES (1, '公式一', 5, 'A$ZZ$B$ZZ$', 0)"),
        QStringLiteral("INSERT INTO t_PAZeroset VALUES (5, 1, 1, 2), (5, 1, 1, 99)"),
        QStringLiteral("INSERT INTO t_pa_TaxPama VALUES (1, 5, '税率表')"),
        QStringLiteral("INSERT INTO t_pa_TaxPamaRef VALUES (1, 1, 0, 500, 5, 0), (9, 1, 0, 500, 5, 0)"),
        QStringLiteral("INSERT INTO t_pa_TaxPaItem VALUES (1, 5, '收入'), (2, 5, '扣税')"),
        QStringLiteral("INSERT INTO t_Pa_TaxPaItemRef VALUES (1, 1, 1), (1, 99, 1)"),
        QStringLiteral("INSERT INTO t_pa_Taxinit VALUES (1, 5, '个税', 1, 1, '月', 'RMB', 1, 2, 800, 0), "
                       "(2, 5, '缺表', 9, 1, '月', 'RMB', 1, 2, 800, 0)"),
    };
}

// A call as "method key", the key being the column that tells the records of a kind apart.
QString Describe(const ServiceCall &call)
{
    // Built once. Each method maps to the column whose value tells its records apart, such as
    // FNumber for departments and FForName for formulas.
    static const QHash<QString, QString> keys{
        {QStringLiteral("SaveImpTableStruct"), QStringLiteral("FSQLColumnName")},
        {QStringLiteral("SaveImpDepData"), QStringLiteral("FNumber")},
        {QStringLiteral("SaveImpItemRefTypeData"), QStringLiteral("FName")},
        {QStringLiteral("SaveImpItemRefData"), QStringLiteral("FNumber")},
        {QStringLiteral("SaveImpBankData"), QStringLiteral("FNumber")},
        {QStringLiteral("SaveImpEmpData"), QStringLiteral("FNumber")},
        {QStringLiteral("SaveImpPaItemData"), QStringLiteral("FItemName")},
        {QStringLiteral("SaveImpFormulaData"), QStringLiteral("FForName")},
        {QStringLiteral("SaveImpZeroSetData"), QStringLiteral("FLastName")},
        {QStringLiteral("SaveImpTaxPaItemData"), QStringLiteral("FName")},
        {QStringLiteral("SaveImpTaxPaItemRefData"), QStringLiteral("FItemName")},
        {QStringLiteral("SaveImpTaxPamaData"), QStringLiteral("FName")},
        {QStringLiteral("SaveImpTaxPamaRefData"), QStringLiteral("FTaxName")},
        {QStringLiteral("SaveImpTaxInitData"), QStringLiteral("FName")},
    };
    // A department call whose record holds FNumber D01 becomes "SaveImpDepData D01".
    return call.method + u' ' + call.record.GetValue(keys.value(call.method)).toString();
}

QStringList Describe(const QList<ServiceCall> &calls)
{
    QStringList described;
    for (const ServiceCall &call : calls)
        described.append(Describe(call));
    return described;
}

// The record of a method's first call; an empty one when the method was not called.
host::Dictionary FirstRecord(const ServiceScript &service, const char *method)
{
    const QList<ServiceCall> calls = service.CallsOf(QLatin1String(method));
    // CallsOf copies the matching calls, so the first record is taken from that copy.
    return calls.isEmpty() ? host::Dictionary() : calls.first().record;
}

QStringList Keys(const host::Dictionary &record)
{
    // Keys are listed in the dictionary's own order, which the tests compare as the column order
    // of the kind's query.
    QStringList keys;
    for (int i = 0; i < record.Count(); ++i)
        keys.append(record.KeyAt(i));
    return keys;
}

// Checks the frame of a completed run's log (start line, end lines, CR LF at
// the end) and gives the lines between the start line and the end-time line.
bool FinishedLogBody(const QString &log, QStringList &body)
{
    // Timestamps have the form yyyy-MM-dd HH:mm:ss, and the anchors make each pattern match the
    // whole line.
    static const QRegularExpression start(QStringLiteral("^开始时间为：\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"));
    static const QRegularExpression end(QStringLiteral("^结束时间为：\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"));
    // The elapsed seconds carry exactly two decimals; the integer part may be empty.
    static const QRegularExpression elapsed(QStringLiteral("^所用时间为：\\d*\\.\\d\\d 秒$"));
    const QStringList lines = LogLines(log);
    // A finished log needs at least four elements: the start line, the end and elapsed lines as
    // the third- and second-last, and the empty element after the final CR LF.
    if (lines.size() < 4 || !lines.last().isEmpty() || !start.match(lines.first()).hasMatch() ||
        !end.match(lines.at(lines.size() - 3)).hasMatch() || !elapsed.match(lines.at(lines.size() - 2)).hasMatch())
        return false;
    // The body lies between the start line and the end line: 7 elements give elements 1 to 3.
    body = lines.mid(1, lines.size() - 4);
    return true;
}

// The report's rows as "kind|code|name|reason|stored" or "...|refused".
QStringList ReportRows(const host::RunResult &result)
{
    QStringList rows;
    for (const host::ReportRow &row : result.report)
        rows << QStringList{row.kind, row.code, row.name, row.reason,
                            row.stored ? QStringLiteral("stored") : QStringLiteral("refused")}
                    .join(u'|');
    return rows;
}

QStringList CountedLines(const QString &what, int total, int successes, int errors)
{
    // The three lines a counted kind logs: total, successes and errors, e.g. CountedLines("银行",
    // 10, 7, 3) for ten banks with three refusals.
    return {QStringLiteral("引入%1总数为：%2").arg(what).arg(total),
            QStringLiteral("引入%1成功数为：%2").arg(what).arg(successes),
            QStringLiteral("引入%1错误数为：%2").arg(what).arg(errors)};
}
} // namespace

class ImportTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void handsEveryKindInOrder();
    void recordsHoldEveryColumn();
    void recordsStayWholeWhateverTheServiceDoesToThem();
    void userColumnLists_data();
    void userColumnLists();
    void columnListGoesOnAsTheServiceLeavesIt();
    void countsRefusals();
    void categoryZeroKeepsEachRowsOwn();
    void reportsWhatTheFileLacks();
    void reportNamesEachReason_data();
    void reportNamesEachReason();
    void taxAloneLogsOnlyTheSettings();
    void departmentWordStandsBetweenThePieces();
    void stopDuringEmployees_data();
    void stopDuringEmployees();
    void unopenableFile();
    void zeroRoundingProgress();
    void formulaLineBreaks_data();
    void formulaLineBreaks();
    void rangeConditions_data();
    void rangeConditions();
    void failuresEndTheRun_data();
    void failuresEndTheRun();
    void serviceCannotBeCreated();
    void filesThatAreNoExchangeDatabase_data();
    void filesThatAreNoExchangeDatabase();
    void userColumnNamesMustBePlain_data();
    void userColumnNamesMustBePlain();
    void craftedTextsAndColumnNames();
};

void ImportTest::handsEveryKindInOrder()
{
    ExchangeFile file;
    QVERIFY(file.Exec(SmallAccount()));
    // Taken before the run and compared at the end: the import must leave the exchange file byte
    // for byte as it was.
    const QByteArray before = file.Contents();
    ImportHarness harness;
    host::Dictionary params = ImportParams(file.path(), AllKinds);

    harness.Run(params);

    // Left out: the deleted department D00 and bank B00, the wage item of field
    // type 2, and every row whose inner join finds nothing. The deleted employee
    // E02 and E03 without details go.
    QCOMPARE(
        Describe(harness.service->calls),
        QStringList({"SaveImpTableStruct F_DepText", "SaveImpTableStruct f_EmpNo ",  "SaveImpTableStruct F_BankCode",
                     "SaveImpDepData D01",           "SaveImpDepData D02",           "SaveImpItemRefTypeData 职员类别",
                     "SaveImpItemRefData G01",       "SaveImpBankData B01",          "SaveImpEmpData E01",
                     "SaveImpEmpData E02",           "SaveImpEmpData E03",           "SaveImpPaItemData 基本工资",
                     "SaveImpPaItemData 扣零",       "SaveImpFormulaData 公式一",    "SaveImpZeroSetData 扣零",
                     "SaveImpTaxPaItemData 收入",    "SaveImpTaxPaItemData 扣税",    "SaveImpTaxPaItemRefData 基本工资",
                     "SaveImpTaxPamaData 税率表",    "SaveImpTaxPamaRefData 税率表", "SaveImpTaxInitData 个税"}));
    for (const ServiceCall &call : harness.service->calls) {
        QCOMPARE(call.props, ImportHarness::Props);
        // ClsID 7 from ImportParams replaces every record's own category.
        QCOMPARE(call.record.GetValue(QStringLiteral("FClsID")), host::Value(qint32(7)));
        const bool itemClass = call.method == QLatin1String("SaveImpDepData") ||
                               call.method == QLatin1String("SaveImpEmpData") ||
                               call.method == QLatin1String("SaveImpBankData");
        // Only the department, employee and bank methods are handed a column list.
        QCOMPARE(call.hasColumnList, itemClass);
    }
    // A class's list holds "<column>,<type>\t" for each of its user columns, built from the fake's
    // default SaveImpTableStruct answers.
    QCOMPARE(harness.service->CallsOf("SaveImpDepData").first().columnList, QStringLiteral("F_DepText,200\t"));
    QCOMPARE(harness.service->CallsOf("SaveImpEmpData").first().columnList, QStringLiteral("f_EmpNo ,3\t"));
    QCOMPARE(harness.service->CallsOf("SaveImpBankData").first().columnList, QStringLiteral("F_BankCode,200\t"));

    QStringList body;
    QVERIFY2(FinishedLogBody(harness.result.log, body), qPrintable(harness.result.log));
    QStringList expected{QStringLiteral("准备引入数据：")};
    // Employees count 3 of 3 because every employee read is handed to the service. The income-tax
    // line counts only the settings, not the four lists that precede them.
    expected << CountedLines("部门", 2, 2, 0) << CountedLines("辅助资料类别", 1, 1, 0)
             << CountedLines("辅助资料", 1, 1, 0) << CountedLines("银行", 1, 1, 0) << CountedLines("职员", 3, 3, 0)
             << CountedLines("工资项目", 2, 2, 0) << CountedLines("计算公式", 1, 1, 0)
             << CountedLines("扣零设置", 1, 1, 0) << CountedLines("所得税设置", 1, 1, 0)
             << QStringLiteral("所有数据引入完成");
    QCOMPARE(body, expected);
    QVERIFY(harness.progress.shown);
    // The last progress value reaches 100 once every kind has run.
    QCOMPARE(harness.progress.values.last(), 100);
    QCOMPARE(file.Contents(), before);
}

void ImportTest::recordsHoldEveryColumn()
{
    ExchangeFile file;
    QVERIFY(file.Exec(SmallAccount()));
    ImportHarness harness;
    host::Dictionary params = ImportParams(file.path(), AllKinds);
    // The contract's entry point runs the same import and answers false.
    QCOMPARE(importengine::ImportBaseData(params), false);
    const auto &service = *harness.service;

    // Both tables' FItemID arrive under the one name the database reports.
    const QList<ServiceCall> departments = service.CallsOf("SaveImpDepData");
    QCOMPARE(departments.size(), 2);
    // The department query joins t_pa_item's ten columns with t_pa_Department's; the FItemID both
    // tables share is one key, and FClsID is added last, giving 14 keys.
    QCOMPARE(Keys(departments.at(0).record),
             QStringList({"FItemID", "FItemclassID", "FNumber", "FParentID", "FLevel", "FDetail", "FName", "FFullName",
                          "FIsDelete", "FIsEdit", "FNote", "FDepMemoryCode", "F_DepText", "FClsID"}));
    QCOMPARE(departments.at(0).record.GetValue("FItemID").toInt(), 1);
    // F_DepText holds the fourth value of the department row (1, '一楼', 'cw', '财务').
    QCOMPARE(departments.at(0).record.GetValue("F_DepText").toString(), QStringLiteral("财务"));
    QCOMPARE(departments.at(1).record.Count(), 14);
    QVERIFY(departments.at(1).record.Exists("FNote"));
    // D02's detail row has NULL columns; the keys stay in the record with Null values.
    QVERIFY(host::IsNull(departments.at(1).record.GetValue("FNote", 0)));

    const QList<ServiceCall> employees = service.CallsOf("SaveImpEmpData");
    QCOMPARE(employees.size(), 3);
    const host::Dictionary &e01 = employees.at(0).record;
    // The first 44 keys come from the employee details; from index 44 on follow the fifteen item
    // and joined columns, then FClsID.
    QCOMPARE(e01.Count(), 44 + 15 + 1);
    QCOMPARE(Keys(e01).mid(44), QStringList({"FItemclassID", "FNumber", "FParentID", "FLevel", "FDetail", "FName",
                                             "FIsDelete", "FIsEdit", "FFullName", "FDepNumber", "FDepName",
                                             "FGroupNumber", "FGroupName", "FBankNumber", "FBankName", "FClsID"}));
    // The record is keyed by the column name the database reports, f_EmpNo, not by the
    // descriptor's 'f_EmpNo ' with its blank.
    QCOMPARE(e01.GetValue("f_EmpNo").toInt(), 1001);
    QCOMPARE(e01.GetValue("FDepName").toString(), QStringLiteral("财务部"));
    QCOMPARE(e01.GetValue("FGroupName").toString(), QStringLiteral("正式工"));
    QCOMPARE(e01.GetValue("FBankNumber").toString(), QStringLiteral("B01"));
    // E02 refers to a department, bank and group the file does not hold.
    const host::Dictionary &e02 = employees.at(1).record;
    QCOMPARE(e02.GetValue("FIsDelete").toInt(), 1);
    QCOMPARE(e02.GetValue("FItemDepID").toInt(), 99);
    for (const char *name : {"FDepNumber", "FDepName", "FBankNumber", "FBankName", "FGroupNumber", "FGroupName"})
        QVERIFY2(e02.Exists(name) && host::IsNull(e02.GetValue(name, 0)), name);
    // E03 has no detail row: its identifier comes from there and is Null.
    const host::Dictionary &e03 = employees.at(2).record;
    // Although it has no detail row, E03's record has the same 60 keys as the others.
    QCOMPARE(e03.Count(), 60);
    QVERIFY(host::IsNull(e03.GetValue("FItemID", 0)));
    QCOMPARE(e03.GetValue("FName").toString(), QStringLiteral("王五"));

    const host::Dictionary formula = FirstRecord(service, "SaveImpFormulaData");
    QCOMPARE(Keys(formula), QStringList({"FForID", "FForName", "FClsID", "FFormula", "FIsEDit"}));
    // Each $ZZ$ marker in the stored formula becomes CR LF.
    QCOMPARE(formula.GetValue("FFormula").toString(), QStringLiteral("A\r\nB\r\n"));
    const host::Dictionary zero = FirstRecord(service, "SaveImpZeroSetData");
    // The zero-rounding row stored category 5, which the chosen category 7 replaces.
    QCOMPARE(zero.GetValue("FClsID"), host::Value(qint32(7)));
    QCOMPARE(zero.GetValue("FZeroName").toString(), QStringLiteral("基本工资"));
    const host::Dictionary tax = FirstRecord(service, "SaveImpTaxInitData");
    QCOMPARE(tax.GetValue("FTaxName").toString(), QStringLiteral("税率表"));
    QCOMPARE(tax.GetValue("FIncomName").toString(), QStringLiteral("收入"));
    QCOMPARE(tax.GetValue("FItemName").toString(), QStringLiteral("扣税"));
    QCOMPARE(FirstRecord(service, "SaveImpItemRefData").GetValue("FTypeName").toString(), QStringLiteral("职员类别"));
    const host::Dictionary descriptor = FirstRecord(service, "SaveImpTableStruct");
    // A descriptor record carries 25 columns; FPropID 1 shows the first call describes F_DepText.
    QCOMPARE(descriptor.Count(), 25);
    QCOMPARE(descriptor.GetValue("FPropID").toInt(), 1);
}

// Each row's record is made afresh in the storage of the one before; what the
// service did to that one must not show in the next.
void ImportTest::recordsStayWholeWhateverTheServiceDoesToThem()
{
    ExchangeFile file;
    QVERIFY(file.Exec(SmallAccount()));
    // Both runs use the same file and differ only in what the fake service does to each record
    // after recording it.
    const auto recordsOf = [&](std::function<void(host::Dictionary &)> change) {
        ImportHarness harness;
        harness.service->change = std::move(change);
        host::Dictionary params = ImportParams(file.path(), AllKinds);
        harness.Run(params);
        QList<host::Dictionary> records;
        for (const ServiceCall &call : harness.service->calls)
            records.append(call.record);
        return records;
    };
    const QList<host::Dictionary> untouched = recordsOf({});
    // At least ten calls make each of the four changes below apply more than once.
    QVERIFY(untouched.size() >= 10);

    int calls = 0;
    const QList<host::Dictionary> changed = recordsOf([&calls](host::Dictionary &record) {
        // The changes cycle: rename FName, add a key, empty the record, overwrite its first value.
        // A record recorded later must not show any of them.
        switch (calls++ % 4) {
        case 0: record.SetValue(QStringLiteral("FName"), QStringLiteral("changed")); break;
        case 1: record.SetValue(QStringLiteral("FAddedByTheService"), 1); break;
        case 2: record = host::Dictionary(); break;
        default: record.SetValueAt(0, QStringLiteral("changed")); break;
        }
    });
    QCOMPARE(changed.size(), untouched.size());
    for (qsizetype i = 0; i < untouched.size(); ++i) {
        const QByteArray where = QByteArray::number(i);
        // The key lists must match before the values are compared position by position; the
        // failure message gives the call index and the key.
        QVERIFY2(Keys(changed.at(i)) == Keys(untouched.at(i)), where);
        for (int k = 0; k < untouched.at(i).Count(); ++k)
            QVERIFY2(changed.at(i).ValueAt(k) == untouched.at(i).ValueAt(k),
                     where + ' ' + untouched.at(i).KeyAt(k).toUtf8());
    }
}

void ImportTest::userColumnLists_data()
{
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<QStringList>("described");
    QTest::addColumn<QString>("depList");
    QTest::addColumn<QString>("empList");
    QTest::addColumn<QString>("bankList");

    // Each of the department's user columns is listed as "<column>,<type>" followed by a tab, here
    // F_DepText and then F_DepSeq.
    const QString dep = QStringLiteral("F_DepText,200\tF_DepSeq,3\t");
    const QString emp = QStringLiteral("f_EmpNo ,3\t");
    const QString bank = QStringLiteral("F_BankCode,200\t");
    // F_DepSeq is described after all of SmallAccount's descriptors, so its structure call comes
    // after the bank's even though it belongs to departments.
    QTest::newRow("all classes") << QStringList{"Dep", "Emp", "Bank"}
                                 << QStringList{"SaveImpTableStruct F_DepText", "SaveImpTableStruct f_EmpNo ",
                                                "SaveImpTableStruct F_BankCode", "SaveImpTableStruct F_DepSeq"}
                                 << dep << emp << bank;
    QTest::newRow("employees only") << QStringList{"Emp"} << QStringList{"SaveImpTableStruct f_EmpNo "} << QString()
                                    << emp << QString();
    QTest::newRow("departments and banks")
        << QStringList{"Dep", "Bank"}
        << QStringList{"SaveImpTableStruct F_DepText", "SaveImpTableStruct F_BankCode", "SaveImpTableStruct F_DepSeq"}
        << dep << QString() << bank;
    // With no item class switched on, no structure calls are made and no list is handed.
    QTest::newRow("no item class") << QStringList{"PaItem"} << QStringList() << QString() << QString() << QString();
}

void ImportTest::userColumnLists()
{
    QFETCH(QStringList, kinds);
    QFETCH(QStringList, described);
    QFETCH(QString, depList);
    QFETCH(QString, empList);
    QFETCH(QString, bankList);
    ExchangeFile file;
    QVERIFY(file.Exec(SmallAccount()));
    // The extra column and its descriptor, which gives only class, column name and type.
    QVERIFY(file.Exec({QStringLiteral("ALTER TABLE t_pa_Department ADD F_DepSeq INTEGER"),
                       QStringLiteral("INSERT INTO t_pa_itemPropDesc (FItemClassID, FSQLColumnName, FDataType) "
                                      "VALUES (2, 'F_DepSeq', 3)")}));
    ImportHarness harness;
    host::Dictionary params = ImportParams(file.path(), kinds);
    harness.Run(params);

    QStringList tableStructs;
    for (const QString &call : Describe(harness.service->calls)) {
        if (call.startsWith(QLatin1String("SaveImpTableStruct")))
            tableStructs.append(call);
    }
    QCOMPARE(tableStructs, described);
    const auto listOf = [&](const char *method) {
        const QList<ServiceCall> calls = harness.service->CallsOf(method);
        // An empty string when the class was not switched on, matching the rows' empty lists.
        return calls.isEmpty() ? QString() : calls.first().columnList;
    };
    QCOMPARE(listOf("SaveImpDepData"), depList);
    QCOMPARE(listOf("SaveImpEmpData"), empList);
    QCOMPARE(listOf("SaveImpBankData"), bankList);
}

void ImportTest::columnListGoesOnAsTheServiceLeavesIt()
{
    ExchangeFile file;
    QVERIFY(file.Exec(SmallAccount()));
    ImportHarness harness;
    // Every structure call answers the same text. Each item call then rewrites the column list to
    // its own number followed by ';'.
    harness.service->answer = [](const ServiceCall &call, QString *columns) -> host::Value {
        if (call.method == QLatin1String("SaveImpTableStruct"))
            return QStringLiteral("F_DepText TEXT(20)");
        if (columns)
            *columns = call.record.GetValue("FNumber").toString() + u';';
        return true;
    };
    host::Dictionary params = ImportParams(file.path(), {"Dep", "Emp"});
    harness.Run(params);

    // The first department call gets the structure answer plus a tab, and the second gets "D01;"
    // as the first call left it.
    QCOMPARE(harness.service->CallsOf("SaveImpDepData").at(0).columnList, QStringLiteral("F_DepText TEXT(20)\t"));
    QCOMPARE(harness.service->CallsOf("SaveImpDepData").at(1).columnList, QStringLiteral("D01;"));
    // Employees start again from the structure answer and not from the departments' last list;
    // their third call receives what the E02 call wrote.
    QCOMPARE(harness.service->CallsOf("SaveImpEmpData").at(0).columnList, QStringLiteral("F_DepText TEXT(20)\t"));
    QCOMPARE(harness.service->CallsOf("SaveImpEmpData").at(2).columnList, QStringLiteral("E02;"));
}

void ImportTest::countsRefusals()
{
    ExchangeFile file;
    QStringList banks;
    for (int i = 1; i <= 10; ++i)
        banks.append(QStringLiteral("INSERT INTO t_pa_item VALUES (%1, 81, 'B%2', 0, 1, 1, '银行%1', '银行%1', 0, 0)")
                         .arg(100 + i)
                         .arg(i, 2, 10, QLatin1Char('0')));
    QVERIFY(file.Exec(banks));
    ImportHarness harness;
    // Refusals come as the Boolean, a number and a text.
    harness.service->answer = [](const ServiceCall &call, QString *) -> host::Value {
        const QString number = call.record.GetValue("FNumber").toString();
        if (number == QLatin1String("B03"))
            return false;
        if (number == QLatin1String("B06"))
            return 0;
        if (number == QLatin1String("B09"))
            return QStringLiteral("False");
        // "-1" counts as true, so only B03, B06 and B09 are refused: ten calls give 7 successes
        // and 3 errors.
        return number == QLatin1String("B10") ? host::Value(QStringLiteral("-1")) : host::Value(true);
    };
    host::Dictionary params = ImportParams(file.path(), {"Bank"});
    harness.Run(params);

    QCOMPARE(harness.service->CallsOf("SaveImpBankData").size(), 10);
    QStringList body;
    QVERIFY2(FinishedLogBody(harness.result.log, body), qPrintable(harness.result.log));
    QCOMPARE(body, QStringList{"准备引入数据："} << CountedLines("银行", 10, 7, 3) << "所有数据引入完成");
}

// Category 0, none chosen: a row keeps the category it has of its own; a
// row without one, or with a Null one, gets 0. (A chosen category replaces
// every row's: handsEveryKindInOrder.)
void ImportTest::categoryZeroKeepsEachRowsOwn()
{
    ExchangeFile file;
    QVERIFY(file.Exec(SmallAccount()));
    // A formula whose category is NULL; with category 0 chosen it gets 0.
    QVERIFY(file.Exec({QStringLiteral("INSERT INTO t_paFormula VALUES (2, '公式二', NULL, 'x', 0)")}));
    ImportHarness harness;
    host::Dictionary params = ImportParams(file.path(), {"Formula", "Zero", "Tax"});
    params.SetValue(QStringLiteral("ClsID"), 0);
    harness.Run(params);

    QStringList categories;
    for (const ServiceCall &call : harness.service->calls)
        categories << Describe(call) + u' ' + call.record.GetValue(QStringLiteral("FClsID")).toString();
    // Compositions and tax grades get 0, as their rows carry no category the engine keeps.
    QCOMPARE(
        categories,
        (QStringList{"SaveImpFormulaData 公式一 5", "SaveImpFormulaData 公式二 0", "SaveImpZeroSetData 扣零 5",
                     "SaveImpTaxPaItemData 收入 5", "SaveImpTaxPaItemData 扣税 5", "SaveImpTaxPaItemRefData 基本工资 0",
                     "SaveImpTaxPamaData 税率表 5", "SaveImpTaxPamaRefData 税率表 0", "SaveImpTaxInitData 个税 5"}));
}

// What the file should have held and does not is in the report: a record
// stored without its detail row or without a row it refers to is there as
// stored, with a warning naming it; a row that the kind's query cannot read,
// as its reference leads nowhere in the file, as not imported. The log's
// lines count only what the queries read; the counts tell the rows left out.
void ImportTest::reportsWhatTheFileLacks()
{
    ExchangeFile file;
    QVERIFY(file.Exec(SmallAccount()));
    ImportHarness harness;
    host::Dictionary params = ImportParams(file.path(), AllKinds);
    harness.Run(params);

    QCOMPARE(ReportRows(harness.result),
             (QStringList{
                 "辅助资料|G02|无类别|未引入：文件中没有它引用的辅助资料类别（FType=9）|refused",
                 "职员|E02|李四|已引入，但文件中没有它引用的部门（FItemDepID=99），引入时未带上|stored",
                 "职员|E02|李四|已引入，但文件中没有它引用的银行（FBankID=98），引入时未带上|stored",
                 "职员|E02|李四|已引入，但文件中没有它引用的辅助资料（FEmpGroupID=999），引入时未带上|stored",
                 "职员|E03|王五|已引入，但文件中没有它的明细记录（t_pa_Personal），引入时未带上|stored",
                 "扣零设置||基本工资|未引入：文件中没有它引用的工资项目（FLastItemID=99）|refused",
                 "所得税项目构成|收入||未引入：文件中没有它引用的工资项目（FItemID=99）|refused",
                 "税率表级次||1|未引入：文件中没有它引用的税率表（FTaxID=9）|refused",
                 "所得税设置||缺表|未引入：文件中没有它引用的税率表（FTaxID=9）|refused",
             }));
    QStringList leftOut;
    for (const host::KindCount &count : harness.result.counts)
        leftOut << QStringLiteral("%1 %2+%3").arg(count.kind).arg(count.total).arg(count.leftOut);
    QCOMPARE(leftOut, (QStringList{"部门 2+0", "辅助资料类别 1+0", "辅助资料 1+1", "银行 1+0", "职员 3+0",
                                   "工资项目 2+0", "计算公式 1+0", "扣零设置 1+1", "所得税项目 2+0",
                                   "所得税项目构成 1+1", "税率表 1+0", "税率表级次 1+1", "所得税设置 1+1"}));

    // A kind whose every row leads nowhere reads none, and counts them all as left out.
    ExchangeFile grades;
    // Two grades refer to table 9, which is missing, and one has a NULL reference, so the grade
    // query reads none.
    QVERIFY(grades.Exec({QStringLiteral("INSERT INTO t_pa_TaxPamaRef VALUES (9, 1, 0, 500, 5, 0), "
                                        "(9, 2, 500, 900, 10, 0), (NULL, 3, 900, 1000, 20, 0)")}));
    ImportHarness onlyGrades;
    params = ImportParams(grades.path(), {"Tax"});
    onlyGrades.Run(params);
    QCOMPARE(onlyGrades.result.outcome, host::RunOutcome::Completed);
    // Tax kinds whose tables hold no rows at all do not appear in the counts; only the grades do.
    QCOMPARE(onlyGrades.result.counts.size(), 1u);
    QCOMPARE(onlyGrades.result.counts.front().total, 0);
    QCOMPARE(onlyGrades.result.counts.front().leftOut, 3);
    // A NULL reference is written as FTaxID=NULL in the reason.
    QCOMPARE(onlyGrades.result.report.back().reason, QStringLiteral("未引入：文件中没有它引用的税率表（FTaxID=NULL）"));
    // No row was read, so the service is never called.
    QVERIFY(onlyGrades.service->calls.isEmpty());
}

// Every refused record of the run is in its report with the reason the
// service gave, in the user's words; a record stored without a reference is
// there as stored, with a warning; a stored record without one is not.
// A service that answers each call at once, and one that leaves the
// outcomes pending and settles them a few at a time: the same report.
void ImportTest::reportNamesEachReason_data()
{
    QTest::addColumn<int>("settleEvery");
    QTest::newRow("answered at once") << 0;
    QTest::newRow("settled three at a time") << 3;
}

void ImportTest::reportNamesEachReason()
{
    QFETCH(int, settleEvery);
    ExchangeFile file;
    QStringList banks;
    for (int i = 1; i <= 7; ++i)
        banks
            << QStringLiteral("INSERT INTO t_pa_item VALUES (%1, 81, 'B%1', 0, 1, 1, '银行%1', '银行%1', 0, 0)").arg(i)
            << QStringLiteral("INSERT INTO t_pa_BankName (FItemID, FLong) VALUES (%1, 0)").arg(i);
    QVERIFY(file.Exec(banks));
    ImportHarness harness;
    const auto noteOf = [](const QString &number) {
        host::StoreNote note;
        if (number == QLatin1String("B1")) {
            note.cause = host::RefusalCause::Exists;
        } else if (number == QLatin1String("B2")) {
            note.cause = host::RefusalCause::MissingReference;
            note.reference = {host::ReferenceKind::Department, QStringLiteral("D9")};
        } else if (number == QLatin1String("B3")) {
            note.cause = host::RefusalCause::ValueNotHeld;
            note.column = QStringLiteral("FLong");
            note.value = QStringLiteral("十九");
        } else if (number == QLatin1String("B4")) {
            note.cause = host::RefusalCause::ConcurrentWrite;
        } else if (number == QLatin1String("B5")) {
            note.cause = host::RefusalCause::Other;
            note.value = QStringLiteral("the account is read-only");
        } else if (number == QLatin1String("B6")) {
            note.storedWithout = {{host::ReferenceKind::Bank, QStringLiteral("Z1")}};
        }
        return note;
    };
    // The note and the answer come from the same function, so a bank is refused exactly when its
    // note gives a cause.
    harness.service->note = [&](const ServiceCall &call) { return noteOf(call.record.GetValue("FNumber").toString()); };
    harness.service->answer = [&](const ServiceCall &call, QString *) -> host::Value {
        // B6 and B7 have no cause and are stored, B6 with a warning for the bank reference it
        // lacks. B1 to B5 are refused, giving 7 calls, 2 successes and 5 errors.
        return noteOf(call.record.GetValue("FNumber").toString()).cause == host::RefusalCause::None;
    };
    // With 3, outcomes settle after the third and sixth calls, and the seventh when the import
    // commits.
    harness.service->settleEvery = settleEvery;
    host::Dictionary params = ImportParams(file.path(), {"Bank"});
    harness.Run(params);

    QCOMPARE(ReportRows(harness.result),
             (QStringList{
                 QStringLiteral("银行|B1|银行1|账套中已有此记录|refused"),
                 QStringLiteral("银行|B2|银行2|账套中没有它引用的部门“D9”|refused"),
                 QStringLiteral("银行|B3|银行3|账套不能保存字段 FLong 的值“十九”|refused"),
                 QStringLiteral("银行|B4|银行4|另一个引入同时写入了此记录|refused"),
                 QStringLiteral("银行|B5|银行5|其他原因：the account is read-only|refused"),
                 QStringLiteral("银行|B6|银行6|已引入，但账套中没有它引用的银行“Z1”，引入时未带此引用|stored"),
             }));
    QStringList body;
    QVERIFY2(FinishedLogBody(harness.result.log, body), qPrintable(harness.result.log));
    QCOMPARE(body, QStringList{"准备引入数据："} << CountedLines("银行", 7, 2, 5) << "所有数据引入完成");
}

void ImportTest::taxAloneLogsOnlyTheSettings()
{
    ExchangeFile file;
    QVERIFY(file.Exec(SmallAccount()));
    ImportHarness harness;
    // The silent lists' results are converted but not counted.
    harness.service->answer = [](const ServiceCall &call, QString *) -> host::Value {
        // Every list except the settings is answered 0, which would count as a refusal; the log
        // still shows 1 of 1 settings stored.
        return call.method == QLatin1String("SaveImpTaxInitData") ? host::Value(true) : host::Value(0);
    };
    host::Dictionary params = ImportParams(file.path(), {"Tax"});
    harness.Run(params);

    QCOMPARE(harness.service->Methods(),
             QStringList({"SaveImpTaxPaItemData", "SaveImpTaxPaItemData", "SaveImpTaxPaItemRefData",
                          "SaveImpTaxPamaData", "SaveImpTaxPamaRefData", "SaveImpTaxInitData"}));
    QStringList body;
    QVERIFY2(FinishedLogBody(harness.result.log, body), qPrintable(harness.result.log));
    QCOMPARE(body, QStringList{"准备引入数据："} << CountedLines("所得税设置", 1, 1, 0) << "所有数据引入完成");

    // Without income-tax settings the whole switch logs one line, whatever the other four lists hold.
    ExchangeFile noSettings;
    QVERIFY(noSettings.Exec({QStringLiteral("INSERT INTO t_pa_TaxPaItem VALUES (1, 5, '收入')")}));
    params = ImportParams(noSettings.path(), {"Tax"});
    // The harness is reused; its call list keeps growing, so only the log is checked, and
    // FinishedLogBody overwrites body.
    harness.Run(params);
    QVERIFY2(FinishedLogBody(harness.result.log, body), qPrintable(harness.result.log));
    QCOMPARE(body, QStringList({"准备引入数据：", "没有要引入所得税设置的数据", "所有数据引入完成"}));
}

void ImportTest::departmentWordStandsBetweenThePieces()
{
    // The template alone holds no department rows.
    ExchangeFile empty;
    ExchangeFile file;
    QVERIFY(file.Exec(SmallAccount()));
    ImportHarness harness;
    QStringList body;

    host::Dictionary params = ImportParams(empty.path(), {"Dep"});
    params.SetValue("DepName", QString());
    harness.Run(params);
    QVERIFY2(FinishedLogBody(harness.result.log, body), qPrintable(harness.result.log));
    // With nothing to import and an empty department word, the run logs one "no data" line without
    // a kind name.
    QCOMPARE(body, QStringList({"准备引入数据：", "没有要引入的数据", "所有数据引入完成"}));

    params = ImportParams(file.path(), {"Dep"});
    params.SetValue("DepName", QStringLiteral("组织机构"));
    harness.Run(params);
    QVERIFY2(FinishedLogBody(harness.result.log, body), qPrintable(harness.result.log));
    // The count lines take the word from DepName instead of the fixed one.
    QCOMPARE(body, QStringList{"准备引入数据："} << CountedLines("组织机构", 2, 2, 0) << "所有数据引入完成");
}

// With outcomes left pending, the stop counts the employee that was still
// waiting once the service has stored it.
void ImportTest::stopDuringEmployees_data()
{
    QTest::addColumn<int>("settleEvery");
    QTest::newRow("answered at once") << 0;
    QTest::newRow("settled three at a time") << 3;
}

void ImportTest::stopDuringEmployees()
{
    QFETCH(int, settleEvery);
    ExchangeFile file;
    QVERIFY(file.Exec(SmallAccount()));
    ImportHarness harness;
    // The same stop is tested with answers given at once and with outcomes left pending three at a
    // time.
    harness.service->settleEvery = settleEvery;
    // The user presses stop while the first employee is being stored.
    harness.onPump = [&harness] {
        if (harness.service->CallsOf("SaveImpEmpData").size() == 1)
            harness.stop.request_stop();
    };
    host::Dictionary params = ImportParams(file.path(), {"Dep", "Ref", "Bank", "Emp", "PaItem"});
    harness.Run(params);

    // Only E01 reached the service: the stop is honoured before the next employee and before any
    // wage item.
    QCOMPARE(Describe(harness.service->CallsOf("SaveImpEmpData")), QStringList{"SaveImpEmpData E01"});
    QVERIFY(harness.service->CallsOf("SaveImpPaItemData").isEmpty());
    QCOMPARE(harness.result.outcome, host::RunOutcome::Stopped);
    // Each kind that ran counts its records, up to the stop.
    QCOMPARE(harness.result.counts.back().kind, QStringLiteral("职员"));
    QCOMPARE(harness.result.counts.back().total, 3);
    // The employee kind read 3 rows but counts 1 as done.
    QCOMPARE(harness.result.counts.back().done, 1);
    QStringList lines = LogLines(harness.result.log);
    // After the stop text, what each kind that ran stored: the user knows
    // what is in the account.
    QCOMPARE(lines.mid(lines.size() - 8),
             (QStringList{QString(), QStringLiteral("引入工资基础被用户终止！余下数据引入不能完成。"),
                          QStringLiteral("停止前已引入部门：2"), QStringLiteral("停止前已引入辅助资料类别：1"),
                          QStringLiteral("停止前已引入辅助资料：1"), QStringLiteral("停止前已引入银行：1"),
                          QStringLiteral("停止前已引入职员：1"), QString()}));
    // With the tail removed, mid(1) skips the start line. The employee kind logged its total but
    // no success or error line.
    lines.resize(lines.size() - 8);
    QStringList expected{QStringLiteral("准备引入数据：")};
    expected << CountedLines("部门", 2, 2, 0) << CountedLines("辅助资料类别", 1, 1, 0)
             << CountedLines("辅助资料", 1, 1, 0) << CountedLines("银行", 1, 1, 0)
             << QStringLiteral("引入职员总数为：3");
    QCOMPARE(lines.mid(1), expected);

    // The next run starts without the stop request of the one before.
    harness.onPump = {};
    // The same harness runs again with the same parameters; Run's fresh stop source lets it
    // complete.
    harness.Run(params);
    QVERIFY(harness.result.log.contains(QStringLiteral("所有数据引入完成")));
    QCOMPARE(harness.result.outcome, host::RunOutcome::Completed);
}

void ImportTest::unopenableFile()
{
    QTemporaryDir dir;
    ImportHarness harness;
    // One file that does not exist and one in a folder that does not exist.
    for (const QString &path : {dir.filePath("missing.mdb"), dir.filePath("no/such/folder/x.mdb")}) {
        host::Dictionary params = ImportParams(path, AllKinds);
        harness.Run(params);
        const QStringList lines = LogLines(harness.result.log);
        // The log holds only the start line and the error text, with no CR LF after it.
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.first().startsWith(QStringLiteral("开始时间为：")));
        QVERIFY2(lines.last().contains(path), qPrintable(harness.result.log)); // the provider's text
        QVERIFY(harness.service->calls.isEmpty());
        QVERIFY(!QFile::exists(path)); // read-only opening never makes a file
    }
}

void ImportTest::zeroRoundingProgress()
{
    ExchangeFile file;
    QStringList rows{
        QStringLiteral("INSERT INTO t_paitem (FItemID, FItemName, FFieldType) VALUES (1, 'a', 1), (2, 'b', 1)")};
    // Eight zero-rounding rows, all referring to the two wage items, so all are read.
    for (int i = 1; i <= 8; ++i)
        rows.append(QStringLiteral("INSERT INTO t_PAZeroset VALUES (5, 1, %1, 2)").arg(i));
    QVERIFY(file.Exec(rows));
    ImportHarness harness;
    host::Dictionary params = ImportParams(file.path(), {"Zero"});
    harness.Run(params);

    QVERIFY(harness.progress.shown);
    QCOMPARE(harness.progress.Minimum(), 0.0f);
    QCOMPARE(harness.progress.Maximum(), 100.0f);
    // The recorder rounds each value. The zero-rounding rows move the bar from 81 to 85, one value
    // per row.
    QCOMPARE(harness.progress.values, QList<int>({81, 81, 82, 82, 83, 84, 84, 85}));
    // Nine record updates: "0/8" before the first row and one after each of the eight.
    QCOMPARE(harness.progress.records.size(), 9);
    QCOMPARE(harness.progress.records.first(), QStringLiteral("扣零设置 0/8"));
    QCOMPARE(harness.progress.records.at(4), QStringLiteral("扣零设置 4/8"));
    QCOMPARE(harness.progress.records.last(), QStringLiteral("扣零设置 8/8"));
}

void ImportTest::formulaLineBreaks_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("handed");

    // stored is an SQL literal with its quotes; handed is the text the service must receive in
    // FFormula.
    QTest::newRow("two markers") << "'A$ZZ$B$ZZ$'"
                                 << "A\r\nB\r\n";
    QTest::newRow("adjacent markers") << "'$ZZ$$ZZ$x'"
                                      << "\r\n\r\nx";
    // The scan finds $ZZ$ starting at the third character, so "$Z$ZZ$Z" becomes "$Z", CR LF, "Z".
    QTest::newRow("marker inside a near miss") << "'$Z$ZZ$Z'"
                                               << "$Z\r\nZ";
    // The marker matches only in capitals.
    QTest::newRow("other letter case stays") << "'a$zz$b'"
                                             << "a$zz$b";
    QTest::newRow("empty") << "''"
                           << "";
}

void ImportTest::formulaLineBreaks()
{
    QFETCH(QString, stored);
    QFETCH(QString, handed);
    ExchangeFile file;
    QVERIFY(file.Exec({QStringLiteral("INSERT INTO t_paFormula VALUES (1, 'f', 9, %1, 0)").arg(stored)}));
    ImportHarness harness;
    host::Dictionary params = ImportParams(file.path(), {"Formula"});
    harness.Run(params);

    const QList<ServiceCall> calls = harness.service->CallsOf("SaveImpFormulaData");
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().record.GetValue("FFormula"), host::Value(handed));
    // The formula's own category 9 is replaced by the chosen 7.
    QCOMPARE(calls.first().record.GetValue("FClsID"), host::Value(qint32(7)));
}

void ImportTest::rangeConditions_data()
{
    // The filters are SQL conditions on the alias a, as the wizard builds them; an empty or blank
    // one selects every row.
    QTest::addColumn<QString>("depFilter");
    QTest::addColumn<QString>("empFilter");
    QTest::addColumn<QStringList>("handed");

    QTest::newRow("none") << QString() << QString()
                          << QStringList{"SaveImpDepData D01", "SaveImpDepData D02", "SaveImpEmpData E01",
                                         "SaveImpEmpData E02", "SaveImpEmpData E03"};
    QTest::newRow("blanks only") << "   "
                                 << " "
                                 << QStringList{"SaveImpDepData D01", "SaveImpDepData D02", "SaveImpEmpData E01",
                                                "SaveImpEmpData E02", "SaveImpEmpData E03"};
    QTest::newRow("lower bounds") << " a.FNumber>='D02'"
                                  << " a.FNumber>='E02'"
                                  << QStringList{"SaveImpDepData D02", "SaveImpEmpData E02", "SaveImpEmpData E03"};
    // Both bounds on one number select exactly that row: D01, and E01 to E02.
    QTest::newRow("both bounds") << " a.FNumber>='D01' AND  a.FNumber<='D01'"
                                 << " a.FNumber>='E01' AND  a.FNumber<='E02'"
                                 << QStringList{"SaveImpDepData D01", "SaveImpEmpData E01", "SaveImpEmpData E02"};
    // 'D''0' is the text D'0. The quote sorts before the digit 0, so no department number is at or
    // below it, nor any employee number at or below E'9.
    QTest::newRow("doubled quote") << " a.FNumber<='D''0'"
                                   << " a.FNumber<='E''9'" << QStringList();
}

void ImportTest::rangeConditions()
{
    QFETCH(QString, depFilter);
    QFETCH(QString, empFilter);
    QFETCH(QStringList, handed);
    ExchangeFile file;
    QVERIFY(file.Exec(SmallAccount()));
    ImportHarness harness;
    host::Dictionary params = ImportParams(file.path(), {"Dep", "Emp"}, depFilter, empFilter);
    harness.Run(params);

    QStringList items;
    for (const QString &call : Describe(harness.service->calls)) {
        if (!call.startsWith(QLatin1String("SaveImpTableStruct")))
            items.append(call);
    }
    QCOMPARE(items, handed);
    // The log ends in CR LF, as a finished run's log does.
    QVERIFY2(harness.result.log.endsWith(QStringLiteral("\r\n")), qPrintable(harness.result.log));
}

void ImportTest::failuresEndTheRun_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<QString>("depFilter");
    QTest::addColumn<QString>("failingMethod");
    // Each row names the method that fails (empty: none), its answer, the last complete log line
    // before the error, a part of the error text, and the item calls expected before the end.
    QTest::addColumn<host::Value>("failingAnswer"); // an invalid Value: the call raises
    QTest::addColumn<QString>("lastLine");
    QTest::addColumn<QString>("errorText");
    QTest::addColumn<QStringList>("handed");

    // The wage items are stored and counted before the formula query fails on its missing table.
    QTest::newRow("missing table") << QStringList{"DROP TABLE t_paFormula"} << QStringList{"PaItem", "Formula", "Zero"}
                                   << QString() << QString() << host::Value() << "引入工资项目错误数为：0"
                                   << "no such table: t_paFormula"
                                   << QStringList{"SaveImpPaItemData 基本工资", "SaveImpPaItemData 扣零"};
    QTest::newRow("missing column") << QStringList{"ALTER TABLE t_pa_TaxPamaRef DROP COLUMN FTaxID"}
                                    << QStringList{"Tax"} << QString() << QString() << host::Value() << "准备引入数据："
                                    << "no such column: a.FtaxId"
                                    << QStringList{"SaveImpTaxPaItemData 收入", "SaveImpTaxPaItemData 扣税",
                                                   "SaveImpTaxPaItemRefData 基本工资", "SaveImpTaxPamaData 税率表"};
    // A stray quote in the range makes the department query fail before any item is handed.
    QTest::newRow("rejected range") << QStringList() << QStringList{"Dep", "Emp"} << " a.FNumber>='D01''" << QString()
                                    << host::Value() << "准备引入数据："
                                    << "unrecognized token" << QStringList();
    QTest::newRow("range on a missing column")
        << QStringList() << QStringList{"Dep"} << " a.FCode='1'" << QString() << host::Value() << "准备引入数据："
        << "no such column: a.FCode" << QStringList();
    // The service raises on the first bank after its total line was logged, and no employee
    // follows.
    QTest::newRow("service raises") << QStringList() << QStringList{"Bank", "Emp"} << QString() << "SaveImpBankData"
                                    << host::Value() << "引入银行总数为：1"
                                    << "银行已存在" << QStringList();
    // A list that is not counted still fails when its result cannot be turned into a Boolean.
    QTest::newRow("silent result not a Boolean")
        << QStringList() << QStringList{"Tax"} << QString() << "SaveImpTaxPamaData"
        << host::Value(QStringLiteral("maybe")) << "准备引入数据："
        << "值“maybe”不能转换为是或否（类型不匹配）。"
        << QStringList{"SaveImpTaxPaItemData 收入", "SaveImpTaxPaItemData 扣税", "SaveImpTaxPaItemRefData 基本工资"};
    // A Value of type int with no value stands for Null, which a counted list cannot use.
    QTest::newRow("counted result Null") << QStringList() << QStringList{"PaItem", "Zero"} << QString()
                                         << "SaveImpPaItemData" << host::Value(QMetaType::fromType<int>())
                                         << "引入工资项目总数为：2"
                                         << "值为空（Null），不能使用。" << QStringList();
    // The error names the table, the row number with its formula name, and the column.
    QTest::newRow("Null formula") << QStringList{"UPDATE t_paFormula SET FFormula = NULL"}
                                  << QStringList{"Formula", "Zero"} << QString() << QString() << host::Value()
                                  << "引入计算公式总数为：1"
                                  << "表 t_paFormula 第 1 条记录（公式一）：列 FFormula 的值为空（Null），不能引入。"
                                  << QStringList();
}

void ImportTest::failuresEndTheRun()
{
    QFETCH(QStringList, statements);
    QFETCH(QStringList, kinds);
    QFETCH(QString, depFilter);
    QFETCH(QString, failingMethod);
    QFETCH(host::Value, failingAnswer);
    QFETCH(QString, lastLine);
    QFETCH(QString, errorText);
    QFETCH(QStringList, handed);
    ExchangeFile file;
    QVERIFY(file.Exec(SmallAccount()));
    QVERIFY(file.Exec(statements));
    ImportHarness harness;
    harness.service->answer = [&](const ServiceCall &call, QString *) -> host::Value {
        if (call.method != failingMethod)
            return true;
        if (!failingAnswer.isValid())
            throw host::Error(host::ErrService, QStringLiteral("银行已存在"), QStringLiteral("PayXferSvc"));
        return failingAnswer;
    };
    host::Dictionary params = ImportParams(file.path(), kinds, depFilter);
    harness.Run(params);

    // The error text ends the log right after the last complete line.
    const qsizetype cut = harness.result.log.lastIndexOf(QStringLiteral("\r\n"));
    QVERIFY2(cut > 0, qPrintable(harness.result.log));
    QCOMPARE(LogLines(harness.result.log.left(cut)).last(), lastLine);
    QVERIFY2(harness.result.log.mid(cut + 2).contains(errorText), qPrintable(harness.result.log));
    QVERIFY(!harness.result.log.contains(QStringLiteral("所有数据引入完成")));
    QStringList calls = Describe(harness.service->calls);
    if (!failingMethod.isEmpty()) {
        // The failing call is the last one recorded; it is removed before the remaining calls are
        // compared.
        QCOMPARE(calls.takeLast().section(u' ', 0, 0), failingMethod);
    }
    // The negative lookahead keeps every call that does not start with SaveImpTableStruct.
    QCOMPARE(calls.filter(QRegularExpression("^(?!SaveImpTableStruct)")), handed);
}

void ImportTest::serviceCannotBeCreated()
{
    ExchangeFile file;
    ImportHarness harness;
    // An empty factory is registered for the service's prog id after the harness's own, and the
    // run expects creation to fail.
    const host::ScopedRegistration missing(host::ProgIdXferUpdate, host::ObjectFactory());
    host::Dictionary params = ImportParams(file.path(), AllKinds);
    harness.Run(params);

    const QStringList lines = LogLines(harness.result.log);
    // Start line, the preparing line, then the error text, with no CR LF after it.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(1), QStringLiteral("准备引入数据："));
    QVERIFY2(lines.at(2).startsWith(QStringLiteral("cannot create object")), qPrintable(harness.result.log));
}

void ImportTest::filesThatAreNoExchangeDatabase_data()
{
    QTest::addColumn<QByteArray>("contents");

    // 200 copies of a text line, so the file is large but holds no database.
    QTest::newRow("text file") << QByteArray("ObjectFile=not a database\r\n").repeated(200);
    QTest::newRow("empty file") << QByteArray();
    QByteArray truncated;
    {
        ExchangeFile file;
        QVERIFY(file.Exec(SmallAccount()));
        // The first 4196 bytes of a filled exchange file.
        truncated = file.Contents().left(4096 + 100);
    }
    QTest::newRow("truncated exchange file") << truncated;
    ExchangeFile file;
    QVERIFY(file.Exec(SmallAccount()));
    QByteArray flipped = file.Contents();
    // Every 37th byte from offset 100 on is XOR-ed with 0x5a.
    for (qsizetype i = 100; i < flipped.size(); i += 37)
        flipped[i] = static_cast<char>(flipped.at(i) ^ 0x5a);
    QTest::newRow("byte-flipped exchange file") << flipped;
}

void ImportTest::filesThatAreNoExchangeDatabase()
{
    QFETCH(QByteArray, contents);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("odd.mdb"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(contents);
    out.close();
    ImportHarness harness;
    host::Dictionary params = ImportParams(path, AllKinds);
    harness.Run(params);

    // No CR LF at the end: the run ended on an error, and the file's bytes are unchanged
    // afterwards.
    QVERIFY2(!harness.result.log.endsWith(QStringLiteral("\r\n")), qPrintable(harness.result.log));
    QVERIFY(!harness.result.log.contains(QStringLiteral("所有数据引入完成")));
    QFile in(path);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QCOMPARE(in.readAll(), contents);
}

void ImportTest::userColumnNamesMustBePlain_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("plain") << "F_Code9" << true;
    QTest::newRow("letters outside ASCII") << "F_部门编码" << true;
    // 64 characters in all is the longest name accepted; 65 is refused.
    QTest::newRow("longest") << "F_" + QString(62, u'a') << true;
    QTest::newRow("too long") << "F_" + QString(63, u'a') << false;
    QTest::newRow("line break forging a log line") << "F_x\r\n所用时间为：1 秒" << false;
    QTest::newRow("statement inside") << "F_x; DROP TABLE t_pa_item" << false;
    QTest::newRow("quote") << "F_a\"b" << false;
    QTest::newRow("tab at the end") << "F_a\t" << false;
}

void ImportTest::userColumnNamesMustBePlain()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    ExchangeFile file;
    QString quoted = name;
    // Single quotes are doubled so the name can sit inside the SQL literal.
    quoted.replace(u'\'', QStringLiteral("''"));
    QVERIFY(file.Exec({QStringLiteral("INSERT INTO t_pa_itemPropDesc (FItemClassID, FSQLColumnName, FDataType) "
                                      "VALUES (2, 'F_First', 200), (2, '%1', 200), (3, 'F_Later', 200)")
                           .arg(quoted)}));
    ImportHarness harness;
    host::Dictionary params = ImportParams(file.path(), {"Dep", "Emp"});
    harness.Run(params);

    if (accepted) {
        // When the name is accepted, all three descriptors (F_First, the name, F_Later) are sent.
        QCOMPARE(harness.service->Methods().count("SaveImpTableStruct"), 3);
        QVERIFY2(harness.result.log.endsWith(QStringLiteral("\r\n")), qPrintable(harness.result.log));
    } else {
        // The bad name ends the run at its descriptor: only F_First's structure call was made.
        QCOMPARE(Describe(harness.service->calls), QStringList{"SaveImpTableStruct F_First"});
        QVERIFY2(harness.result.log.endsWith(QStringLiteral("准备引入数据：\r\n自定义字段名称不合法：") +
                                             host::VisibleText(name.left(64))),
                 qPrintable(harness.result.log));
        // Only the start line and the preparing line end in a line break; the name's own CR LF
        // does not add one.
        QCOMPARE(harness.result.log.count(u'\n'), 2); // the name's line break shows, it breaks no line
    }
}

void ImportTest::craftedTextsAndColumnNames()
{
    ExchangeFile file;
    // 1 << 20 characters, about a million, used for a department's name and its note.
    const QString huge = QString(1 << 20, u'长');
    QString hugeFormula;
    for (int i = 0; i < 50000; ++i)
        hugeFormula += QStringLiteral("x=1$ZZ$");
    // The column names hold quotes, a semicolon and a comment marker, or are not ASCII; the other
    // rows refer to items, departments or tables that are not in the file.
    QVERIFY(file.Exec({
        QStringLiteral("ALTER TABLE t_pa_Department ADD \"odd \"\"name\"\" ;--\" TEXT"),
        QStringLiteral("ALTER TABLE t_pa_Department ADD \"名称\" TEXT"),
        QStringLiteral("INSERT INTO t_pa_item VALUES (1, 2, 'D01', 0, 1, 1, '%1', '%1', 0, 0)").arg(huge),
        QStringLiteral("INSERT INTO t_pa_Department VALUES (1, '%1', NULL, 'v1', 'v2')").arg(huge),
        // Details, compositions and settings that refer to nothing.
        QStringLiteral("INSERT INTO t_pa_Personal (FItemID, FItemDepID) VALUES (77, 78)"),
        QStringLiteral("INSERT INTO t_pa_item VALUES (80, 3, 'E80', 0, 1, 1, 'x', 'x', 0, 0)"),
        QStringLiteral("INSERT INTO t_Pa_TaxPaItemRef VALUES (5, 6, 7)"),
        QStringLiteral("INSERT INTO t_pa_Taxinit (FTaxInID, FName) VALUES (1, 'n')"),
        QStringLiteral("INSERT INTO t_paFormula VALUES (1, 'f', 9, '%1', 0)").arg(hugeFormula),
    }));
    ImportHarness harness;
    host::Dictionary params = ImportParams(file.path(), AllKinds);
    harness.Run(params);

    QStringList body;
    QVERIFY2(FinishedLogBody(harness.result.log, body), qPrintable(harness.result.log.left(500)));
    // Three calls: the department, the employee E80 without details, and the formula; the orphan
    // composition and setting are not stored.
    QCOMPARE(Describe(harness.service->calls).size(), 3);
    const host::Dictionary department = FirstRecord(*harness.service, "SaveImpDepData");
    QCOMPARE(department.GetValue("FName").toString().size(), huge.size());
    QCOMPARE(department.GetValue("FNote").toString().size(), huge.size());
    // Ten item columns, the four further department columns and FClsID.
    QCOMPARE(department.Count(), 10 + 4 + 1); // one FItemID for the two tables
    // Read by position: index 12 is the column named with quotes, after FNote and FDepMemoryCode.
    QCOMPARE(department.ValueAt(12).toString(), QStringLiteral("v1"));
    QCOMPARE(department.GetValue(QStringLiteral("名称")).toString(), QStringLiteral("v2"));
    QVERIFY(department.Exists(QStringLiteral("名称")));
    const host::Dictionary employee = FirstRecord(*harness.service, "SaveImpEmpData");
    QCOMPARE(employee.GetValue("FNumber").toString(), QStringLiteral("E80"));
    const QString formula = FirstRecord(*harness.service, "SaveImpFormulaData").GetValue("FFormula").toString();
    // Each of the 50000 markers becomes one CR LF.
    QCOMPARE(formula.count(QStringLiteral("\r\n")), 50000);
    QVERIFY(!formula.contains(QStringLiteral("$ZZ$")));
}

// QTEST_GUILESS_MAIN creates only a QCoreApplication; these tests build no widgets.
QTEST_GUILESS_MAIN(ImportTest)
#include "tst_import.moc"
