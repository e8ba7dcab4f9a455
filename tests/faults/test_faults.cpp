// Whole export and import runs of the paview command line with a fault made
// at every write, sync, read or lock of the file they write (every point for
// a small account, a seeded sample for a larger one), and killed at seeded
// points: whatever happens, the user learns why in the log's language, the
// earlier exchange file stays as it was, the account stays whole, and a run
// without the fault completes as if nothing had happened.
#include "../cli/CliHarness.h"
#include "../cli/ExchangeTables.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace clitest;
using namespace Qt::StringLiterals;

namespace {

// What the log says when the storage failed, in the run's language (CHS).
const QStringList StorageCauses = {u"磁盘空间不足"_s,   u"磁盘读写错误"_s,
                                   u"数据库是只读的"_s, u"数据库正被另一个程序使用"_s,
                                   u"数据库已损坏"_s,   u"数据库文件不能打开"_s};

// How many points of one kind a row tries at the most (all of them when there
// are not more): PAVIEW_FAULT_POINTS, 60 unless set.
int MostPoints()
{
    bool ok = false;
    const int most = qEnvironmentVariableIntValue("PAVIEW_FAULT_POINTS", &ok);
    return ok && most > 0 ? most : 60;
}

// Every point from 1 to count, or a sample of most of them drawn with a fixed
// seed, first and last included, so that a failure can be repeated.
QList<int> Points(int count, int most, quint32 seed)
{
    QList<int> points;
    if (count <= most) {
        for (int n = 1; n <= count; ++n)
            points << n;
        return points;
    }
    QRandomGenerator random(seed);
    points << 1 << count;
    while (points.size() < most) {
        const int n = 1 + int(random.bounded(quint32(count)));
        if (!points.contains(n))
            points << n;
    }
    std::sort(points.begin(), points.end());
    return points;
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool Replace(const QString &from, const QString &to)
{
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(to + QLatin1String(suffix));
    return QFile::copy(from, to);
}

QList<Rows> Contents(const QString &file)
{
    QList<Rows> contents;
    for (const QString &table : TableNames(file))
        contents << CanonicalRows(file, table);
    return contents;
}

bool NamesStorageCause(const QString &text)
{
    return std::any_of(StorageCauses.cbegin(), StorageCauses.cend(),
                       [&](const QString &cause) { return text.contains(cause); });
}

// Items and their detail rows stand or fall together.
int RecordsNotWhole(const QString &account)
{
    int broken = 0;
    for (const auto &[itemClass, detail] :
         {std::pair{2, u"t_pa_Department"_s}, std::pair{3, u"t_pa_Personal"_s}, std::pair{81, u"t_pa_BankName"_s}}) {
        broken += int(QueryRows(account, u"SELECT 1 FROM t_pa_item a LEFT JOIN %1 d ON d.FItemID = a.FItemID "
                                         "WHERE a.FItemClassID = %2 AND d.FItemID IS NULL"_s.arg(detail)
                                             .arg(itemClass))
                          .size());
        broken += int(QueryRows(account, u"SELECT 1 FROM %1 d LEFT JOIN t_pa_item a ON a.FItemID = d.FItemID "
                                         "WHERE a.FItemID IS NULL"_s.arg(detail))
                          .size());
    }
    return broken;
}

QString IntegrityOf(const QString &account)
{
    const Rows rows =
        QueryRows(account, u"SELECT typeof(x), x FROM (SELECT integrity_check AS x FROM pragma_integrity_check)"_s);
    return rows.size() == 1 ? rows.first().value(0) : u"%1 problems"_s.arg(rows.size());
}

} // namespace

class TestFaults : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_account;      // the small account exported
    QString m_reference;    // its undisturbed export
    QString m_earlier;      // an earlier, different exchange file at the target
    QString m_emptyAccount; // a pristine empty account, copied for each import
    QList<Rows> m_referenceContents;
    QList<Rows> m_importedContents; // the export of an undisturbed import
    const QStringList m_category{u"--category"_s, u"1"_s};

    QString Path(const QString &name) const { return m_dir.filePath(name); }
    QStringList Export(const QString &account, const QString &target) const
    {
        return QStringList{u"export"_s, u"--account"_s, account, u"--to"_s, target} + m_category;
    }
    QStringList Import(const QString &account, const QString &source) const
    {
        return QStringList{u"import"_s, u"--account"_s, account, u"--from"_s, source} + m_category;
    }
    int Count(const QStringList &arguments, const QString &operation, const QString &watched)
    {
        const QString report = Path(u"report.txt"_s);
        const CliResult result = RunPaview(arguments, WithFault(operation, 0, u"ioerr"_s, watched, report));
        return Completed(result) ? ReadFaultReport(report, operation) : -1;
    }
    // A run that completed: exit 0, or 4 for an import whose records the
    // account refused in part (a second import finds what the first stored).
    static bool Completed(const CliResult &result)
    {
        return result.finished && (result.exitCode == 0 || result.exitCode == 4);
    }

private Q_SLOTS:
    void initTestCase();
    void exportUnderFaults_data();
    void exportUnderFaults();
    void importUnderFaults_data();
    void importUnderFaults();
};

void TestFaults::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_account = Path(u"small.db"_s);
    QVERIFY(CreateAccount(m_account, {u"--demo"_s, u"--employees"_s, u"6"_s, u"--departments"_s, u"2"_s, u"--banks"_s,
                                      u"1"_s, u"--udf"_s, u"1"_s}));
    m_reference = Path(u"reference.mdb"_s);
    QCOMPARE(RunPaview(Export(m_account, m_reference)).exitCode, 0);
    m_referenceContents = Contents(m_reference);
    m_earlier = Path(u"earlier.mdb"_s);
    QCOMPARE(RunPaview(Export(m_account, m_earlier) + QStringList{u"--kinds"_s, u"Bank"_s}).exitCode, 0);

    m_emptyAccount = Path(u"empty.db"_s);
    QVERIFY(CreateAccount(m_emptyAccount));
    const QString imported = Path(u"imported.db"_s);
    QVERIFY(Replace(m_emptyAccount, imported));
    QVERIFY(Completed(RunPaview(Import(imported, m_reference))));
    const QString again = Path(u"imported.mdb"_s);
    QCOMPARE(RunPaview(Export(imported, again)).exitCode, 0);
    m_importedContents = Contents(again);
    QVERIFY(!m_importedContents.isEmpty());
}

void TestFaults::exportUnderFaults_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("effect");
    QTest::addColumn<int>("most"); // points tried at the most; 0: MostPoints()
    QTest::newRow("disk full at a write") << "write"
                                          << "full" << 0;
    QTest::newRow("I/O error at a write") << "write"
                                          << "ioerr" << 0;
    QTest::newRow("I/O error at a sync") << "sync"
                                         << "ioerr" << 0;
    QTest::newRow("I/O error at a read") << "read"
                                         << "ioerr" << 0;
    QTest::newRow("lock refused") << "lock"
                                  << "busy" << 0;
    QTest::newRow("killed at a write") << "write"
                                       << "kill" << 12;
    QTest::newRow("killed at a sync") << "sync"
                                      << "kill" << 6;
    QTest::newRow("commit fails") << "commit"
                                  << "fail" << 0;
}

void TestFaults::exportUnderFaults()
{
    QFETCH(QString, operation);
    QFETCH(QString, effect);
    QFETCH(int, most);
    const QString folder = Path(u"export-%1-%2"_s.arg(operation, effect));
    QVERIFY(QDir().mkpath(folder));
    const QString target = folder + u"/basedata.mdb"_s;
    // The export's own file is the draft beside the target.
    const QString watched = u".basedata.mdb.paview-export-"_s;
    QVERIFY(Replace(m_earlier, target));
    const int count = Count(Export(m_account, target), operation, watched);
    QVERIFY2(count > 0, qPrintable(operation));
    const QByteArray earlier = ReadAll(m_earlier);
    const QList<int> points = Points(count, most > 0 ? most : MostPoints(), qHash(operation + effect));
    qInfo("export: %lld of %d %s points, effect %s", qsizetype(points.size()), count, qPrintable(operation),
          qPrintable(effect));

    for (const int n : points) {
        const QString point = u"%1 %2 of %3 (%4)"_s.arg(operation).arg(n).arg(count).arg(effect);
        QVERIFY(Replace(m_earlier, target));
        const CliResult result = RunPaview(Export(m_account, target), WithFault(operation, n, effect, watched));
        if (result.finished && result.exitCode == 0) {
            // The fault did not stop the run (a lock tried again): the file is whole.
            QVERIFY2(Contents(target) == m_referenceContents, qPrintable(point));
        } else {
            if (result.finished) {
                QVERIFY2(result.exitCode == 1, qPrintable(point));
                QVERIFY2(operation == QLatin1String("commit") || NamesStorageCause(result.Out() + result.Err()),
                         qPrintable(point + u": "_s + result.Out() + result.Err()));
                // A failed run keeps nothing of what it wrote, beside the target or elsewhere.
                QVERIFY2(QDir(folder).entryList(QDir::Files | QDir::Hidden) == QStringList{u"basedata.mdb"_s},
                         qPrintable(point));
            }
            QVERIFY2(ReadAll(target) == earlier, qPrintable(point));
        }
        const CliResult again = RunPaview(Export(m_account, target));
        QVERIFY2(again.exitCode == 0, qPrintable(point + u": "_s + again.Err()));
        QVERIFY2(Contents(target) == m_referenceContents, qPrintable(point));
        // A killed run's draft is gone with the next export to the folder.
        QVERIFY2(QDir(folder).entryList(QDir::Files | QDir::Hidden) == QStringList{u"basedata.mdb"_s},
                 qPrintable(point));
    }
}

void TestFaults::importUnderFaults_data()
{
    exportUnderFaults_data();
}

void TestFaults::importUnderFaults()
{
    QFETCH(QString, operation);
    QFETCH(QString, effect);
    QFETCH(int, most);
    const QString account = Path(u"import-%1-%2.db"_s.arg(operation, effect));
    const QString watched = QFileInfo(account).fileName();
    QVERIFY(Replace(m_emptyAccount, account));
    const int count = Count(Import(account, m_reference), operation, watched);
    QVERIFY2(count > 0, qPrintable(operation));
    const QString check = Path(u"check.mdb"_s);
    const QList<int> points = Points(count, most > 0 ? most : MostPoints(), qHash(operation + effect) + 1);
    qInfo("import: %lld of %d %s points, effect %s", qsizetype(points.size()), count, qPrintable(operation),
          qPrintable(effect));

    for (const int n : points) {
        const QString point = u"%1 %2 of %3 (%4)"_s.arg(operation).arg(n).arg(count).arg(effect);
        QVERIFY(Replace(m_emptyAccount, account));
        const CliResult result = RunPaview(Import(account, m_reference), WithFault(operation, n, effect, watched));
        if (result.finished && !Completed(result)) {
            QVERIFY2(result.exitCode == 1, qPrintable(point));
            QVERIFY2(operation == QLatin1String("commit") || NamesStorageCause(result.Out() + result.Err()),
                     qPrintable(point + u": "_s + result.Out() + result.Err()));
            QVERIFY2(!result.Out().contains(u"所有数据引入完成"_s), qPrintable(point));
        }
        QVERIFY2(IntegrityOf(account) == u"text:ok"_s, qPrintable(point + u": "_s + IntegrityOf(account)));
        QVERIFY2(RecordsNotWhole(account) == 0, qPrintable(point));
        if (Completed(result)) {
            QCOMPARE(RunPaview(Export(account, check)).exitCode, 0);
            QVERIFY2(Contents(check) == m_importedContents, qPrintable(point));
        }
        const CliResult again = RunPaview(Import(account, m_reference));
        QVERIFY2(Completed(again), qPrintable(point + u": "_s + again.Out() + again.Err()));
        QCOMPARE(RunPaview(Export(account, check)).exitCode, 0);
        QVERIFY2(Contents(check) == m_importedContents, qPrintable(point));
    }
}

QTEST_GUILESS_MAIN(TestFaults)
#include "test_faults.moc"
