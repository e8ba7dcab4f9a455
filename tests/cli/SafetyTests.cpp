#include "CliFiles.h"
#include "CliHarness.h"
#include "CliTests.h"
#include "ExchangeTables.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace clitest;
using namespace Qt::StringLiterals;

namespace {

// The number a log line "<text><number>" ends with; -1 when the log has no such line.
int CountInLog(const QString &log, const QString &text)
{
    const QRegularExpression line(u"(?:^|\\n)"_s + QRegularExpression::escape(text) + u"(\\d+)\\r"_s);
    const QRegularExpressionMatch match = line.match(log);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QStringList Listing(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// The number of commits paview made on a database whose file name contains
// fileNamePart, in an undisturbed run of arguments.
int CommitsOf(const QStringList &arguments, const QString &fileNamePart, const QString &report)
{
    const CliResult result = RunPaview(arguments, WithCommitFault(fileNamePart, 0, report));
    // 4: completed, the demo account's two formulas of one name refused in part.
    if (!result.finished || (result.exitCode != 0 && result.exitCode != 4)) {
        qWarning("undisturbed run failed: %s", result.err.constData());
        return -1;
    }
    return ReadFaultReport(report, u"commit"_s);
}

} // namespace

// Killed in the middle of its rows, an export leaves the earlier file at the
// target untouched; its draft is recognisable and the next export to that
// folder removes it.
void TestCommandLine::killedExportKeepsOldTarget()
{
    const QString folder = Path(u"killed"_s);
    QVERIFY(QDir().mkpath(folder));
    const QString target = folder + u"/basedata.mdb"_s;
    QCOMPARE(RunPaview(Export(m_demo, target)).exitCode, 0);
    const QByteArray earlier = ReadAll(target);

    const QString fifo = folder + u"/statements.sql"_s;
    {
        PipedRun run(fifo, Export(m_large, target));
        QVERIFY(run.WaitFor("Insert Into t_pa_Personal", 10));
        QCOMPARE(::kill(static_cast<pid_t>(run.process.processId()), SIGKILL), 0);
        QVERIFY(run.process.waitForFinished());
    }

    QCOMPARE(ReadAll(target), earlier);
    QCOMPARE(RunPaview({u"check"_s, target}).exitCode, 0);
    // The killed run's entry is sealed as one that did not finish once the
    // account is opened for its history, and the chain holds.
    const CliResult history = RunPaview({u"history"_s, u"--account"_s, m_large});
    QVERIFY2(history.Out().section(u'\n', 0, 0).contains(u"  未结束"_s), qPrintable(history.Out()));
    QCOMPARE(RunPaview({u"history"_s, u"--account"_s, m_large, u"--verify"_s}).exitCode, 0);
    const QStringList drafts =
        QDir(folder).entryList({u".basedata.mdb.paview-export-*"_s}, QDir::Files | QDir::Hidden | QDir::System);
    QVERIFY2(!drafts.isEmpty(), qPrintable(Listing(folder).join(u' ')));

    // The next export to the folder, to another file, clears the stray draft.
    QCOMPARE(RunPaview(Export(m_demo, folder + u"/other.mdb"_s)).exitCode, 0);
    QVERIFY(QFile::remove(fifo));
    QCOMPARE(Listing(folder), (QStringList{u"basedata.mdb"_s, u"other.mdb"_s}));
}

void TestCommandLine::failedExportKeepsOldTarget_data()
{
    QTest::addColumn<QString>("cause");
    QTest::newRow("a bad value in the last list") << "bad value";
    QTest::newRow("the completing commit fails") << "last commit";
    QTest::newRow("a commit in the middle fails") << "middle commit";
}

// An export that fails, whatever ends it, keeps the earlier file at the
// target as it was, also when chunks of its rows were committed before the
// failure; what it wrote goes with the run.
void TestCommandLine::failedExportKeepsOldTarget()
{
    QFETCH(QString, cause);
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-');
    const QString folder = Path(u"failed-"_s + tag);
    QVERIFY(QDir().mkpath(folder));
    const QString target = folder + u"/basedata.mdb"_s;
    QCOMPARE(RunPaview(Export(m_demo, target) + QStringList{u"--kinds"_s, u"Bank"_s}).exitCode, 0);
    const QByteArray earlier = ReadAll(target);
    QString account = m_demo;
    QProcessEnvironment environment = HeadlessEnvironment();
    if (cause == QLatin1String("bad value")) {
        account = Path(u"bad-value.db"_s);
        QVERIFY(QFile::copy(m_demo, account));
        QVERIFY(RunSql(account, u"UPDATE t_Pa_ItemRefType SET FUnFisplay = 'not a number'"_s));
    } else {
        // Enough employees for several chunks of rows.
        account = Path(u"chunks.db"_s);
        if (!QFile::exists(account))
            QVERIFY(CreateAccount(account, {u"--demo"_s, u"--employees"_s, u"30000"_s}));
        const int commits = CommitsOf(Export(account, Path(u"counted.mdb"_s)), u".counted.mdb.paview-export-"_s,
                                      Path(u"commits.txt"_s));
        QVERIFY2(commits >= 4, qPrintable(QString::number(commits)));
        environment =
            WithCommitFault(u".basedata.mdb.paview-export-"_s, cause == QLatin1String("last commit") ? commits : 3);
    }

    const CliResult result = RunPaview(Export(account, target), environment);
    QCOMPARE(result.exitCode, 1);
    QVERIFY(!result.Out().contains(u"所有数据引出完成"_s));
    QCOMPARE(ReadAll(target), earlier);
    QCOMPARE(Listing(folder), QStringList{u"basedata.mdb"_s});
}

void TestCommandLine::importCommitFailureFails_data()
{
    QTest::addColumn<QString>("which");
    QTest::newRow("first commit") << "first";
    QTest::newRow("a commit in the middle") << "middle";
    QTest::newRow("final commit") << "final";
    QTest::newRow("the history's first commit") << "history";
}

// A commit of the account that fails ends the import through its error path:
// exit 1, the reason at the end of the log, no count of a record that is not
// stored; a second run completes what the first could not.
void TestCommandLine::importCommitFailureFails()
{
    QFETCH(QString, which);
    const QString source = Path(u"commit-source.mdb"_s);
    if (!QFile::exists(source))
        QCOMPARE(RunPaview(Export(m_demo, source)).exitCode, 0);
    const QString counted = Path(u"commit-counted.db"_s);
    if (!QFile::exists(counted))
        QVERIFY(CreateAccount(counted));
    static int commits = -1;
    if (commits < 0)
        commits = CommitsOf(Import(counted, source), u"commit-counted.db"_s, Path(u"import-commits.txt"_s));
    QVERIFY2(commits >= 3, qPrintable(QString::number(commits)));
    // The run's own commits come between the history's two: its entry's
    // start and its seal.
    const int failAt = which == QLatin1String("history") ? 1
                       : which == QLatin1String("first") ? 2
                       : which == QLatin1String("final") ? commits - 1
                                                         : commits / 2;

    const QString account = Path(u"commit-%1.db"_s.arg(which));
    QVERIFY(CreateAccount(account));
    CliResult result = RunPaview(Import(account, source), WithCommitFault(u"commit-%1.db"_s.arg(which), failAt));
    QVERIFY(result.finished);
    if (which == QLatin1String("history")) {
        // The run completes all the same, and says what it could not record.
        QCOMPARE(result.exitCode, 0);
        QVERIFY2(result.Out().section(u"\r\n"_s, -2, -2).startsWith(u"此次运行未能记入账套的历史："_s),
                 qPrintable(result.Out()));
        QVERIFY2(result.Out().contains(u"所有数据引入完成"_s), qPrintable(result.Out()));
        return;
    }
    QCOMPARE(result.exitCode, 1);
    const QString log = result.Out();
    QVERIFY2(!log.contains(u"所有数据引入完成"_s), qPrintable(log));
    QVERIFY2(log.contains(u"cannot be committed"_s) && log.endsWith(u"\r\n"_s), qPrintable(log));
    QCOMPARE(
        QueryRows(account, u"SELECT typeof(x), x FROM (SELECT integrity_check AS x FROM pragma_integrity_check)"_s),
        (Rows{{u"text:ok"_s}}));
    // Every count of stored records the log gives is in the account.
    for (const auto &[text, itemClass] : {std::pair{u"引入部门成功数为："_s, 2}, std::pair{u"引入银行成功数为："_s, 81},
                                          std::pair{u"引入职员成功数为："_s, 3}}) {
        const int stored = CountInLog(log, text);
        if (stored >= 0)
            QCOMPARE(ItemCount(account, itemClass), stored);
    }

    // The second run completes; what the first stored it finds there (exit
    // 4), and after a first commit that failed there is nothing (exit 0).
    result = RunPaview(Import(account, source));
    QCOMPARE(result.exitCode, which == QLatin1String("first") ? 0 : 4);
    const QString again = Path(u"commit-again-%1.mdb"_s.arg(which));
    const QString undisturbed = Path(u"commit-undisturbed.mdb"_s);
    QCOMPARE(RunPaview(Export(account, again)).exitCode, 0);
    if (!QFile::exists(undisturbed))
        QCOMPARE(RunPaview(Export(counted, undisturbed)).exitCode, 0);
    QCOMPARE(Contents(again), Contents(undisturbed));
}

// An export only reads its account: an account on a read-only mount is
// exported, and nothing is made beside it.
void TestCommandLine::readOnlyAccountExports()
{
    const QString folder = Path(u"read-only"_s);
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::copy(m_demo, folder + u"/demo.db"_s));
    const QByteArray folderName = QFile::encodeName(folder);
    if (::mount(folderName.constData(), folderName.constData(), nullptr, MS_BIND, nullptr) != 0 ||
        ::mount(nullptr, folderName.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
        ::umount(folderName.constData());
        // Without the right to mount, a folder without write permission does for a user other than root.
        if (::geteuid() == 0)
            QSKIP("this machine does not let the test mount a folder read-only");
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    }
    const auto unmount = qScopeGuard([&] {
        ::umount(folderName.constData());
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    QVERIFY(!QFileInfo(folder).isWritable());

    const QString target = Path(u"from-read-only.mdb"_s);
    const CliResult result = RunPaview(Export(folder + u"/demo.db"_s, target));
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.Out().contains(u"所有数据引出完成"_s), qPrintable(result.Err()));
    // An account that cannot be written keeps no entry of the run, and its log says so.
    QVERIFY2(result.Out().section(u"\r\n"_s, -2, -2).startsWith(u"此次运行未能记入账套的历史："_s),
             qPrintable(result.Out()));
    QCOMPARE(Listing(folder), QStringList{u"demo.db"_s});
    QCOMPARE(ItemCount(target, 3), ItemCount(m_demo, 3));
}

void TestCommandLine::readingLeavesNoSideFiles_data()
{
    QTest::addColumn<bool>("withLog"); // rows in a write-ahead log beside the file
    QTest::newRow("write-ahead-log mode") << false;
    QTest::newRow("rows still in the log") << true;
}

// Checking, importing or encrypting a file in write-ahead-log mode leaves
// nothing beside it, and reads the rows that its log holds.
void TestCommandLine::readingLeavesNoSideFiles()
{
    QFETCH(bool, withLog);
    const QString folder = Path(withLog ? u"side-log"_s : u"side-wal"_s);
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + u"/wal.mdb"_s;
    QCOMPARE(RunPaview(Export(m_demo, file) + QStringList{u"--kinds"_s, u"Bank"_s}).exitCode, 0);
    QVERIFY(RunSql(file, u"PRAGMA journal_mode=WAL"_s));
    if (withLog) {
        // A reader holds the log open while the shell writes, so that the
        // rows stay in the log when the shell ends.
        QProcess reader;
        reader.start(QStringLiteral(PAVIEW_SQLITE3_SHELL), {file});
        QVERIFY(reader.waitForStarted());
        reader.write("BEGIN; SELECT count(*) FROM t_pa_item;\n");
        QVERIFY(reader.waitForReadyRead());
        QVERIFY(RunSql(file, u"PRAGMA wal_autocheckpoint=0; UPDATE t_pa_item SET FName = 'from the log'"_s));
        ::kill(static_cast<pid_t>(reader.processId()), SIGKILL);
        reader.waitForFinished();
        QVERIFY(QFileInfo(file + u"-wal"_s).size() > 0);
    }
    const QStringList before = Listing(folder);
    const QByteArray bytes = ReadAll(file);

    QCOMPARE(RunPaview({u"check"_s, file}).exitCode, 0);
    const QString account = folder + u"/../side-%1.db"_s.arg(withLog);
    QVERIFY(CreateAccount(account));
    const CliResult result = RunPaview(Import(account, file));
    QCOMPARE(result.exitCode, 0);
    const QString sealed = folder + u"/../side-%1-sealed.mdb"_s.arg(withLog);
    const QString opened = folder + u"/../side-%1-opened.mdb"_s.arg(withLog);
    const QStringList passphrase{u"--passphrase-file"_s, m_passphraseFile};
    QCOMPARE(RunPaview(QStringList{u"encrypt"_s, file, u"--to"_s, sealed} + passphrase).exitCode, 0);
    QCOMPARE(RunPaview(QStringList{u"check"_s, sealed} + passphrase).exitCode, 0); // opens in memory
    QCOMPARE(RunPaview(QStringList{u"decrypt"_s, sealed, u"--to"_s, opened} + passphrase).exitCode, 0);

    QCOMPARE(Listing(folder), before);
    QCOMPARE(ReadAll(file), bytes);
    for (const QString &copy : {account, opened}) {
        const Rows names = QueryRows(copy, u"SELECT typeof(FName), FName FROM t_pa_item WHERE FItemclassID = 81"_s);
        QVERIFY(!names.isEmpty());
        for (const QStringList &name : names)
            QCOMPARE(name.value(0) == u"text:from the log"_s, withLog);
    }
}

// A user-defined column whose name is not ASCII travels through an export, an
// import into an empty account and a second export unchanged.
void TestCommandLine::nonAsciiColumnTravels()
{
    const QString account = Path(u"title.db"_s);
    QVERIFY(QFile::copy(m_demo, account));
    QVERIFY(RunSql(account, u"ALTER TABLE t_pa_Personal ADD COLUMN \"F_职称\" VARCHAR(20);"
                            "INSERT INTO t_pa_itemPropDesc (FItemClassID, FPropID, FName, FSQLColumnName, FDataType, "
                            "FPrecision) VALUES (3, 900, '职称', 'F_职称', 200, 20);"
                            "UPDATE t_pa_Personal SET \"F_职称\" = '工程师' || FItemID"_s));
    // One payroll category throughout, as the import writes its own into every row.
    const QStringList category{u"--category"_s, u"1"_s};
    const QString first = Path(u"title-first.mdb"_s);
    CliResult result = RunPaview(Export(account, first) + category);
    QCOMPARE(result.exitCode, 0);
    const QString empty = Path(u"title-empty.db"_s);
    QVERIFY(CreateAccount(empty));
    result = RunPaview(Import(empty, first) + category);
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.Out().contains(u"所有数据引入完成"_s), qPrintable(result.Out()));
    const QString second = Path(u"title-second.mdb"_s);
    QCOMPARE(RunPaview(Export(empty, second) + category).exitCode, 0);

    QVERIFY(ColumnNames(second, u"t_pa_Personal"_s).contains(u"F_职称"_s));
    const Rows titles = QueryRows(second, u"SELECT typeof(\"F_职称\"), \"F_职称\" FROM t_pa_Personal"_s);
    QCOMPARE(titles.size(), ItemCount(m_demo, 3));
    QVERIFY(titles.first().value(0).startsWith(u"text:工程师"_s));
    for (const QString &table : TableNames(first)) {
        // The import numbers the descriptors it adds anew.
        if (table != QLatin1String("t_pa_itemPropDesc"))
            QCOMPARE(CanonicalRows(second, table), CanonicalRows(first, table));
    }
    const QString described = u"SELECT typeof(FName), FName FROM t_pa_itemPropDesc WHERE FSQLColumnName = 'F_职称'"_s;
    QCOMPARE(QueryRows(second, described), (Rows{{u"text:职称"_s}}));
}

// The exit status follows the run's outcome: a column name in a file that
// carries a line break and the text of a completed run's last line neither
// breaks the log's lines nor makes the failed import exit 0.
void TestCommandLine::exitStatusNotForgedByAFile()
{
    const QString file = Path(u"forged.mdb"_s);
    QCOMPARE(RunPaview(Export(m_demo, file) + QStringList{u"--kinds"_s, u"Emp"_s}).exitCode, 0);
    QVERIFY(RunSql(file, u"INSERT INTO t_pa_itemPropDesc (FItemClassID, FPropID, FName, FSQLColumnName, FDataType) "
                         "VALUES (3, 901, 'x', 'F_x' || char(13, 10) || '所用时间为：1 秒' || char(13, 10), 200)"_s));
    const QString account = Path(u"forged.db"_s);
    QVERIFY(CreateAccount(account));

    const CliResult result = RunPaview(Import(account, file));
    QCOMPARE(result.exitCode, 1);
    QVERIFY(result.Out().endsWith(u"\r\n"_s));
    const QStringList lines = result.Out().chopped(2).split(u"\r\n"_s);
    QVERIFY2(lines.last().endsWith(u"F_x\u240D\u240A所用时间为：1 秒\u240D\u240A"_s), qPrintable(result.Out()));
    for (const QString &line : lines)
        QVERIFY2(!line.startsWith(u"所用时间为："_s), qPrintable(result.Out()));
}
