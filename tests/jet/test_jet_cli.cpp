// Jet exchange files on the command line: check, convert, --jet-codepage, and
// the round trip of an account's data through Jet 4 and Jet 3 copies of its
// SQLite exchange file, into accounts in files and on a PostgreSQL server.
#include "../cli/CliHarness.h"
#include "../cli/ExchangeTables.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace clitest;
using namespace Qt::StringLiterals;

namespace {
QString Fixture(const QString &name)
{
    return QStringLiteral(PAVIEW_JET_FIXTURES "/") + name;
}

// The run log without its clock: the start, end and elapsed-time lines.
QString Untimed(const QString &log)
{
    QStringList lines = log.split(u"\r\n"_s);
    lines.removeIf([](const QString &line) {
        return line.startsWith(u"开始时间为："_s) || line.startsWith(u"结束时间为："_s) ||
               line.startsWith(u"所用时间为："_s);
    });
    return lines.join(u"\r\n"_s);
}

// Empty databases on the PostgreSQL server of PAVIEW_TEST_PG_URI, dropped at the end.
class ServerDatabases {
public:
    ~ServerDatabases()
    {
        for (const QString &name : std::as_const(m_made))
            Admin().exec(u"DROP DATABASE IF EXISTS %1 WITH (FORCE)"_s.arg(name));
        QSqlDatabase::removeDatabase(u"jet-admin"_s);
    }

    QString Make(const QString &name)
    {
        const QString database = u"paview_jet_%1_%2"_s.arg(QCoreApplication::applicationPid()).arg(name);
        QSqlQuery made = Admin().exec(u"CREATE DATABASE "_s + database);
        if (made.lastError().isValid())
            return QString();
        m_made << database;
        QUrl url(qEnvironmentVariable("PAVIEW_TEST_PG_URI"));
        url.setPath(u'/' + database);
        return url.toString();
    }

private:
    QSqlDatabase Admin()
    {
        if (QSqlDatabase::contains(u"jet-admin"_s))
            return QSqlDatabase::database(u"jet-admin"_s);
        const QUrl url(qEnvironmentVariable("PAVIEW_TEST_PG_URI"));
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QPSQL"_s, u"jet-admin"_s);
        db.setHostName(url.host());
        db.setPort(url.port(5432));
        db.setUserName(url.userName());
        db.setPassword(url.password());
        db.setDatabaseName(url.path().mid(1));
        db.open();
        return db;
    }

    QStringList m_made;
};
} // namespace

class TestJetCommandLine : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_exchange; // the SQLite exchange file of the demo account
    QString m_jet4;     // the same rows in a Jet 4 file
    QString m_jet3;     // and in a Jet 3 file, code page 936
    std::unique_ptr<ServerDatabases> m_server;

    QString Path(const QString &name) const { return m_dir.filePath(name); }

    bool Generate(const QString &target, const QStringList &options)
    {
        QProcess generator;
        generator.start(QStringLiteral(PAVIEW_PYTHON),
                        QStringList{QStringLiteral(PAVIEW_JETGEN), u"from-sqlite"_s, m_exchange, target} + options);
        return generator.waitForFinished(120'000) && generator.exitCode() == 0;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString demo = Path(u"demo.db"_s);
        QVERIFY(CreateAccount(demo, {u"--demo"_s, u"--employees"_s, u"80"_s, u"--departments"_s, u"6"_s, u"--banks"_s,
                                     u"4"_s, u"--udf"_s, u"2"_s}));
        m_exchange = Path(u"demo.mdb"_s);
        const CliResult exported =
            RunPaview({u"export"_s, u"--account"_s, demo, u"--to"_s, m_exchange, u"--category"_s, u"1"_s});
        QCOMPARE(exported.exitCode, 0);
        m_jet4 = Path(u"demo-jet4.mdb"_s);
        m_jet3 = Path(u"demo-jet3.mdb"_s);
        QVERIFY(Generate(m_jet4, {u"--version"_s, u"4"_s}));
        QVERIFY(Generate(m_jet3, {u"--version"_s, u"3"_s, u"--codepage"_s, u"936"_s}));
    }

    void cleanupTestCase() { m_server.reset(); }

    void check_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("says");
        QTest::newRow("Jet 4") << Fixture(u"values4.mdb"_s) << 0 << u"读作 Jet 4 文件"_s;
        QTest::newRow("Jet 3") << Fixture(u"values3.mdb"_s) << 0 << u"读作 Jet 3 文件（代码页 936）"_s;
        QTest::newRow("truncated") << Fixture(u"truncated.mdb"_s) << 1 << u"可能被截断"_s;
        QTest::newRow("usage map damaged") << Fixture(u"usage-map.mdb"_s) << 1 << u"页面分配表缺失或已损坏"_s;
        QTest::newRow("chain looping") << Fixture(u"looped-chain.mdb"_s) << 1 << u"长文本已损坏"_s;
        QTest::newRow("garbage pages") << Fixture(u"garbage-pages.mdb"_s) << 1 << u"不是该表的数据页"_s;
        QTest::newRow("rows missing") << Fixture(u"row-count.mdb"_s) << 1 << u"应有 296 条记录"_s;
        QTest::newRow("table missing") << Fixture(u"missing-table.mdb"_s) << 1 << u"没有表 t_Pa_ItemRefType"_s;
    }

    // paview check accepts the generated files and says in which format it
    // read them; it refuses each damaged one with its reason and exit 1, in
    // bounded time.
    void check()
    {
        QFETCH(QString, file);
        QFETCH(int, exitCode);
        QFETCH(QString, says);
        QElapsedTimer clock;
        clock.start();
        const CliResult result = RunPaview({u"check"_s, file});
        QVERIFY(result.finished);
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY2(result.Err().contains(says), qPrintable(result.Err()));
        QCOMPARE(result.Out().contains(u"交换数据库通过了结构检查"_s), exitCode == 0);
        QVERIFY2(clock.elapsed() < 10'000, qPrintable(QString::number(clock.elapsed())));
    }

    // A Jet 3 file read in another code page; a code page that is no number
    // is wrong usage.
    void codepageOption()
    {
        CliResult result = RunPaview({u"check"_s, Fixture(u"values3.mdb"_s), u"--jet-codepage"_s, u"850"_s});
        QCOMPARE(result.exitCode, 0);
        QVERIFY2(result.Err().contains(u"Jet 3 文件（代码页 850）"_s), qPrintable(result.Err()));
        result = RunPaview({u"check"_s, Fixture(u"values3.mdb"_s), u"--jet-codepage"_s, u"1252"_s});
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.Err().contains(u"不能按代码页 1252 读取"_s), qPrintable(result.Err()));
        for (const QString &wrong : {u"abc"_s, u"0"_s, u"70000"_s}) {
            result = RunPaview({u"check"_s, Fixture(u"values3.mdb"_s), u"--jet-codepage"_s, wrong});
            QCOMPARE(result.exitCode, 2);
        }
    }

    // convert writes the SQLite exchange file the Jet file holds: the same
    // rows, value for value, as the file the Jet copy was made from; it
    // writes nothing for a damaged file or one that is no Jet file.
    void convert()
    {
        for (const QString &jet : {m_jet4, m_jet3}) {
            const QString converted = Path(QFileInfo(jet).baseName() + u"-converted.mdb"_s);
            const CliResult result = RunPaview({u"convert"_s, jet, u"--to"_s, converted});
            QCOMPARE(result.exitCode, 0);
            const QStringList tables = TableNames(m_exchange);
            QCOMPARE(TableNames(converted), tables);
            for (const QString &table : tables) {
                QCOMPARE(ColumnNames(converted, table), ColumnNames(m_exchange, table));
                QCOMPARE(TableRows(converted, table), TableRows(m_exchange, table));
            }
            QCOMPARE(RunPaview({u"check"_s, converted}).exitCode, 0);
        }
        const QString nothing = Path(u"nothing.mdb"_s);
        CliResult result = RunPaview({u"convert"_s, Fixture(u"looped-chain.mdb"_s), u"--to"_s, nothing});
        QCOMPARE(result.exitCode, 1);
        QVERIFY(!QFile::exists(nothing));
        result = RunPaview({u"convert"_s, m_exchange, u"--to"_s, nothing});
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.Err().contains(u"不是 Jet 3 或 Jet 4 文件"_s), qPrintable(result.Err()));
        QVERIFY(!QFile::exists(nothing));
    }

    void roundTrip_data()
    {
        QTest::addColumn<bool>("onServer");
        QTest::newRow("accounts in files") << false;
        QTest::newRow("accounts on a PostgreSQL server") << true;
    }

    // The SQLite exchange file and its Jet 4 and Jet 3 copies, each imported
    // into an empty account, give the same log, counts and accounts: exported
    // again, the three give identical exchange files.
    void roundTrip()
    {
        QFETCH(bool, onServer);
        if (onServer && qEnvironmentVariableIsEmpty("PAVIEW_TEST_PG_URI"))
            QSKIP("no PostgreSQL server named in PAVIEW_TEST_PG_URI");
        if (onServer && !m_server)
            m_server = std::make_unique<ServerDatabases>();
        QString firstLog;
        QString firstPath;
        const QStringList sources{m_exchange, m_jet4, m_jet3};
        for (qsizetype i = 0; i < sources.size(); ++i) {
            const QString name = u"%1%2"_s.arg(onServer ? u"server"_s : u"file"_s).arg(i);
            const QString account = onServer ? m_server->Make(name) : Path(name + u".db"_s);
            QVERIFY(!account.isEmpty());
            QVERIFY(CreateAccount(account));
            const CliResult imported =
                RunPaview({u"import"_s, u"--account"_s, account, u"--from"_s, sources.at(i), u"--category"_s, u"1"_s});
            QCOMPARE(imported.exitCode, 0);
            QVERIFY2(imported.Out().contains(u"所有数据引入完成\r\n"_s), qPrintable(imported.Out()));
            const QString exported = Path(name + u"-again.mdb"_s);
            QCOMPARE(RunPaview({u"export"_s, u"--account"_s, account, u"--to"_s, exported, u"--category"_s, u"1"_s})
                         .exitCode,
                     0);
            if (i == 0) {
                firstLog = Untimed(imported.Out());
                firstPath = exported;
                continue;
            }
            QCOMPARE(Untimed(imported.Out()), firstLog);
            for (const QString &table : TableNames(firstPath))
                QCOMPARE(TableRows(exported, table), TableRows(firstPath, table));
        }
    }
};

QTEST_GUILESS_MAIN(TestJetCommandLine)
#include "test_jet_cli.moc"
