/*
 * Runs whole exports through ExportHarness and checks what each run leaves: the CR LF log, the
 * lists fetched and the switches that select sections, the progress values and record counts, a
 * stop with its kept partial file, and the failure paths of a refused statement, a missing field,
 * a missing template and a service that cannot be created. The start, end and elapsed lines carry
 * clock values, so they are matched by pattern. Small helpers build valid records per list and cut
 * the log into lines.
 */
#include "ExportHarness.h"
#include "ExportTests.h"
#include "export/ExportBaseData.h"
#include "host/Localize.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

namespace {
// A date with an optional time; the elapsed pattern requires exactly two decimals.
const QString StartLine = QStringLiteral("^开始时间为：\\d{4}-\\d{2}-\\d{2}( \\d{2}:\\d{2}:\\d{2})?$");
const QString EndLine = QStringLiteral("^结束时间为：\\d{4}-\\d{2}-\\d{2}( \\d{2}:\\d{2}:\\d{2})?$");
const QString ElapsedLine = QStringLiteral("^所用时间为：\\d*\\.\\d\\d 秒$");

// Every descriptor is in class 5 with type 200; only the id and the column name FCol<i> vary.
QVariantMap Descriptor(int i)
{
    return {{"FItemClassID", 5},  {"FPropID", i},      {"FSQLColumnName", QString("FCol%1").arg(i)},
            {"FDataType", 200},   {"FPrecision", 10},  {"FScale", 0},
            {"FActualType", 200}, {"FActualSize", 10}, {"FViewMask", 0}};
}

QVariantMap Item(int id, int itemClass)
{
    return {{"FItemID", id},
            {"FItemclassID", itemClass},
            {"FNumber", QString::number(id)},
            {"FParentID", 0},
            {"FLevel", 1},
            {"FDetail", true},
            {"FName", "name"},
            {"FFullName", "full"},
            {"FIsDelete", 0}};
}

// The id is a QVariant so that one entry can be Null.
QVariantMap AuxiliaryEntry(const QVariant &id, const QString &number)
{
    return {{"FItemRefID", id}, {"FType", 1}, {"FNumber", number}, {"FName", "n"}};
}

// A valid record of a list, numbered i.
QVariantMap RecordOf(const QString &list, int i)
{
    if (list == "ItemPropDesc")
        return Descriptor(i);
    if (list == "DepItem")
        return Item(i, 2);
    if (list == "Zero")
        return {{"FClsID", 2}, {"FZeroItemID", i}, {"FZeroLevel", 1}, {"FLastItemID", i}};
    if (list == "ItemRefType")
        return {{"FTypeID", i}, {"FName", "t"}, {"FUnFisplay", 0}};
    return {};
}

// Numbered from 1, so two descriptors carry FPropID 1 and 2.
QList<QVariantMap> Records(const QString &list, int n)
{
    QList<QVariantMap> rows;
    for (int i = 1; i <= n; ++i)
        rows.append(RecordOf(list, i));
    return rows;
}

// A log ending in CR LF yields a trailing empty element.
QStringList Lines(const QString &log)
{
    return log.split(QStringLiteral("\r\n"));
}

// The lines of a completed run between "准备引出数据：" and the end lines.
QStringList SectionLines(const QString &log)
{
    // The lines strictly between the start of the data section and the completion line.
    const QStringList lines = Lines(log);
    const qsizetype first = lines.indexOf("准备引出数据：");
    const qsizetype last = lines.indexOf("所有数据引出完成");
    // If either line is missing or out of order, the whole log comes back as one line, so the
    // failed comparison prints it.
    if (first < 0 || last < first)
        return {QStringLiteral("unexpected log: ") + log};
    return lines.mid(first + 1, last - first - 1);
}

// Wraps each loaded text in angle brackets, so a localized log shows which parts went through the
// loader and which were appended as they are (numbers, names, the path).
class BracketingLoader : public host::TextLoader {
public:
    QString ResFileBaseName() const override { return m_base; }
    void SetResFileBaseName(const QString &name) override { m_base = name; }
    QString LanguageID() const override { return m_language; }
    void SetLanguageID(const QString &language) override { m_language = language; }
    QString LoadString(QString &text) override { return u'<' + text + u'>'; }

private:
    QString m_base;
    QString m_language;
};
} // namespace

void ExportTests::allSwitchesOff()
{
    ExportHarness harness;
    harness.SetList("ItemPropDesc", Records("ItemPropDesc", 2));
    harness.SetList("DepItem", Records("DepItem", 1));
    harness.SetList("Zero", Records("Zero", 1));
    const QString log = harness.Run();

    const QStringList lines = Lines(log);
    // Twelve lines: start, the eight fixed ones, end, elapsed and the empty one after the final CR
    // LF.
    QCOMPARE(lines.size(), 12);
    QVERIFY2(QRegularExpression(StartLine).match(lines[0]).hasMatch(), qPrintable(lines[0]));
    QCOMPARE(lines.mid(1, 8), (QStringList{"准备创建数据库：", "创建数据库成功", "准备引出数据：",
                                           "引出的基础属性项目总数为：2", "引出的基础属性项目成功数为：2",
                                           "所有数据引出完成", "引数据数据库为：", harness.objectFile}));
    QVERIFY2(QRegularExpression(EndLine).match(lines[9]).hasMatch(), qPrintable(lines[9]));
    QVERIFY2(QRegularExpression(ElapsedLine).match(lines[10]).hasMatch(), qPrintable(lines[10]));
    QCOMPARE(lines[11], QString()); // the last line ends with CR LF too
    QCOMPARE(log.count(u'\n'), log.count("\r\n"));

    // The service is asked for its lists once, with the shared properties text.
    QCOMPARE(harness.getListCalls, 1);
    QCOMPARE(harness.propsSeen, harness.propsString);
    // Descriptors are written without a switch, while DepItem and Zero, though set, are not.
    QCOMPARE(harness.Rows("t_pa_itemPropDesc", "FPropID"), (QStringList{"1", "2"}));
    QCOMPARE(harness.Rows("t_pa_item"), QStringList());
    QCOMPARE(harness.Rows("t_PAZeroset"), QStringList());
    // The bar starts at 1, then moves once per descriptor: 3, then 5.
    QCOMPARE(harness.progress.values, (QList<float>{1, 3, 5}));
    // Beside the bar: the kind and its records written, before the first and after each.
    QCOMPARE(harness.progress.records, (QStringList{"基础属性项目 0/2", "基础属性项目 1/2", "基础属性项目 2/2"}));
    QCOMPARE(harness.reportedErrors, QStringList());
}

// The export reads its switches as the import does: 1 is not True.
void ExportTests::switchesAreOnOnlyWhenTrue()
{
    ExportHarness harness;
    harness.SetList("DepItem", Records("DepItem", 1));
    harness.SetList("Zero", Records("Zero", 1));
    harness.SetList("ItemRefType", Records("ItemRefType", 1));
    // Dep is 1 and stays off; Zero at -1 and Ref as the text True are both on, as the rows below
    // show.
    harness.params.SetValue("Dep", 1);
    harness.params.SetValue("Zero", -1);
    harness.params.SetValue("Ref", "True");
    const QString log = harness.Run();

    QVERIFY2(log.contains("所有数据引出完成"), qPrintable(log));
    QCOMPARE(harness.Rows("t_pa_item"), QStringList());
    QCOMPARE(harness.Rows("t_PAZeroset").size(), 1);
    QCOMPARE(harness.Rows("t_Pa_ItemRefType").size(), 1);
}

void ExportTests::listsWithoutRecords()
{
    // DepItem is an empty record set and no auxiliary lists are set at all, while Dep, TaxInit and
    // TaxPaItem have one row each and TaxPama has none.
    ExportHarness harness;
    harness.SetList("DepItem", QList<QVariantMap>()); // a record set without records
    harness.SetList("Dep", {{{"FItemID", 11}, {"FNote", "n"}}});
    harness.SetList("TaxInit", {{{"FTaxInID", 1},
                                 {"FClsID", 2},
                                 {"FName", "t"},
                                 {"FTaxID", 3},
                                 {"FIncomItemID", 4},
                                 {"FTaxPeriod", "1"},
                                 {"FCurrencyID", "1"},
                                 {"FExchangeR", 1},
                                 {"FItemID", 5},
                                 {"Fbasic", 0},
                                 {"Fotherexp", 0}}});
    harness.SetList("TaxPama", QList<QVariantMap>());
    harness.SetList("TaxPaItem", {{{"FID", 4}, {"FClsID", 2}, {"FName", "i"}}});
    harness.SwitchOn({"Dep", "Tax", "Ref"});
    const QString log = harness.Run();

    // The department line reports nothing because DepItem is empty, yet the Dep detail row still
    // reaches t_pa_Department below.
    QCOMPARE(SectionLines(log),
             (QStringList{"没有要引出的基础属性项目数据", "没有要引出部门的数据", "引出所得税设置总数为：1",
                          "引出所得税设置成功数为：1", "没有要引出辅助资料的数据", "没有要引出辅助资料类别的数据"}));
    QCOMPARE(harness.Rows("t_pa_Department", "FItemID"), QStringList{"11"});
    QCOMPARE(harness.Rows("t_pa_Taxinit", "FTaxInID"), QStringList{"1"});
    QCOMPARE(harness.Rows("t_pa_TaxPaItem", "FID"), QStringList{"4"});
    QCOMPARE(harness.Rows("t_pa_item"), QStringList());
    // Sections without records leave the bar where it stood.
    QCOMPARE(harness.progress.values, (QList<float>{1, 25, 80, 88}));
    // Only the lists with records are told; the silent ones by their own name.
    QCOMPARE(harness.progress.records, (QStringList{"部门明细 0/1", "部门明细 1/1", "所得税设置 0/1", "所得税设置 1/1",
                                                    "所得税项目 0/1", "所得税项目 1/1"}));
}

void ExportTests::localizedLog()
{
    // The bracketing loader is registered for the whole test; localize state is reset right after
    // the run, while the registration still holds.
    host::ScopedRegistration loader(host::ProgIdTextLoader,
                                    [] { return std::unique_ptr<host::Object>(new BracketingLoader()); });
    ExportHarness harness;
    harness.propsString = "Language=ENG;R5VERSION=QBX;";
    harness.SetList("ItemPropDesc", Records("ItemPropDesc", 1));
    harness.SwitchOn({"Dep"});
    const QString log = harness.Run();
    host::ResetLocalizeState();

    const QStringList lines = Lines(log);
    // One line more than allSwitchesOff: the Dep switch adds the department's no-data line.
    QCOMPARE(lines.size(), 13);
    QVERIFY2(lines[0].startsWith("<开始时间为：>"), qPrintable(lines[0]));
    QCOMPARE(lines.mid(1, 9),
             (QStringList{"<准备创建数据库：>", "<创建数据库成功>", "<准备引出数据：>", "<引出的基础属性项目总数为：>1",
                          "<引出的基础属性项目成功数为：>1", "<没有要引出>部门<的数据>", "<所有数据引出完成>",
                          "<引数据数据库为：>", harness.objectFile}));
    QVERIFY2(lines[10].startsWith("<结束时间为：>"), qPrintable(lines[10]));
    QVERIFY2(lines[11].startsWith("<所用时间为：>") && lines[11].endsWith(" <秒>"), qPrintable(lines[11]));
}

void ExportTests::serviceReplacesParams()
{
    ExportHarness harness;
    // The replacement starts as a copy of params and adds Dep, FIsEdit and DepName; the run then
    // follows these values: the department section runs, its log names the kind by DepName, and
    // FIsEdit reaches t_pa_item.
    host::Dictionary replacement = harness.params;
    replacement.SetValue("Dep", true);
    replacement.SetValue("FIsEdit", 1);
    replacement.SetValue("DepName", "组织机构");
    harness.replacementParams = replacement;
    harness.SetList("DepItem", Records("DepItem", 1));
    const QString log = harness.Run();

    QVERIFY2(SectionLines(log).contains("引出组织机构总数为：1"), qPrintable(log));
    QCOMPARE(harness.Rows("t_pa_item", "FItemID, FIsEdit"), QStringList{"1|1"});
}

// Nothing of a run outlives it: a run after a stopped one starts its own log
// and is not stopped by the earlier request.
void ExportTests::runStartsAfresh()
{
    ExportHarness stopped;
    stopped.SetList("ItemPropDesc", Records("ItemPropDesc", 1));
    // Stopped before it starts, the run's log begins with the stop text and has no start line.
    stopped.stop.request_stop();
    QVERIFY(stopped.Run().startsWith("引出工资基础被用户终止！"));

    ExportHarness harness;
    harness.SetList("ItemPropDesc", Records("ItemPropDesc", 1));
    const QString log = harness.Run();

    QVERIFY2(log.startsWith("开始时间为："), qPrintable(log));
    QVERIFY2(!log.contains("终止"), qPrintable(log));
    QCOMPARE(harness.result.outcome, host::RunOutcome::Completed);
    QCOMPARE(harness.Rows("t_pa_itemPropDesc", "FPropID"), QStringList{"1"});
}

void ExportTests::progress_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("switchKey");
    QTest::addColumn<int>("n");
    QTest::addColumn<QList<float>>("values");

    // Each list is the only one set, so the bar moves once per record after its first value 1. The
    // numbers match the section's span from the previous section's end, rounded half to even:
    // eight descriptors over 1 to 5 give 1.5, 2, 2.5 … 5, expected as 2, 2, 2, 3, 4, 4, 4, 5; four
    // department items over 5 to 20 give 8.75, 12.5, 16.25, 20, expected as 9, 12, 16, 20.
    QTest::newRow("descriptors, 8") << "ItemPropDesc" << QString() << 8 << QList<float>{2, 2, 2, 3, 4, 4, 4, 5};
    QTest::newRow("department items, 4") << "DepItem"
                                         << "Dep" << 4 << QList<float>{9, 12, 16, 20};
    QTest::newRow("zero-rounding, 3") << "Zero"
                                      << "Zero" << 3 << QList<float>{76, 76, 77};
    QTest::newRow("one auxiliary category") << "ItemRefType"
                                            << "Ref" << 1 << QList<float>{100};
}

void ExportTests::progress()
{
    QFETCH(QString, list);
    QFETCH(QString, switchKey);
    QFETCH(int, n);
    QFETCH(QList<float>, values);

    ExportHarness harness;
    harness.SetList(list, Records(list, n));
    if (!switchKey.isEmpty())
        harness.SwitchOn({switchKey});
    QList<float> seenAtPump;
    // Records the bar's value at each pump, so equality with values shows the bar moved before
    // every pump.
    harness.onPump = [&](int) { seenAtPump.append(harness.progress.values.last()); };
    harness.Run();

    QCOMPARE(harness.progress.shown, 1);
    QCOMPARE(harness.progress.Minimum(), 0.0f);
    QCOMPARE(harness.progress.Maximum(), 100.0f);
    QCOMPARE(harness.progress.values, QList<float>{1} + values);
    QCOMPARE(seenAtPump, values); // the interface is served once per record, after the bar moved
    // One statement per record; no other list is set.
    QCOMPARE(harness.statements.size(), n);
}

void ExportTests::stopDuringSection_data()
{
    QTest::addColumn<int>("stopAtPump");
    QTest::addColumn<int>("descriptorRows");
    QTest::addColumn<int>("itemRows");
    QTest::addColumn<int>("detailRows");
    QTest::addColumn<QStringList>("writtenLines"); // after the stop text: what each kind has whole in the file

    // A pump comes before each record's statement, and stopping at pump k leaves k - 1 records
    // written: pumps 1-2 are the descriptors, 3-5 the three employee items, 6-7 the two details.
    QTest::newRow("first descriptor") << 1 << 0 << 0 << 0 << QStringList{"停止前已引出基础属性项目：0"};
    // An employee is whole once its detail row is written too; the one
    // without a detail row (23) is whole as soon as the details begin.
    QTest::newRow("second employee item")
        << 4 << 2 << 1 << 0 << QStringList{"停止前已引出基础属性项目：2", "停止前已引出职员：0"};
    QTest::newRow("first employee detail")
        << 6 << 2 << 3 << 0 << QStringList{"停止前已引出基础属性项目：2", "停止前已引出职员：1"};
    QTest::newRow("second employee detail")
        << 7 << 2 << 3 << 1 << QStringList{"停止前已引出基础属性项目：2", "停止前已引出职员：2"};
}

void ExportTests::stopDuringSection()
{
    QFETCH(int, stopAtPump);
    QFETCH(int, descriptorRows);
    QFETCH(int, itemRows);
    QFETCH(int, detailRows);
    QFETCH(QStringList, writtenLines);

    ExportHarness harness;
    harness.SetList("ItemPropDesc", Records("ItemPropDesc", 2));
    harness.SetList("EmpItem", {Item(21, 3), Item(22, 3), Item(23, 3)});
    harness.SetList("Emp", {{{"FItemID", 21}, {"FEmpGroupID", 0}, {"FItemDepID", 0}, {"FBankID", 0}},
                            {{"FItemID", 22}, {"FEmpGroupID", 0}, {"FItemDepID", 0}, {"FBankID", 0}}});
    harness.SwitchOn({"Emp"});
    // The stop is requested inside the pump of the given number; pumps then equals stopAtPump, so
    // no pump follows the stop.
    harness.onPump = [&](int pump) {
        if (pump == stopAtPump)
            harness.stop.request_stop();
    };
    QString keptAs;
    // Accepting the question keeps the partial file; the path offered is recorded.
    harness.keepPartial = [&keptAs](const QString &path) {
        keptAs = path;
        return true;
    };
    const QString target = harness.objectFile;
    const QString log = harness.Run();

    // What was written is kept beside the target, never in its place.
    QCOMPARE(keptAs, QFileInfo(target).absolutePath() + "/exchange.incomplete.mdb");
    QVERIFY(!QFileInfo::exists(target));
    // The stop line, one line per kind begun, the kept path, and an empty element after the final
    // CR LF.
    QCOMPARE(log, QStringList(QStringList{"引出工资基础被用户终止！引出数据不成功。"} + writtenLines +
                              QStringList{"已引出的部分数据另存为：" + keptAs, ""})
                      .join("\r\n"));
    // Rows then reads the kept file.
    harness.objectFile = keptAs; // the file whose rows follow
    QCOMPARE(harness.result.outcome, host::RunOutcome::Stopped);
    QVERIFY(!harness.result.error);
    // The counts stop where the run stopped: each kind's total, its records whole.
    QCOMPARE(harness.result.counts.size(), writtenLines.size());
    // Two descriptors in total; when the employee section was reached, its total is the three
    // items.
    QCOMPARE(harness.result.counts.front().total, 2);
    if (itemRows > 0)
        QCOMPARE(harness.result.counts.at(1).total, 3);
    QCOMPARE(harness.pumps, stopAtPump);
    QCOMPARE(harness.statements.size(), descriptorRows + itemRows + detailRows);
    QCOMPARE(harness.Rows("t_pa_itemPropDesc").size(), descriptorRows);
    QCOMPARE(harness.Rows("t_pa_item").size(), itemRows);
    QCOMPARE(harness.Rows("t_pa_Personal").size(), detailRows);
    QCOMPARE(harness.reportedErrors, QStringList());
}

void ExportTests::errorAtThirdRecord()
{
    ExportHarness harness;
    harness.SetList("Zero", Records("Zero", 1));
    // The third entry's id is Null, so two entries are written before the refusal.
    harness.SetList("ItemRef", {AuxiliaryEntry(1, "G1"), AuxiliaryEntry(2, "G2"), AuxiliaryEntry(QVariant(), "G3"),
                                AuxiliaryEntry(4, "G4")});
    harness.SetList("ItemRefType", Records("ItemRefType", 1));
    harness.SwitchOn({"Zero", "Ref"});
    const QString log = harness.Run();

    // A Null in an unquoted place leaves two commas side by side; the database refuses the statement.
    QCOMPARE(harness.statements.last(), QString("Insert Into t_Pa_ItemRef (FItemRefID,FType,FNumber,FName)  Values "
                                                "(,1,'G3','n' )"));
    QCOMPARE(harness.reportedErrors.size(), 1);
    const QString error = harness.reportedErrors.first();
    QVERIFY(!error.isEmpty());
    // The log ends with the auxiliary total, then the error text, with no completion line.
    QVERIFY2(log.endsWith("引出扣零设置成功数为：1\r\n引出辅助资料总数为：4\r\n" + error), qPrintable(log));
    QVERIFY(!log.contains("所有数据引出完成"));
    // A failed run keeps nothing of what it wrote.
    QVERIFY(!QFileInfo::exists(harness.objectFile));
    // Hidden files are listed too, so no temporary or journal file is left in the folder.
    QCOMPARE(QDir(QFileInfo(harness.objectFile).absolutePath()).entryList(QDir::Files | QDir::Hidden), QStringList());
    // The result carries the error the user was shown, and the counts up to it.
    QCOMPARE(harness.result.outcome, host::RunOutcome::Failed);
    QVERIFY(harness.result.error);
    QCOMPARE(harness.result.error->description(), error);
    // Two kinds begun, the zero-rounding setting and the auxiliary entries, the latter with four
    // in total and two done.
    QCOMPARE(harness.result.counts.size(), 2u);
    QCOMPARE(harness.result.counts.at(1).kind, QString("辅助资料"));
    QCOMPARE(harness.result.counts.at(1).total, 4);
    QCOMPARE(harness.result.counts.at(1).done, 2);
}

void ExportTests::missingField()
{
    ExportHarness harness;
    // The set's fields lack FNumber, and its one row sets no name.
    harness.SetList("ItemRef", MakeList({"FItemRefID", "FType", "FName"}, {{{"FItemRefID", 1}, {"FType", 1}}}));
    harness.SwitchOn({"Ref"});
    const QString log = harness.Run();

    QCOMPARE(harness.reportedErrors.size(), 1);
    QVERIFY2(harness.reportedErrors.first().contains("FNumber"), qPrintable(harness.reportedErrors.first()));
    QVERIFY2(log.endsWith("引出辅助资料总数为：1\r\n" + harness.reportedErrors.first()), qPrintable(log));
    // The error comes before any statement is traced.
    QCOMPARE(harness.statements, QStringList());
}

void ExportTests::failedCreation()
{
    ExportHarness harness;
    // SourceFile names a template that does not exist.
    harness.params.SetValue("SourceFile", harness.objectFile + ".missing-template");
    harness.SetList("ItemPropDesc", Records("ItemPropDesc", 1));
    const QString log = harness.Run();

    // The whole log is the creation error; no start line comes before it.
    QCOMPARE(log, QString("创建数据库时发生错误。"));
    QCOMPARE(harness.reportedErrors.size(), 1); // by the creation itself, not again by the run
    QCOMPARE(harness.getListCalls, 0);
    QCOMPARE(harness.statements, QStringList());
    // The bar is shown but never set, and no list is fetched.
    QCOMPARE(harness.progress.shown, 1);
    QCOMPARE(harness.progress.values, QList<float>());
}

void ExportTests::serviceCannotBeCreated()
{
    ExportHarness harness;
    // The factory returns no object, so the service cannot be created.
    host::ScopedRegistration broken(host::ProgIdXferInfo, [] { return std::unique_ptr<host::Object>(); });
    const QString log = harness.Run();

    QCOMPARE(harness.reportedErrors.size(), 1);
    const QStringList lines = Lines(log);
    QCOMPARE(lines.size(), 4);
    // The database is created first; the error follows as the fourth line, after the start line.
    QCOMPARE(lines.mid(1), (QStringList{"准备创建数据库：", "创建数据库成功", harness.reportedErrors.first()}));
    QCOMPARE(harness.statements, QStringList());
}
