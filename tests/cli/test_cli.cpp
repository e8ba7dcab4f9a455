#include "CliHarness.h"
#include "ExchangeTables.h"

#include "host/LoginProperties.h"
#include "host/ObjectRegistry.h"
#include "host/Settings.h"
#include "host/SuiteContracts.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace clitest;

namespace {

const QString ExportStopText = QStringLiteral("引出工资基础被用户终止！引出数据不成功。");
const QString StructureMessage = QStringLiteral("此数据库的结构不符合标准。请重新选择。");

// A shared-properties manager of the test process alone, for writing the
// settings that the command line reads.
class TestProps : public host::SharedProps {
public:
    host::Value getproperty(qint32 &, QString &) override { return QStringLiteral("Language=CHS;R5VERSION=QBX;"); }
};

QStringList Employees(const QString &file)
{
    QStringList numbers;
    for (const QStringList &row : QueryRows(file, QStringLiteral("SELECT typeof(FNumber), FNumber FROM t_pa_item "
                                                                "WHERE FItemclassID = 3")))
        numbers << row.value(0);
    return numbers;
}

// Reads what is there without waiting (the descriptor is non-blocking).
qsizetype ReadAvailable(int fd, QByteArray &into)
{
    pollfd ready{fd, POLLIN, 0};
    ::poll(&ready, 1, 20);
    char buffer[65536];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0)
        into.append(buffer, n);
    return n;
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private:
    QString Path(const QString &name) const { return m_dir.filePath(name); }
    QStringList Export(const QString &account, const QString &target) const
    {
        return {QStringLiteral("export"), QStringLiteral("--account"), account, QStringLiteral("--to"), target};
    }

    QTemporaryDir m_dir;
    QString m_demo;
    QString m_large;
    QString m_text;

private Q_SLOTS:
    void initTestCase();

    void wrongUsage_data();
    void wrongUsage();
    void helpOfEachCommand_data();
    void helpOfEachCommand();
    void refusals_data();
    void refusals();
    void missingTemplateTouchesNothing();

    void roundTripBetweenAccounts();
    void runEndingOnAnErrorFails();
    void kindsAndLock();
    void completedInEveryLanguage_data();
    void completedInEveryLanguage();
    void categoryFromOptionElseSetting();
    void quotedCodesStayLiterals();
    void statementLogReplaysWithSqliteShell();
    void stopBySignal_data();
    void stopBySignal();
    void progressBarOnTerminal();
};

void TestCommandLine::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(QFileInfo::exists(PaviewBinary()), qPrintable(PaviewBinary()));
    m_demo = Path(QStringLiteral("demo.db"));
    QVERIFY(CreateAccount(m_demo, {QStringLiteral("--demo")}));
    // Large enough that its export writes far more statements than a pipe holds.
    m_large = Path(QStringLiteral("large.db"));
    QVERIFY(CreateAccount(m_large, {QStringLiteral("--demo"), QStringLiteral("--employees"), QStringLiteral("3000")}));
    m_text = Path(QStringLiteral("notes.mdb"));
    QFile text(m_text);
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a database\n");
}

void TestCommandLine::wrongUsage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("says");

    const QString out = Path(QStringLiteral("usage.mdb"));
    QTest::newRow("no such command") << QStringList{QStringLiteral("frobnicate")} << "unknown command";
    QTest::newRow("export without account") << QStringList{QStringLiteral("export"), QStringLiteral("--to"), out}
                                            << "--account is required";
    QTest::newRow("export without target") << QStringList{QStringLiteral("export"), QStringLiteral("--account"), m_demo}
                                           << "--to is required";
    QTest::newRow("export with a blank target") << Export(m_demo, QStringLiteral("  ")) << "--to is required";
    QTest::newRow("unknown option") << Export(m_demo, out) + QStringList{QStringLiteral("--fast")} << "fast";
    QTest::newRow("stray argument") << Export(m_demo, out) + QStringList{QStringLiteral("extra")} << "extra";
    QTest::newRow("unknown kind") << Export(m_demo, out) + QStringList{QStringLiteral("--kinds"), QStringLiteral("Dep,Salary")}
                                  << "unknown kind 'Salary'";
    QTest::newRow("empty kind") << Export(m_demo, out) + QStringList{QStringLiteral("--kinds"), QStringLiteral("Dep,,Emp")}
                                << "unknown kind ''";
    QTest::newRow("category not a number")
        << Export(m_demo, out) + QStringList{QStringLiteral("--category"), QStringLiteral("two")} << "--category";
    QTest::newRow("language that breaks the property string")
        << Export(m_demo, out) + QStringList{QStringLiteral("--language"), QStringLiteral("EN;AcctDB=/x")} << "language";
    QTest::newRow("import has no --lock") << QStringList{QStringLiteral("import"), QStringLiteral("--account"), m_demo,
                                                         QStringLiteral("--from"), m_text, QStringLiteral("--lock")}
                                          << "lock";
    QTest::newRow("import without source") << QStringList{QStringLiteral("import"), QStringLiteral("--account"), m_demo}
                                           << "--from is required";
    QTest::newRow("check without file") << QStringList{QStringLiteral("check")} << "missing argument";
    QTest::newRow("check with two files") << QStringList{QStringLiteral("check"), m_text, m_text} << "unexpected argument";
    QTest::newRow("account without action") << QStringList{QStringLiteral("account")} << "missing action";
    QTest::newRow("account create without file") << QStringList{QStringLiteral("account"), QStringLiteral("create")}
                                                 << "missing argument";
    QTest::newRow("demo size without --demo")
        << QStringList{QStringLiteral("account"), QStringLiteral("create"), Path(QStringLiteral("u.db")),
                       QStringLiteral("--employees"), QStringLiteral("5")}
        << "add --demo";
    QTest::newRow("negative demo size")
        << QStringList{QStringLiteral("account"), QStringLiteral("create"), Path(QStringLiteral("u.db")),
                       QStringLiteral("--demo"), QStringLiteral("--banks"), QStringLiteral("-1")}
        << "--banks";
}

void TestCommandLine::wrongUsage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, says);
    const CliResult result = RunPaview(arguments);
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.Err().contains(says), qPrintable(result.Err()));
    QVERIFY2(result.Err().contains(QLatin1String("usage:")), qPrintable(result.Err()));
    QVERIFY(result.out.isEmpty());
    QVERIFY(!QFileInfo::exists(Path(QStringLiteral("usage.mdb"))));
    QVERIFY(!QFileInfo::exists(Path(QStringLiteral("u.db"))));
}

void TestCommandLine::helpOfEachCommand_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("usage");
    QTest::newRow("export") << QStringList{QStringLiteral("export"), QStringLiteral("--help")} << "usage: paview export";
    QTest::newRow("import") << QStringList{QStringLiteral("import"), QStringLiteral("--help")} << "usage: paview import";
    QTest::newRow("check") << QStringList{QStringLiteral("check"), QStringLiteral("--help")} << "usage: paview check";
    QTest::newRow("account create") << QStringList{QStringLiteral("account"), QStringLiteral("create"), QStringLiteral("-h")}
                                    << "usage: paview account create";
    QTest::newRow("all commands") << QStringList{QStringLiteral("--help")} << "paview export --account";
}

void TestCommandLine::helpOfEachCommand()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, usage);
    const CliResult result = RunPaview(arguments);
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.Out().contains(usage), qPrintable(result.Out()));
    QVERIFY(result.err.isEmpty());
}

void TestCommandLine::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("says");
    QTest::addColumn<QString>("log"); // the run log on standard output, when a run started

    const QString target = Path(QStringLiteral("refused.mdb"));
    const QString noAccount = Path(QStringLiteral("missing.db"));
    const QString folder = m_dir.path();
    auto import = [this](const QString &account, const QString &from) {
        return QStringList{QStringLiteral("import"), QStringLiteral("--account"), account, QStringLiteral("--from"), from};
    };
    QTest::newRow("export: missing account") << Export(noAccount, target) << "no account at" << "";
    QTest::newRow("export: account is a folder") << Export(folder, target) << "is a folder" << "";
    QTest::newRow("export: target is a folder") << Export(m_demo, folder) << "is a folder" << "";
    QTest::newRow("export: target folder missing")
        << Export(m_demo, Path(QStringLiteral("nowhere/x.mdb"))) << "no folder" << "";
    QTest::newRow("export: target is the account") << Export(m_demo, m_demo) << "the account itself" << "";
    // Nobody, not even root, creates files in /proc.
    QTest::newRow("export: unwritable target folder")
        << Export(m_demo, QStringLiteral("/proc/paview-refused.mdb")) << "" << QStringLiteral("创建数据库时发生错误。");
    QTest::newRow("import: missing account") << import(noAccount, m_text) << "no account at" << "";
    QTest::newRow("import: missing file") << import(m_demo, Path(QStringLiteral("none.mdb"))) << "no file" << "";
    QTest::newRow("import: folder") << import(m_demo, folder) << "is a folder" << "";
    QTest::newRow("import: text file") << import(m_demo, m_text) << StructureMessage << "";
    QTest::newRow("check: text file") << QStringList{QStringLiteral("check"), m_text} << StructureMessage << "";
    QTest::newRow("check: folder") << QStringList{QStringLiteral("check"), folder} << "is a folder" << "";
    QTest::newRow("check: missing file") << QStringList{QStringLiteral("check"), target} << "no file" << "";
    QTest::newRow("account create: existing file")
        << QStringList{QStringLiteral("account"), QStringLiteral("create"), m_text, QStringLiteral("--demo")}
        << "exists already" << "";
    QTest::newRow("account create: missing folder")
        << QStringList{QStringLiteral("account"), QStringLiteral("create"), Path(QStringLiteral("nowhere/a.db"))}
        << "does not exist" << "";
}

void TestCommandLine::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, says);
    QFETCH(QString, log);
    const QByteArray textBefore = [this] {
        QFile file(m_text);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const qint64 demoSize = QFileInfo(m_demo).size();

    const CliResult result = RunPaview(arguments);
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(!result.err.isEmpty() && result.Err().contains(says), qPrintable(result.Err()));
    QVERIFY2(!result.Err().contains(QLatin1String("usage:")), qPrintable(result.Err()));
    QCOMPARE(result.Out(), log);
    QVERIFY(!QFileInfo::exists(Path(QStringLiteral("refused.mdb"))));
    QVERIFY(!QFileInfo::exists(Path(QStringLiteral("nowhere"))));
    QFile text(m_text);
    QVERIFY(text.open(QIODevice::ReadOnly));
    QCOMPARE(text.readAll(), textBefore);
    QCOMPARE(QFileInfo(m_demo).size(), demoSize);
    QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral(".*building*")}, QDir::Files | QDir::Hidden), QStringList());
}

void TestCommandLine::missingTemplateTouchesNothing()
{
    const QString target = Path(QStringLiteral("kept.mdb"));
    QFile kept(target);
    QVERIFY(kept.open(QIODevice::WriteOnly));
    kept.write("earlier contents");
    kept.close();
    const QString emptyComponent = Path(QStringLiteral("component"));
    QVERIFY(QDir().mkpath(emptyComponent));
    QProcessEnvironment environment = HeadlessEnvironment();
    environment.insert(QStringLiteral("PAVIEW_COMPONENT_DIR"), emptyComponent);

    const CliResult result = RunPaview(Export(m_demo, target), environment);
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.Err().trimmed(), QStringLiteral("没有找到引出工资基础数据所需要的模板文件，不能引出工资基础数据。"));
    QVERIFY(result.out.isEmpty());
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("earlier contents"));
}

void TestCommandLine::roundTripBetweenAccounts()
{
    const QStringList category{QStringLiteral("--category"), QStringLiteral("1")};
    const QString first = Path(QStringLiteral("first.mdb"));
    const QString second = Path(QStringLiteral("second.mdb"));
    const QString empty = Path(QStringLiteral("empty.db"));

    CliResult result = RunPaview(Export(m_demo, first) + category);
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.err.isEmpty(), result.err.constData()); // no bar when standard error is no terminal
    QVERIFY(result.Out().contains(QStringLiteral("所有数据引出完成\r\n")));
    QVERIFY(result.Out().endsWith(QLatin1String("\r\n")));
    QCOMPARE(QFileInfo(first).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFileDevice::Permissions());

    QVERIFY(CreateAccount(empty));
    const QStringList importIntoEmpty{QStringLiteral("import"), QStringLiteral("--account"), empty,
                                      QStringLiteral("--from"), first, QStringLiteral("--category"), QStringLiteral("1")};
    result = RunPaview(importIntoEmpty);
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.Out().contains(QStringLiteral("所有数据引入完成\r\n")), qPrintable(result.Out()));
    QVERIFY2(result.Out().contains(QStringLiteral("引入职员错误数为：0\r\n")), qPrintable(result.Out()));

    result = RunPaview(Export(empty, second) + category);
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 0);

    const QStringList tables = TableNames(first);
    QCOMPARE(TableNames(second), tables);
    QVERIFY(tables.contains(QStringLiteral("t_pa_Personal")));
    for (const QString &table : tables) {
        QCOMPARE(ColumnNames(second, table), ColumnNames(first, table));
        const Rows rows = CanonicalRows(first, table);
        QVERIFY2(!rows.isEmpty(), qPrintable(table)); // the demo account has data of every kind
        QCOMPARE(CanonicalRows(second, table), rows);
    }

    // A second import finds everything there and refuses every row; the run still completes.
    result = RunPaview(importIntoEmpty);
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.Out().contains(QStringLiteral("引入职员成功数为：0\r\n")), qPrintable(result.Out()));
}

// A file without the descriptor table passes the structure check; the import
// then ends on its first query, and the log with that error.
void TestCommandLine::runEndingOnAnErrorFails()
{
    const QString source = Path(QStringLiteral("no-descriptors.mdb"));
    CliResult result = RunPaview(Export(m_demo, source) + QStringList{QStringLiteral("--kinds"), QStringLiteral("Bank")});
    QCOMPARE(result.exitCode, 0);
    QProcess shell;
    shell.start(QStringLiteral(PAVIEW_SQLITE3_SHELL), {source, QStringLiteral("DROP TABLE t_pa_itemPropDesc")});
    QVERIFY(shell.waitForFinished() && shell.exitCode() == 0);
    const QString target = Path(QStringLiteral("error-target.db"));
    QVERIFY(CreateAccount(target));

    result = RunPaview({QStringLiteral("import"), QStringLiteral("--account"), target, QStringLiteral("--from"), source});
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.Out().startsWith(QStringLiteral("开始时间为：")), qPrintable(result.Out()));
    QVERIFY2(result.Out().contains(QStringLiteral("准备引入数据：\r\n")), qPrintable(result.Out()));
    QVERIFY(!result.Out().endsWith(QLatin1String("\r\n")));
}

void TestCommandLine::kindsAndLock()
{
    const QString target = Path(QStringLiteral("banks.mdb"));
    const CliResult result = RunPaview(Export(m_demo, target) + QStringList{QStringLiteral("--kinds"), QStringLiteral("bANK"),
                                                                            QStringLiteral("--lock")});
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 0);
    const Rows items = QueryRows(target, QStringLiteral("SELECT typeof(FItemclassID), FItemclassID, typeof(FIsEdit), "
                                                        "FIsEdit FROM t_pa_item GROUP BY FItemclassID, FIsEdit"));
    QCOMPARE(items, (Rows{{QStringLiteral("integer:81"), QStringLiteral("integer:1")}}));
    QVERIFY(TableRows(target, QStringLiteral("t_pa_Personal")).isEmpty());
    QVERIFY(TableRows(target, QStringLiteral("t_paitem")).isEmpty());
    QVERIFY(!TableRows(target, QStringLiteral("t_pa_BankName")).isEmpty());
}

void TestCommandLine::completedInEveryLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("elapsedLine");
    QTest::newRow("CHS") << "CHS" << QStringLiteral("所用时间为：");
    QTest::newRow("CHT") << "CHT" << QStringLiteral("所用時間為：");
    QTest::newRow("EN") << "EN" << QStringLiteral("Elapsed time: ");
}

// The outcome is read from the log, whose texts follow the language.
void TestCommandLine::completedInEveryLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, elapsedLine);
    const QString target = Path(QStringLiteral("language-%1.mdb").arg(language));
    const CliResult result = RunPaview(Export(m_demo, target) + QStringList{QStringLiteral("--kinds"), QStringLiteral("Bank"),
                                                                            QStringLiteral("--language"), language});
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.Out().contains(QStringLiteral("\r\n") + elapsedLine), qPrintable(result.Out()));
}

void TestCommandLine::categoryFromOptionElseSetting()
{
    const QString countFormulas = QStringLiteral("SELECT typeof(FClsID), FClsID FROM t_paFormula ORDER BY FClsID");
    auto exportFormulas = [&](const QString &name, const QStringList &options) {
        const QString target = Path(name);
        const CliResult result = RunPaview(Export(m_demo, target) + QStringList{QStringLiteral("--kinds"),
                                                                                QStringLiteral("PaItem,Formula")}
                                           + options);
        return result.finished && result.exitCode == 0 ? QueryRows(target, countFormulas) : Rows{{QStringLiteral("failed")}};
    };
    const Rows all = exportFormulas(QStringLiteral("all-categories.mdb"), {});
    QVERIFY(all.contains(QStringList{QStringLiteral("integer:1")}));
    QVERIFY(all.contains(QStringList{QStringLiteral("integer:2")}));

    // The setting that the host window writes for its payroll category.
    const host::ScopedRegistration props(host::ProgIdSharedProps,
                                         [] { return std::unique_ptr<host::Object>(new TestProps); });
    host::WriteSetting(QStringLiteral("ClsID"), QStringLiteral("2"));
    const auto clearSetting = qScopeGuard([] { host::WriteSetting(QStringLiteral("ClsID"), QString()); });
    QCOMPARE(exportFormulas(QStringLiteral("setting.mdb"), {}), (Rows{{QStringLiteral("integer:2")}}));
    const Rows first = exportFormulas(QStringLiteral("option.mdb"), {QStringLiteral("--category"), QStringLiteral("1")});
    QCOMPARE(first, Rows(all.count(QStringList{QStringLiteral("integer:1")}), QStringList{QStringLiteral("integer:1")}));
}

void TestCommandLine::quotedCodesStayLiterals()
{
    // Read as SQL, the code would select every department; as a literal it
    // selects the codes up to "01'...", which "01.01" and "02" are not.
    const QString code = QStringLiteral("01' OR 'a'='a");
    const QString target = Path(QStringLiteral("quoted.mdb"));
    CliResult result = RunPaview(Export(m_demo, target) + QStringList{QStringLiteral("--kinds"), QStringLiteral("Dep"),
                                                                      QStringLiteral("--dep-to"), code});
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 0);
    const Rows departments = QueryRows(target, QStringLiteral("SELECT typeof(FNumber), FNumber FROM t_pa_item"));
    QVERIFY(!departments.isEmpty());
    for (const QStringList &row : departments)
        QVERIFY2(row.value(0).mid(5) <= code, qPrintable(row.value(0)));
    const Rows everyDepartment =
        QueryRows(m_demo, QStringLiteral("SELECT typeof(FNumber), FNumber FROM t_pa_item WHERE FItemclassID = 2"));
    QVERIFY(departments.size() < everyDepartment.size());

    // The import puts the range into its own queries on the exchange file.
    const QString empty = Path(QStringLiteral("quoted-target.db"));
    QVERIFY(CreateAccount(empty));
    result = RunPaview({QStringLiteral("import"), QStringLiteral("--account"), empty, QStringLiteral("--from"), target,
                        QStringLiteral("--kinds"), QStringLiteral("Dep"), QStringLiteral("--dep-from"),
                        QStringLiteral("99' OR '1'='1")});
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.Out().contains(QStringLiteral("没有要引入部门的数据\r\n")), qPrintable(result.Out()));
}

void TestCommandLine::statementLogReplaysWithSqliteShell()
{
    const QString target = Path(QStringLiteral("traced.mdb"));
    const QString trace = Path(QStringLiteral("traced.sql"));
    const CliResult result = RunPaview(Export(m_demo, target) + QStringList{QStringLiteral("--sql-log"), trace});
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(QFileInfo(trace).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFileDevice::Permissions());

    const QString replay = Path(QStringLiteral("replay.db"));
    QVERIFY(QFile::copy(TemplateFile(), replay));
    QVERIFY(QFile::setPermissions(replay, QFile::ReadOwner | QFile::WriteOwner));
    QProcess shell;
    shell.setStandardInputFile(trace);
    shell.start(QStringLiteral(PAVIEW_SQLITE3_SHELL), {QStringLiteral("-bail"), replay});
    QVERIFY(shell.waitForFinished(300'000));
    QVERIFY2(shell.exitCode() == 0, shell.readAllStandardError().constData());

    const QStringList tables = TableNames(target);
    QCOMPARE(TableNames(replay), tables);
    for (const QString &table : tables) {
        QCOMPARE(ColumnNames(replay, table), ColumnNames(target, table));
        QCOMPARE(TableRows(replay, table), TableRows(target, table));
    }
    QVERIFY(!TableRows(target, QStringLiteral("t_pa_Personal")).isEmpty());
}

void TestCommandLine::stopBySignal_data()
{
    QTest::addColumn<QList<int>>("signalsSent");
    QTest::newRow("Ctrl-C") << QList<int>{SIGINT};
    QTest::newRow("SIGTERM") << QList<int>{SIGTERM};
    QTest::newRow("Ctrl-C twice") << QList<int>{SIGINT, SIGINT};
}

// The statement log goes into a pipe that the test reads: the export cannot
// get further than the pipe holds until the test reads on, so the signal
// always arrives while the run is in the middle of its records.
void TestCommandLine::stopBySignal()
{
    QFETCH(QList<int>, signalsSent);
    const QString fifo = Path(QStringLiteral("stop-%1.sql").arg(QTest::currentDataTag()));
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    const int fd = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    QVERIFY(fd >= 0);
    const auto closeFifo = qScopeGuard([fd] { ::close(fd); });

    const QString target = Path(QStringLiteral("stopped.mdb"));
    QProcess process;
    process.setProcessEnvironment(HeadlessEnvironment());
    process.start(PaviewBinary(), Export(m_large, target) + QStringList{QStringLiteral("--sql-log"), fifo});
    QVERIFY(process.waitForStarted());

    QByteArray statements;
    QDeadlineTimer deadline(300'000);
    while (statements.count("Insert Into t_pa_Personal") < 10 && !deadline.hasExpired()
           && process.state() == QProcess::Running)
        ReadAvailable(fd, statements);
    QVERIFY2(statements.count("Insert Into t_pa_Personal") >= 10, process.readAllStandardError().constData());
    for (int signal : signalsSent)
        QCOMPARE(::kill(static_cast<pid_t>(process.processId()), signal), 0);

    while (!deadline.hasExpired() && (process.state() == QProcess::Running || ReadAvailable(fd, statements) > 0)) {
        ReadAvailable(fd, statements);
        process.waitForFinished(1);
    }
    QCOMPARE(process.state(), QProcess::NotRunning);
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 3);
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()), ExportStopText);
    // The rows before the stop stay in the file; the rest never came: every
    // employee item was written before the details, but not every detail.
    const qsizetype details = TableRows(target, QStringLiteral("t_pa_Personal")).size();
    QVERIFY(details > 0);
    QVERIFY2(details < Employees(target).size(), qPrintable(QString::number(details)));
}

void TestCommandLine::progressBarOnTerminal()
{
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(master >= 0);
    const auto closeMaster = qScopeGuard([master] { ::close(master); });
    QVERIFY(::grantpt(master) == 0 && ::unlockpt(master) == 0);
    const QByteArray terminal = ::ptsname(master);
    QVERIFY(::fcntl(master, F_SETFL, O_NONBLOCK) == 0);

    QProcess process;
    process.setProcessEnvironment(HeadlessEnvironment());
    process.setChildProcessModifier([terminal] {
        const int fd = ::open(terminal.constData(), O_RDWR | O_NOCTTY);
        ::dup2(fd, STDERR_FILENO);
        ::close(fd);
    });
    process.start(PaviewBinary(), Export(m_demo, Path(QStringLiteral("terminal.mdb"))));
    QVERIFY(process.waitForStarted());
    QByteArray shown;
    while (!process.waitForFinished(5))
        ReadAvailable(master, shown);
    while (ReadAvailable(master, shown) > 0) {
    }
    QCOMPARE(process.exitCode(), 0);
    const QString bar = QString::fromUtf8(shown);
    QVERIFY2(bar.contains(QStringLiteral("正在引出")) && bar.contains(QLatin1String("100% 00:")), qPrintable(bar));
    QVERIFY(bar.contains(u'\r'));
    QVERIFY(QString::fromUtf8(process.readAllStandardOutput()).contains(QStringLiteral("所有数据引出完成")));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_cli.moc"
