#include "SuiteFixtures.h"

#include "exchangedb/ExchangeDb.h"
#include "export/ExportBaseData.h"
#include "host/Error.h"
#include "host/Localize.h"
#include "host/LoginProperties.h"
#include "host/Progress.h"
#include "host/RunContext.h"
#include "host/RunResult.h"
#include "host/SuiteContracts.h"
#include "import/ImportBaseData.h"
#include "suite/SharedPropsManager.h"

#include <QRegularExpression>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

using fixture::Connection;

namespace {

class RecordedMessages : public host::Messages {
public:
    static inline QStringList shown;
    void ShowMessage(const QString &text) override { shown.append(text); }
    void ReportError(const host::Error &error) override { shown.append(error.description()); }
    bool AskOkCancel(const QString &, const QString &) override { return true; }
};

// The run parameters as the wizards fill them, every kind ticked.
host::Dictionary RunParams(const QString &file, const QString &depFilter = {}, const QString &empFilter = {})
{
    host::Dictionary params;
    params.SetValue(QStringLiteral("SourceFile"), exchangedb::TemplatePath());
    params.SetValue(QStringLiteral("ObjectFile"), file);
    for (const char *kind : {"Dep", "Emp", "Bank", "PaItem", "Formula", "Zero", "Tax", "Ref"})
        params.SetValue(QLatin1String(kind), true);
    params.SetValue(QStringLiteral("DepName"), QStringLiteral("部门"));
    params.SetValue(QStringLiteral("FIsEdit"), 0);
    params.SetValue(QStringLiteral("DepFilter"), depFilter);
    params.SetValue(QStringLiteral("EmpFilter"), empFilter);
    params.SetValue(QStringLiteral("ClsID"), 1);
    return params;
}

void LogInto(const QString &account)
{
    suite::SetSharedProperty(host::CurrentProcessId(), QStringLiteral("PropsString"), fixture::Props(account));
}

QString Export(const QString &account, const QString &file, const QString &depFilter = {},
               const QString &empFilter = {})
{
    LogInto(account);
    host::Dictionary params = RunParams(file, depFilter, empFilter);
    return exportengine::RunExport(params, host::RunContext{}).log;
}

QString Import(const QString &account, const QString &file, const QString &depFilter = {},
               const QString &empFilter = {}, const host::RunContext &context = {})
{
    LogInto(account);
    host::Dictionary params = RunParams(file, depFilter, empFilter);
    return importengine::RunImport(params, context).log;
}

// The numbers after the log's success texts, in order.
QList<int> Successes(const QString &log)
{
    QList<int> counts;
    static const QRegularExpression line(QStringLiteral("成功数为：(\\d+)"));
    for (auto it = line.globalMatch(log); it.hasNext();)
        counts.append(it.next().captured(1).toInt());
    return counts;
}

// Every row of the account's payroll data; the history, which gains an entry
// per run, is left out (test_history checks it).
QStringList EveryRow(const QString &account)
{
    Connection c(account);
    QStringList rows;
    for (const QString &table : c.db().tables()) {
        if (table.compare(QLatin1String("t_pa_History"), Qt::CaseInsensitive) != 0)
            rows += c.Rows(QStringLiteral("SELECT '%1', * FROM %1").arg(table));
    }
    return rows;
}

// Every row of every table of an exchange file, each value as its storage
// class and its SQL text, rows in the order the export wrote them.
QStringList StoredValues(const QString &file)
{
    Connection c(file);
    QStringList rows;
    for (const QString &table :
         c.Rows(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name"))) {
        QStringList values;
        for (const QString &column :
             c.Rows(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {table}))
            values << QStringLiteral("typeof(\"%1\") || ':' || quote(\"%1\")").arg(column);
        for (const QString &row :
             c.Rows(QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY rowid").arg(values.join(u','), table)))
            rows << table + u'|' + row;
    }
    return rows;
}

// A progress display that asks the run to stop at a record of the n-th list
// it is told of.
class StopAt : public host::ProgressDisplay {
public:
    StopAt(int list, int record, std::stop_source &stop) : m_list(list), m_record(record), m_stop(stop) {}
    float Minimum() const override { return 0; }
    float Maximum() const override { return 100; }
    void SetMinimum(float) override {}
    void SetMaximum(float) override {}
    void SetValue(float) override {}
    void ShowBar() override {}
    void ShowRecords(const QString &, int done, int) override
    {
        if (done == 0)
            ++m_lists;
        if (m_lists == m_list && done == m_record)
            m_stop.request_stop();
    }

private:
    int m_list;
    int m_record;
    int m_lists = 0;
    std::stop_source &m_stop;
};

} // namespace

// The account store between the real export and import engines.
class EngineRoundTripTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_source;
    std::unique_ptr<host::ScopedRegistration> m_messages;

private Q_SLOTS:
    void initTestCase()
    {
        m_messages = std::make_unique<host::ScopedRegistration>(
            host::ProgIdMessages, [] { return std::unique_ptr<host::Object>(new RecordedMessages); });
        // 510 employees reach the demo's name with a character beyond the basic plane.
        m_source =
            fixture::NewAccount(QDir(m_dir.path()), QStringLiteral("source.db"), account::DemoSize{510, 12, 4, 5});
    }

    void cleanupTestCase() { m_messages.reset(); }

    void accountComesBackWholeAndASecondImportRefusesAll()
    {
        const QString file = m_dir.filePath(QStringLiteral("full.mdb"));
        const QString exported = Export(m_source, file);
        QVERIFY2(exported.contains(QStringLiteral("所有数据引出完成")), qPrintable(exported));
        const QString target = fixture::NewAccount(QDir(m_dir.path()), QStringLiteral("target.db"));
        const QString imported = Import(target, file);
        QVERIFY2(imported.contains(QStringLiteral("所有数据引入完成")), qPrintable(imported));
        QVERIFY2(!imported.contains(QRegularExpression(QStringLiteral("错误数为：[1-9]"))), qPrintable(imported));

        const QMap<QString, QStringList> source = fixture::DumpAccount(m_source, 1);
        const QMap<QString, QStringList> copy = fixture::DumpAccount(target, 1);
        for (auto it = source.cbegin(); it != source.cend(); ++it) {
            QVERIFY2(!it.value().isEmpty(), qPrintable(it.key()));
            QCOMPARE(copy.value(it.key()).size(), it.value().size());
            for (int i = 0; i < it.value().size(); ++i)
                QCOMPARE(copy.value(it.key()).at(i), it.value().at(i));
        }

        const QStringList stored = EveryRow(target);
        const QString again = Import(target, file);
        QVERIFY2(again.contains(QStringLiteral("所有数据引入完成")), qPrintable(again));
        QCOMPARE(Successes(again), QList<int>(9, 0));
        QCOMPARE(EveryRow(target), stored);
    }

    // A server that goes away in the middle of the employees: the run ends
    // through its error path saying so, the account holds each record whole
    // or not at all, and a second run completes it as an undisturbed run would.
    void serverGoneMidRunLeavesEveryRecordWhole()
    {
        if (!fixture::OnServer())
            QSKIP("the account is a file");
        const QString file = m_dir.filePath(QStringLiteral("gone.mdb"));
        Export(m_source, file);
        const QString target = fixture::NewAccount(QDir(m_dir.path()), QStringLiteral("gone.db"));
        int turns = 0;
        host::RunContext context;
        context.pump = [&] {
            // Far enough to be among the employees, some of them sent.
            if (++turns == 400)
                Connection(target).Exec(
                    QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                   "WHERE datname = current_database() AND pid <> pg_backend_pid()"));
        };
        LogInto(target);
        host::Dictionary params = RunParams(file);
        const host::RunResult gone = importengine::RunImport(params, context);
        QCOMPARE(gone.outcome, host::RunOutcome::Failed);
        QVERIFY2(gone.log.contains(QStringLiteral("与数据库服务器的连接已中断")), qPrintable(gone.log));
        QVERIFY2(!gone.log.contains(QStringLiteral("所有数据引入完成")), qPrintable(gone.log));

        Connection c(target);
        const QList<std::pair<int, QString>> details{{2, QStringLiteral("t_pa_Department")},
                                                     {3, QStringLiteral("t_pa_Personal")},
                                                     {81, QStringLiteral("t_pa_BankName")}};
        for (const auto &[itemClass, table] : details) {
            const QString alone = QStringLiteral("SELECT count(*) FROM t_pa_item i WHERE i.FItemClassID = ? AND "
                                                 "NOT EXISTS (SELECT 1 FROM %1 d WHERE d.FItemID = i.FItemID)");
            QCOMPARE(c.Scalar(alone.arg(table), {itemClass}).toInt(), 0);
        }
        QVERIFY(c.Scalar(QStringLiteral("SELECT count(*) FROM t_pa_item WHERE FItemClassID = 3")).toInt() < 510);

        const QString again = Import(target, file);
        QVERIFY2(again.contains(QStringLiteral("所有数据引入完成")), qPrintable(again));
        QCOMPARE(fixture::DumpAccount(target, 1), fixture::DumpAccount(m_source, 1));
    }

    // The same account exported from a server and from a file gives the
    // same exchange file, value by value, storage classes included.
    void exportFromAServerMatchesTheExportFromAFile()
    {
        if (!fixture::OnServer())
            QSKIP("needs a server for one of the two accounts");
        // Enough employees that the server's list comes in several blocks,
        // some of them asked for while the one before is written.
        const account::DemoSize size{1300, 12, 4, 5};
        const QString onServer = fixture::NewAccount(QDir(m_dir.path()), QStringLiteral("twin_server.db"), size);
        const QString file = m_dir.filePath(QStringLiteral("twin.db"));
        account::CreateAccount(file, size);
        const QString fromServer = m_dir.filePath(QStringLiteral("from-server.mdb"));
        const QString fromFile = m_dir.filePath(QStringLiteral("from-file.mdb"));
        QVERIFY(Export(onServer, fromServer).contains(QStringLiteral("所有数据引出完成")));
        QVERIFY(Export(file, fromFile).contains(QStringLiteral("所有数据引出完成")));
        const QStringList server = StoredValues(fromServer);
        const QStringList local = StoredValues(fromFile);
        QVERIFY(server.size() > 1300);
        for (qsizetype i = 0; i < std::min(server.size(), local.size()); ++i)
            QCOMPARE(server.at(i), local.at(i));
        QCOMPARE(server.size(), local.size());
    }

    // Category 0, none chosen: the export takes every category and the
    // import keeps each record's own, so that a file goes back into the
    // account it came from without adding a row, and into an empty account
    // as it was, category by category.
    void noCategoryKeepsEachRecordsOwn()
    {
        const QString source =
            fixture::NewAccount(QDir(m_dir.path()), QStringLiteral("categories.db"), account::DemoSize{30, 3, 2, 1});
        const QString file = m_dir.filePath(QStringLiteral("categories.mdb"));
        LogInto(source);
        host::Dictionary params = RunParams(file);
        params.SetValue(QStringLiteral("ClsID"), 0);
        QCOMPARE(exportengine::RunExport(params, {}).outcome, host::RunOutcome::Completed);
        QVERIFY(Connection(file).Scalar(QStringLiteral("SELECT count(DISTINCT FClsID) FROM t_paFormula")).toInt() > 1);

        const QStringList before = EveryRow(source);
        const host::RunResult back = importengine::RunImport(params, {});
        QCOMPARE(back.outcome, host::RunOutcome::Completed);
        for (const host::KindCount &count : back.counts)
            QVERIFY2(count.done == 0, qPrintable(count.kind));
        QCOMPARE(EveryRow(source), before);

        const QString target = fixture::NewAccount(QDir(m_dir.path()), QStringLiteral("categories_target.db"));
        LogInto(target);
        const host::RunResult into = importengine::RunImport(params, {});
        QCOMPARE(into.outcome, host::RunOutcome::Completed);
        QCOMPARE(into.report.size(), 0u);
        for (const int category : {0, 1, 2})
            QCOMPARE(fixture::DumpAccount(target, category), fixture::DumpAccount(source, category));
    }

    // A stopped export counts each kind's records that are whole in the
    // file: an employee with its detail row, not before. In English every
    // kind is named as the log's own lines name it.
    void stoppedExportCountsWholeRecords()
    {
        const QString file = m_dir.filePath(QStringLiteral("stopped.mdb"));
        suite::SetSharedProperty(
            host::CurrentProcessId(), QStringLiteral("PropsString"),
            fixture::Props(m_source).replace(QStringLiteral("Language=CHS"), QStringLiteral("Language=EN")));
        host::ResetLocalizeState();
        host::Dictionary params = RunParams(file);
        params.SetValue(QStringLiteral("DepName"), QStringLiteral("Departments"));
        // Half way through the employees' detail rows, the fifth list after
        // the descriptors, the departments' items and details and the employees' items.
        std::stop_source stop;
        StopAt halfTheDetails(5, 255, stop);
        // The part written is kept, beside the target, so that its rows can be counted.
        QString keptAs;
        const host::RunContext stopAmongDetails{.progress = &halfTheDetails,
                                                .stop = stop.get_token(),
                                                .keepPartial = [&keptAs](const QString &path) {
                                                    keptAs = path;
                                                    return true;
                                                }};
        const host::RunResult stopped = exportengine::RunExport(params, stopAmongDetails);
        host::ResetLocalizeState();
        QCOMPARE(stopped.outcome, host::RunOutcome::Stopped);
        QVERIFY(!keptAs.isEmpty() && QFileInfo::exists(keptAs));

        Connection c(keptAs);
        const int details = c.Scalar(QStringLiteral("SELECT count(*) FROM t_pa_Personal")).toInt();
        QVERIFY2(details > 0 && details < 510, qPrintable(QString::number(details)));
        QStringList lines = stopped.log.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.takeFirst(),
                 QStringLiteral("Export of payroll basic data stopped by the user! The export did not complete."));
        QCOMPARE(lines.takeLast(), QString());
        QVERIFY(lines.takeLast().endsWith(keptAs)); // the line that names the part kept
        QCOMPARE(lines,
                 (QStringList{QStringLiteral("Exported before the stop, Property Items: %1")
                                  .arg(c.Scalar(QStringLiteral("SELECT count(*) FROM t_pa_itemPropDesc")).toInt()),
                              QStringLiteral("Exported before the stop, Departments: 12"),
                              QStringLiteral("Exported before the stop, Employees: %1").arg(details)}));
    }

    void rangesTravelThroughBothEngines()
    {
        const QString file = m_dir.filePath(QStringLiteral("range.mdb"));
        const QString depRange = QStringLiteral(" a.FNumber>='02' AND  a.FNumber<='02.99'");
        const QString empRange = QStringLiteral(" a.FNumber>='000100' AND  a.FNumber<='000199'");
        QVERIFY(Export(m_source, file, depRange, empRange).contains(QStringLiteral("所有数据引出完成")));
        const QString target = fixture::NewAccount(QDir(m_dir.path()), QStringLiteral("range.db"));
        QVERIFY(Import(target, file, depRange, empRange).contains(QStringLiteral("所有数据引入完成")));
        Connection c(target);
        QCOMPARE(c.Rows(QStringLiteral("SELECT FNumber FROM t_pa_item WHERE FItemClassID = 2 ORDER BY 1")),
                 (QStringList{"02", "02.01", "02.02", "02.03", "02.04"}));
        QCOMPARE(c.Scalar(QStringLiteral("SELECT count(*) FROM t_pa_item WHERE FItemClassID = 3")).toInt(), 100);

        // A code with SQL in it stays a code on the way out.
        const QString hostile = QStringLiteral(" a.FNumber<='0'' OR ''1''=''1'");
        const QString log = Export(m_source, m_dir.filePath(QStringLiteral("hostile-range.mdb")), QString(), hostile);
        QVERIFY2(log.contains(QStringLiteral("没有要引出职员的数据")), qPrintable(log));
    }

    // A user-defined column whose name is not ASCII travels through an
    // export, an import into an empty account and a second export, on either store.
    void nonAsciiColumnTravels()
    {
        const QString source =
            fixture::NewAccount(QDir(m_dir.path()), QStringLiteral("titled.db"), account::DemoSize{30, 3, 2, 1});
        {
            Connection c(source);
            c.Exec(QStringLiteral("ALTER TABLE t_pa_Personal ADD COLUMN \"F_职称\" VARCHAR(20)"));
            c.Exec(QStringLiteral("INSERT INTO t_pa_itemPropDesc (FItemClassID, FPropID, FName, FSQLColumnName, "
                                  "FDataType, FPrecision) VALUES (3, 900, '职称', 'F_职称', 200, 20)"));
            c.Exec(QStringLiteral("UPDATE t_pa_Personal SET \"F_职称\" = '工程师'"));
        }
        const QString first = m_dir.filePath(QStringLiteral("titled_first.mdb"));
        QVERIFY(Export(source, first).contains(QStringLiteral("所有数据引出完成")));
        const QString target = fixture::NewAccount(QDir(m_dir.path()), QStringLiteral("titled_target.db"));
        const QString imported = Import(target, first);
        QVERIFY2(imported.contains(QStringLiteral("所有数据引入完成")), qPrintable(imported));
        const QString second = m_dir.filePath(QStringLiteral("titled_second.mdb"));
        QVERIFY(Export(target, second).contains(QStringLiteral("所有数据引出完成")));

        const QString titles = QStringLiteral("SELECT a.FNumber, p.\"F_职称\" FROM t_pa_Personal p "
                                              "JOIN t_pa_item a ON a.FItemID = p.FItemID ORDER BY 1");
        const QStringList exported = Connection(first).Rows(titles);
        QCOMPARE(exported.size(), 30);
        QVERIFY(exported.first().endsWith(QStringLiteral("|工程师")));
        QCOMPARE(Connection(second).Rows(titles), exported);
    }

    // A run stopped while it adds the file's user-defined columns adds none
    // of them; the next run adds them all.
    void stoppedAmongTheColumnsAddsNone()
    {
        const QString file = m_dir.filePath(QStringLiteral("columns.mdb"));
        QVERIFY(Export(m_source, file).contains(QStringLiteral("所有数据引出完成")));
        const QString target = fixture::NewAccount(QDir(m_dir.path()), QStringLiteral("columns.db"));
        int pumps = 0;
        std::stop_source stop;
        const host::RunContext stopAtThirdTurn{.pump =
                                                   [&pumps, &stop] {
                                                       if (++pumps == 3)
                                                           stop.request_stop();
                                                   },
                                               .stop = stop.get_token()};
        const QString stopped = Import(target, file, {}, {}, stopAtThirdTurn);
        QVERIFY2(stopped.contains(QStringLiteral("引入工资基础被用户终止")), qPrintable(stopped));
        const QString described = QStringLiteral("SELECT FItemClassID, FSQLColumnName FROM t_pa_itemPropDesc "
                                                 "WHERE FSQLColumnName LIKE 'F\\_%' ESCAPE '\\' ORDER BY 1, 2");
        QCOMPARE(Connection(target).Rows(described), QStringList());
        QCOMPARE(Connection(target).db().record(QStringLiteral("t_pa_Personal")).count(),
                 Connection(fixture::NewAccount(QDir(m_dir.path()), QStringLiteral("columns_fresh.db")))
                     .db()
                     .record(QStringLiteral("t_pa_Personal"))
                     .count());

        QVERIFY(Import(target, file).contains(QStringLiteral("所有数据引入完成")));
        QCOMPARE(Connection(target).Rows(described), Connection(m_source).Rows(described));
    }

    void hostileColumnNameInAnExchangeFileIsRefused()
    {
        const QString file = m_dir.filePath(QStringLiteral("crafted.mdb"));
        QVERIFY(Export(m_source, file).contains(QStringLiteral("所有数据引出完成")));
        Connection(file).Exec(
            QStringLiteral("INSERT INTO t_pa_itemPropDesc (FItemClassID, FPropID, FName, FSQLColumnName, "
                           "FDataType, FPrecision) VALUES (3, 999, 'x', ?, 200, 20)"),
            {QStringLiteral("F_X TEXT); DROP TABLE t_pa_item; --")});
        const QString target = fixture::NewAccount(QDir(m_dir.path()), QStringLiteral("crafted.db"));
        const QString log = Import(target, file);
        QVERIFY2(log.contains(QStringLiteral("F_X TEXT); DROP TABLE t_pa_item; --")), qPrintable(log));
        QVERIFY(!log.contains(QStringLiteral("所有数据引入完成")));
        // The run's columns are added together or not at all: the genuine ones
        // handed over before the crafted one are not added either; no row came in.
        const QString described = QStringLiteral("SELECT FItemClassID, FSQLColumnName FROM t_pa_itemPropDesc "
                                                 "WHERE FSQLColumnName LIKE 'F\\_%' ESCAPE '\\' ORDER BY 1, 2");
        QVERIFY(!Connection(m_source).Rows(described).isEmpty());
        QCOMPARE(Connection(target).Rows(described), QStringList());
        Connection c(target);
        QCOMPARE(c.Scalar(QStringLiteral("SELECT count(*) FROM t_pa_item")).toInt(), 0);
        QVERIFY(!c.db().record(QStringLiteral("t_pa_Personal")).contains(QStringLiteral("F_X")));
    }
};

int RunEngineRoundTripTests(int argc, char **argv)
{
    EngineRoundTripTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_engine_round_trip.moc"
