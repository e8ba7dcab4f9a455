/*
 * Checks that exporting an account into an exchange file and importing that file reproduces it:
 * every value comes back, a second import refuses every record and changes nothing, department and
 * employee ranges carry only what they select, two imports at once store each record once, and an
 * export's lists keep the state they were read in. Export and Import call the XferInfo and
 * XferUpdate objects directly through fixture helpers, so no history or run engine is involved.
 * One demo account made in initTestCase is the source of every case except the snapshot test.
 */
#include "SuiteFixtures.h"

#include "host/DataService.h"
#include "host/Error.h"
#include "host/RecordSet.h"

#include <QTemporaryDir>
#include <QTest>
#include <thread>

using fixture::Connection;

namespace {

// Switches on all eight kinds; empty filters select everything, and FIsEdit 0 is also what Export
// passes on to WriteExchange.
host::Dictionary ExportParams(int category, const QString &depFilter = {}, const QString &empFilter = {})
{
    host::Dictionary params;
    for (const char *kind : {"Dep", "Emp", "Bank", "PaItem", "Formula", "Zero", "Tax", "Ref"})
        params.SetValue(QLatin1String(kind), true);
    params.SetValue(QStringLiteral("FIsEdit"), 0);
    params.SetValue(QStringLiteral("DepFilter"), depFilter);
    params.SetValue(QStringLiteral("EmpFilter"), empFilter);
    params.SetValue(QStringLiteral("ClsID"), category);
    return params;
}

// Export of an account into a new exchange file, as the export engine does it.
QString Export(const QString &account, const QString &exchange, host::Dictionary params)
{
    fixture::CreateExchange(exchange);
    const auto info = host::CreateObject<host::XferInfo>(host::ProgIdXferInfo);
    const host::Dictionary lists = info->GetList(fixture::Props(account), params);
    fixture::WriteExchange(lists, exchange, params.GetValue(QStringLiteral("FIsEdit")).toInt());
    return exchange;
}

// Creates a new XferUpdate on each call, so each thread of the concurrent test has its own.
fixture::ImportCounts Import(const QString &exchange, const QString &account, int category,
                             const QString &depFilter = {}, const QString &empFilter = {})
{
    const auto update = host::CreateObject<host::XferUpdate>(host::ProgIdXferUpdate);
    return fixture::ImportExchange(exchange, *update, fixture::Props(account), category, {}, depFilter, empFilter);
}

// In a UTF-16 QString a high surrogate starts a character outside the basic plane.
bool HasCharacterBeyondBmp(const QStringList &rows)
{
    for (const QString &row : rows) {
        if (std::any_of(row.cbegin(), row.cend(), [](QChar c) { return c.isHighSurrogate(); }))
            return true;
    }
    return false;
}

} // namespace

class RoundTripTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_source;

private Q_SLOTS:
    void initTestCase()
    {
        // 510 employees reach the demo's name with a character beyond the basic plane.
        m_source =
            fixture::NewAccount(QDir(m_dir.path()), QStringLiteral("source.db"), account::DemoSize{510, 12, 4, 5});
    }

    // The first import must refuse nothing, and the dumps are compared table by table and row by
    // row so a failure shows the first row that differs.
    void everyValueComesBackAndASecondImportRefusesAll()
    {
        const QString exchange = Export(m_source, m_dir.filePath(QStringLiteral("full.mdb")), ExportParams(1));
        const QString target = fixture::NewAccount(QDir(m_dir.path()), QStringLiteral("target.db"));
        const fixture::ImportCounts first = Import(exchange, target, 1);
        QCOMPARE(first.refused, 0);

        const QMap<QString, QStringList> source = fixture::DumpAccount(m_source, 1);
        const QMap<QString, QStringList> copy = fixture::DumpAccount(target, 1);
        QCOMPARE(copy.keys(), source.keys());
        for (auto it = source.cbegin(); it != source.cend(); ++it) {
            // Every table must dump rows, or the comparison would pass with nothing in it.
            QVERIFY2(!it.value().isEmpty(), qPrintable(it.key()));
            QCOMPARE(copy.value(it.key()).size(), it.value().size());
            for (int i = 0; i < it.value().size(); ++i)
                QCOMPARE(copy.value(it.key()).at(i), it.value().at(i));
        }
        const QStringList employees = copy.value(QStringLiteral("employees"));
        // The employees must keep a character beyond the basic plane, a CRLF, a quote and a null,
        // the values most likely to be lost.
        QVERIFY(HasCharacterBeyondBmp(employees));
        QVERIFY(employees.join(QString()).contains(QStringLiteral("\r\n")));
        QVERIFY(employees.join(QString()).contains(QStringLiteral("'")));
        QVERIFY(employees.join(QString()).contains(QStringLiteral("<null>")));

        // Every row is read before the second import so the account can be shown to be unchanged
        // afterwards.
        Connection c(target);
        QStringList everything;
        for (const QString &table : c.db().tables())
            everything += c.Rows(QStringLiteral("SELECT * FROM %1").arg(table));
        const fixture::ImportCounts second = Import(exchange, target, 1);
        QCOMPARE(second.stored, 0);
        // Every record the first import stored is refused the second time.
        QCOMPARE(second.refused, first.stored);
        QStringList after;
        for (const QString &table : c.db().tables())
            after += c.Rows(QStringLiteral("SELECT * FROM %1").arg(table));
        QCOMPARE(after, everything);
    }

    void rangesCarryTheirDepartmentsAndEmployeesOnly()
    {
        // Selects department 02 with its children and employees 000100 to 000199, expecting five
        // departments and 100 employees in the target.
        const QString exchange = Export(m_source, m_dir.filePath(QStringLiteral("range.mdb")),
                                        ExportParams(1, QStringLiteral(" a.FNumber>='02' AND  a.FNumber<='02.99'"),
                                                     QStringLiteral(" a.FNumber>='000100' AND  a.FNumber<='000199'")));
        const QString target = fixture::NewAccount(QDir(m_dir.path()), QStringLiteral("range.db"));
        Import(exchange, target, 1);
        Connection c(target);
        QCOMPARE(c.Rows(QStringLiteral("SELECT FNumber FROM t_pa_item WHERE FItemClassID = 2 ORDER BY 1")),
                 (QStringList{"02", "02.01", "02.02", "02.03", "02.04"}));
        QCOMPARE(c.Scalar(QStringLiteral("SELECT count(*) FROM t_pa_item WHERE FItemClassID = 3")).toInt(), 100);
        // Employees of departments outside the range come in with an empty department.
        Connection s(m_source);
        // Counts employees whose number and department both fall in the range; only those keep a
        // department.
        const int inRange =
            s.Scalar(QStringLiteral("SELECT count(*) FROM t_pa_Personal p JOIN t_pa_item e ON e.FItemID = p.FItemID "
                                    "JOIN t_pa_item d ON d.FItemID = p.FItemDepID WHERE e.FNumber BETWEEN '000100' "
                                    "AND '000199' AND d.FNumber BETWEEN '02' AND '02.99'"))
                .toInt();
        // Guards against the last check passing with zero on both sides.
        QVERIFY(inRange > 0);
        QCOMPARE(c.Scalar(QStringLiteral("SELECT count(*) FROM t_pa_Personal WHERE FItemDepID <> 0")).toInt(), inRange);
    }

    // Two imports of one file into one account at the same time: each record
    // is stored by exactly one of them, and the account equals the source.
    void concurrentImportsStoreEveryRecordOnce()
    {
        const QString exchange = Export(m_source, m_dir.filePath(QStringLiteral("both.mdb")), ExportParams(1));
        const QString target = fixture::NewAccount(QDir(m_dir.path()), QStringLiteral("both.db"));
        // Each thread writes only its own slot, and a host::Error becomes a text in errors instead
        // of ending the thread.
        fixture::ImportCounts counts[2];
        QString errors[2];
        {
            // The scope joins both threads before any check reads the results.
            std::thread imports[2];
            for (int i = 0; i < 2; ++i)
                imports[i] = std::thread([&, i] {
                    try {
                        counts[i] = Import(exchange, target, 1);
                    } catch (const host::Error &e) {
                        errors[i] = e.description();
                    }
                });
            for (std::thread &import : imports)
                import.join();
        }
        QCOMPARE(errors[0], QString());
        QCOMPARE(errors[1], QString());
        // Both imports must see the same number of records, and the stored counts must add up to
        // it, so none was stored twice or missed.
        const int records = counts[0].stored + counts[0].refused;
        QCOMPARE(counts[1].stored + counts[1].refused, records);
        QCOMPARE(counts[0].stored + counts[1].stored, records);
        QCOMPARE(fixture::DumpAccount(target, 1), fixture::DumpAccount(m_source, 1));
    }

    // The lists of one export show the account as it was when they were asked for.
    void exportReadsOneSnapshot()
    {
        const QString account =
            fixture::NewAccount(QDir(m_dir.path()), QStringLiteral("snapshot.db"), account::DemoSize{6, 2, 1, 0});
        host::Dictionary params = ExportParams(0);
        const auto info = host::CreateObject<host::XferInfo>(host::ProgIdXferInfo);
        // The lists are fetched before the rows are deleted, so they must still hold the six
        // employees they were read with.
        const host::Dictionary lists = info->GetList(fixture::Props(account), params);
        {
            Connection c(account);
            c.Exec(QStringLiteral("DELETE FROM t_pa_Personal"));
            c.Exec(QStringLiteral("DELETE FROM t_pa_item WHERE FItemClassID = 3"));
        }
        for (const char *name : {"EmpItem", "Emp"}) {
            const host::RecordSetPtr set = lists.GetValue(QLatin1String(name)).value<host::RecordSetPtr>();
            QVERIFY(set);
            QCOMPARE(set->RecordCount(), 6);
            set->MoveFirst();
            int rows = 0;
            for (; !set->IsEOF(); set->MoveNext())
                ++rows;
            QCOMPARE(rows, 6);
        }
        // Confirms the account itself lost the employees, so the six rows above came from the
        // lists.
        QCOMPARE(
            Connection(account).Scalar(QStringLiteral("SELECT count(*) FROM t_pa_item WHERE FItemClassID = 3")).toInt(),
            0);
    }
};

// Entry for a shared test runner; returns 0 when every test passes.
int RunRoundTripTests(int argc, char **argv)
{
    RoundTripTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_round_trip.moc"
