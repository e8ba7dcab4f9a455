#include "CliFiles.h"
#include "CliHarness.h"
#include "CliTests.h"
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
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace clitest;
using namespace Qt::StringLiterals;

namespace {

const QString ExportStopText = u"引出工资基础被用户终止！引出数据不成功。"_s;
const QString NotAnExchangeFile = u"不是工资基础数据库，或已损坏。"_s;

// A shared-properties manager of the test process alone, for writing the
// settings that the command line reads.
class TestProps : public host::SharedProps {
public:
    host::Value getproperty(qint32 &, QString &) override { return u"Language=CHS;R5VERSION=QBX;"_s; }
};

QStringList Employees(const QString &file)
{
    QStringList numbers;
    for (const QStringList &row : QueryRows(file, QStringLiteral("SELECT typeof(FNumber), FNumber FROM t_pa_item "
                                                                 "WHERE FItemclassID = 3")))
        numbers << row.value(0);
    return numbers;
}

} // namespace

void TestCommandLine::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(QFileInfo::exists(PaviewBinary()), qPrintable(PaviewBinary()));
    m_demo = Path(u"demo.db"_s);
    QVERIFY(CreateAccount(m_demo, {u"--demo"_s}));
    // Large enough that its export writes far more statements than a pipe holds.
    m_large = Path(u"large.db"_s);
    QVERIFY(CreateAccount(m_large, {u"--demo"_s, u"--employees"_s, u"3000"_s}));
    m_text = Path(u"notes.mdb"_s);
    QFile text(m_text);
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a database\n");
    text.close();
    WriteSealedFixtures();
}

void TestCommandLine::wrongUsage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("says");

    const QString out = Path(u"usage.mdb"_s);
    QTest::newRow("no such command") << QStringList{u"frobnicate"_s} << u"未知的命令“frobnicate”"_s;
    QTest::newRow("export without account") << QStringList{u"export"_s, u"--to"_s, out} << u"缺少 --account"_s;
    QTest::newRow("export without target") << QStringList{u"export"_s, u"--account"_s, m_demo} << u"缺少 --to"_s;
    QTest::newRow("export with a blank target") << Export(m_demo, u"  "_s) << u"缺少 --to"_s;
    QTest::newRow("unknown option") << Export(m_demo, out) + QStringList{u"--fast"_s} << "fast";
    QTest::newRow("stray argument") << Export(m_demo, out) + QStringList{u"extra"_s} << "extra";
    QTest::newRow("unknown kind") << Export(m_demo, out) + QStringList{u"--kinds"_s, u"Dep,Salary"_s}
                                  << u"未知的数据种类“Salary”"_s;
    QTest::newRow("empty kind") << Export(m_demo, out) + QStringList{u"--kinds"_s, u"Dep,,Emp"_s}
                                << u"未知的数据种类“”"_s;
    QTest::newRow("category not a number")
        << Export(m_demo, out) + QStringList{u"--category"_s, u"two"_s} << "--category";
    QTest::newRow("language that breaks the property string")
        << Export(m_demo, out) + QStringList{u"--language"_s, u"EN;AcctDB=/x"_s} << "language";
    QTest::newRow("unknown language") << Export(m_demo, out) + QStringList{u"--language"_s, u"FR"_s}
                                      << u"“FR”不是可用的语言"_s;
    QTest::newRow("unknown language, before the command's own options")
        << QStringList{u"check"_s, u"--language=de"_s} << u"“de”不是可用的语言"_s;
    QTest::newRow("export: --passphrase-file without --encrypt")
        << Export(m_demo, out) + QStringList{u"--passphrase-file"_s, m_passphraseFile} << "--encrypt";
    QTest::newRow("check: a sealed file without a passphrase") << QStringList{u"check"_s, m_sealed} << u"需要密码"_s;
    QTest::newRow("decrypt without target") << QStringList{u"decrypt"_s, m_sealed} << u"缺少 --to"_s;
    QTest::newRow("import has no --lock")
        << QStringList{u"import"_s, u"--account"_s, m_demo, u"--from"_s, m_text, u"--lock"_s} << "lock";
    QTest::newRow("import without source") << QStringList{u"import"_s, u"--account"_s, m_demo} << u"缺少 --from"_s;
    QTest::newRow("check without file") << QStringList{u"check"_s} << u"缺少参数"_s;
    QTest::newRow("check with two files") << QStringList{u"check"_s, m_text, m_text} << u"多余的参数"_s;
    QTest::newRow("account without action") << QStringList{u"account"_s} << u"缺少操作"_s;
    QTest::newRow("account create without file") << QStringList{u"account"_s, u"create"_s} << u"缺少参数"_s;
    QTest::newRow("demo size without --demo")
        << QStringList{u"account"_s, u"create"_s, Path(u"u.db"_s), u"--employees"_s, u"5"_s} << u"请加上 --demo"_s;
    QTest::newRow("negative demo size") << QStringList{u"account"_s, u"create"_s,  Path(u"u.db"_s),
                                                       u"--demo"_s,  u"--banks"_s, u"-1"_s}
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
    QVERIFY(!QFileInfo::exists(Path(u"usage.mdb"_s)));
    QVERIFY(!QFileInfo::exists(Path(u"u.db"_s)));
}

void TestCommandLine::helpOfEachCommand_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("usage");
    QTest::newRow("export") << QStringList{u"export"_s, u"--help"_s} << "usage: paview export";
    QTest::newRow("import") << QStringList{u"import"_s, u"--help"_s} << "usage: paview import";
    QTest::newRow("check") << QStringList{u"check"_s, u"--help"_s} << "usage: paview check";
    QTest::newRow("account create") << QStringList{u"account"_s, u"create"_s, u"-h"_s}
                                    << "usage: paview account create";
    QTest::newRow("encrypt") << QStringList{u"encrypt"_s, u"--help"_s} << "usage: paview encrypt";
    QTest::newRow("decrypt") << QStringList{u"decrypt"_s, u"--help"_s} << "usage: paview decrypt";
    QTest::newRow("all commands") << QStringList{u"--help"_s} << "paview export --account";
    QTest::newRow("version") << QStringList{u"--version"_s} << "paview " PAVIEW_VERSION "\n";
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

    const QString target = Path(u"refused.mdb"_s);
    const QString noAccount = Path(u"missing.db"_s);
    const QString folder = m_dir.path();
    auto import = [this](const QString &account, const QString &from) {
        return QStringList{u"import"_s, u"--account"_s, account, u"--from"_s, from};
    };
    QTest::newRow("export: missing account") << Export(noAccount, target) << u"没有账套"_s << "";
    QTest::newRow("export: account is a folder") << Export(folder, target) << u"是文件夹，不是账套文件"_s << "";
    QTest::newRow("export: target is a folder") << Export(m_demo, folder) << u"是文件夹，不是普通文件。"_s << "";
    QTest::newRow("export: target folder missing") << Export(m_demo, Path(u"nowhere/x.mdb"_s)) << u"没有文件夹"_s << "";
    QTest::newRow("export: target is the account") << Export(m_demo, m_demo) << u"是当前账套的数据库文件"_s << "";
    QTest::newRow("export: target is the account, spelled relatively")
        << Export(m_demo, folder + u"/../"_s + QFileInfo(folder).fileName() + u"/./demo.db"_s)
        << u"是当前账套的数据库文件"_s << "";
    QTest::newRow("export: target is the account's log")
        << Export(m_demo, m_demo + u"-wal"_s) << u"是当前账套数据库的附属文件"_s << "";
    QTest::newRow("export: target is the template")
        << Export(m_demo, TemplateFile()) << u"是引出所用的模板文件"_s << "";
    QTest::newRow("export: target is the template, in English")
        << Export(m_demo, TemplateFile()) + QStringList{u"--language"_s, u"EN"_s}
        << u"is the template the export starts from"_s << "";
    QTest::newRow("export: statement log over the account")
        << Export(m_demo, target) + QStringList{u"--sql-log"_s, m_demo} << u"是当前账套的数据库文件"_s << "";
    // Nobody, not even root, creates files in /proc.
    QTest::newRow("export: unwritable target folder")
        << Export(m_demo, u"/proc/paview-refused.mdb"_s)
        << u"不能在文件夹“/proc”中创建引出的数据库：这个文件夹不能存放文件。"_s << u"创建数据库时发生错误。\r\n"_s;
    QTest::newRow("import: missing account") << import(noAccount, m_text) << u"没有账套"_s << "";
    QTest::newRow("import: missing account, in English")
        << import(noAccount, m_text) + QStringList{u"--language"_s, u"en"_s} << u"no account at"_s << "";
    // What is no account is refused at the login, in the run's language, naming it.
    QTest::newRow("export: an exchange file as the account")
        << Export(TemplateFile(), target) << u"“%1”不是工资账套"_s.arg(TemplateFile()) << "";
    QTest::newRow("import: a text file as the account, in English")
        << import(m_text, m_text) + QStringList{u"--language"_s, u"EN"_s}
        << u"\"%1\" is not a payroll account"_s.arg(m_text) << "";
    // A server account is named without its password, whatever goes wrong.
    QTest::newRow("export: a server account out of reach")
        << Export(u"postgresql://pay:s3cret@127.0.0.1:1/wages"_s, target)
        << u"不能登录账套“postgresql://pay@127.0.0.1:1/wages”"_s << "";
    QTest::newRow("check: missing file, in Traditional Chinese")
        << QStringList{u"check"_s, target, u"--language"_s, u"CHT"_s} << u"沒有檔案"_s << "";
    QTest::newRow("import: missing file") << import(m_demo, Path(u"none.mdb"_s)) << u"没有文件"_s << "";
    QTest::newRow("import: folder") << import(m_demo, folder) << u"是文件夹，不是文件"_s << "";
    QTest::newRow("import: text file") << import(m_demo, m_text) << NotAnExchangeFile << "";
    QTest::newRow("check: text file") << QStringList{u"check"_s, m_text} << NotAnExchangeFile << "";
    const QString pipe = Path(u"pipe.mdb"_s);
    if (!QFileInfo::exists(pipe))
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QTest::newRow("check: a pipe") << QStringList{u"check"_s, pipe} << u"是管道（FIFO），不是普通文件。"_s << "";
    QTest::newRow("check: an account file") << QStringList{u"check"_s, m_demo} << u"是其他程序的数据库"_s << "";
    QTest::newRow("import: an account file") << import(m_demo, m_demo) << u"是其他程序的数据库"_s << "";
    QTest::newRow("check: folder") << QStringList{u"check"_s, folder} << u"是文件夹，不是文件"_s << "";
    QTest::newRow("check: missing file") << QStringList{u"check"_s, target} << u"没有文件"_s << "";
    const QStringList wrongPassphrase{u"--passphrase-file"_s, m_wrongPassphraseFile};
    QTest::newRow("check: sealed file, wrong passphrase")
        << QStringList{u"check"_s, m_sealed} + wrongPassphrase << u"密码不对"_s << "";
    QTest::newRow("import: sealed file, wrong passphrase, in English")
        << import(m_demo, m_sealed) + wrongPassphrase + QStringList{u"--language"_s, u"EN"_s}
        << u"The passphrase does not open the encrypted exchange file"_s << "";
    QTest::newRow("check: missing passphrase file")
        << QStringList{u"check"_s, m_sealed, u"--passphrase-file"_s, Path(u"none.txt"_s)} << u"不能读取密码文件"_s
        << "";
    QTest::newRow("check: empty passphrase")
        << QStringList{u"check"_s, m_sealed, u"--passphrase-file"_s, u"/dev/null"_s} << u"密码不能为空"_s << "";
    QTest::newRow("decrypt: wrong passphrase")
        << QStringList{u"decrypt"_s, m_sealed, u"--to"_s, target} + wrongPassphrase << u"密码不对"_s << "";
    QTest::newRow("decrypt: a plain file")
        << QStringList{u"decrypt"_s, m_text, u"--to"_s, target} << u"不是加密的交换文件"_s << "";
    QTest::newRow("decrypt: over the file it reads")
        << QStringList{u"decrypt"_s, m_sealed, u"--to"_s, m_sealed, u"--passphrase-file"_s, m_passphraseFile}
        << u"是同一个文件"_s << "";
    QTest::newRow("encrypt: a sealed file")
        << QStringList{u"encrypt"_s, m_sealed, u"--to"_s, target} << u"已经是加密的交换文件"_s << "";
    QTest::newRow("encrypt: a text file")
        << QStringList{u"encrypt"_s, m_text, u"--to"_s, target, u"--passphrase-file"_s, m_passphraseFile}
        << NotAnExchangeFile << "";
    QTest::newRow("account create: existing file")
        << QStringList{u"account"_s, u"create"_s, m_text, u"--demo"_s} << "exists already"
        << "";
    QTest::newRow("account create: missing folder")
        << QStringList{u"account"_s, u"create"_s, Path(u"nowhere/a.db"_s)} << "does not exist"
        << "";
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
    QVERIFY2(!result.Err().contains(QLatin1String("s3cret")), qPrintable(result.Err()));
    QCOMPARE(result.Out(), log);
    QVERIFY(!QFileInfo::exists(Path(u"refused.mdb"_s)));
    QVERIFY(!QFileInfo::exists(Path(u"nowhere"_s)));
    QFile text(m_text);
    QVERIFY(text.open(QIODevice::ReadOnly));
    QCOMPARE(text.readAll(), textBefore);
    QCOMPARE(QFileInfo(m_demo).size(), demoSize);
    QCOMPARE(QDir(m_dir.path()).entryList({u".*building*"_s, u".*paview-export*"_s}, QDir::Files | QDir::Hidden),
             QStringList());
}

void TestCommandLine::missingTemplateTouchesNothing()
{
    const QString target = Path(u"kept.mdb"_s);
    QFile kept(target);
    QVERIFY(kept.open(QIODevice::WriteOnly));
    kept.write("earlier contents");
    kept.close();
    const QString emptyComponent = Path(u"component"_s);
    QVERIFY(QDir().mkpath(emptyComponent));
    QProcessEnvironment environment = HeadlessEnvironment();
    environment.insert(u"PAVIEW_COMPONENT_DIR"_s, emptyComponent);

    const CliResult result = RunPaview(Export(m_demo, target), environment);
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.Err().trimmed(), u"没有找到引出工资基础数据所需要的模板文件，不能引出工资基础数据。"_s);
    QVERIFY(result.out.isEmpty());
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("earlier contents"));
}

void TestCommandLine::roundTripBetweenAccounts()
{
    const QStringList category{u"--category"_s, u"1"_s};
    const QString first = Path(u"first.mdb"_s);
    const QString second = Path(u"second.mdb"_s);
    const QString empty = Path(u"empty.db"_s);

    CliResult result = RunPaview(Export(m_demo, first) + category);
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.err.isEmpty(), result.err.constData()); // no bar when standard error is no terminal
    QVERIFY(result.Out().contains(u"所有数据引出完成\r\n"_s));
    QVERIFY(result.Out().endsWith(QLatin1String("\r\n")));
    QCOMPARE(QFileInfo(first).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFileDevice::Permissions());

    QVERIFY(CreateAccount(empty));
    const QStringList importIntoEmpty{u"import"_s, u"--account"_s, empty, u"--from"_s, first, u"--category"_s, u"1"_s};
    result = RunPaview(importIntoEmpty);
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.Out().contains(u"所有数据引入完成\r\n"_s), qPrintable(result.Out()));
    QVERIFY2(result.Out().contains(u"引入职员错误数为：0\r\n"_s), qPrintable(result.Out()));

    result = RunPaview(Export(empty, second) + category);
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 0);

    const QStringList tables = TableNames(first);
    QCOMPARE(TableNames(second), tables);
    QVERIFY(tables.contains(u"t_pa_Personal"_s));
    for (const QString &table : tables) {
        QCOMPARE(ColumnNames(second, table), ColumnNames(first, table));
        const Rows rows = CanonicalRows(first, table);
        QVERIFY2(!rows.isEmpty(), qPrintable(table)); // the demo account has data of every kind
        QCOMPARE(CanonicalRows(second, table), rows);
    }

    // A second import finds everything there and refuses every row; the run
    // still completes, and its exit status says that records were refused.
    result = RunPaview(importIntoEmpty);
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 4);
    QVERIFY2(result.Out().contains(u"引入职员成功数为：0\r\n"_s), qPrintable(result.Out()));
}

// A file whose formula has no text passes the structure check, which looks at
// no values; the import then ends on that record, and the log with that error.
void TestCommandLine::runEndingOnAnErrorFails()
{
    const QString source = Path(u"null-formula.mdb"_s);
    CliResult result = RunPaview(Export(m_demo, source) + QStringList{u"--kinds"_s, u"PaItem,Formula"_s});
    QCOMPARE(result.exitCode, 0);
    QProcess shell;
    shell.start(QStringLiteral(PAVIEW_SQLITE3_SHELL), {source, u"UPDATE t_paFormula SET FFormula = NULL"_s});
    QVERIFY(shell.waitForFinished() && shell.exitCode() == 0);
    const QString target = Path(u"error-target.db"_s);
    QVERIFY(CreateAccount(target));

    result = RunPaview({u"import"_s, u"--account"_s, target, u"--from"_s, source});
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.Out().startsWith(u"开始时间为："_s), qPrintable(result.Out()));
    QVERIFY2(result.Out().contains(u"准备引入数据：\r\n"_s), qPrintable(result.Out()));
    // The log ends with its error, and with a line break after it.
    QVERIFY2(result.Out().endsWith(u"列 FFormula 的值为空（Null），不能引入。\r\n"_s), qPrintable(result.Out()));
}

void TestCommandLine::kindsAndLock()
{
    const QString target = Path(u"banks.mdb"_s);
    const CliResult result = RunPaview(Export(m_demo, target) + QStringList{u"--kinds"_s, u"bANK"_s, u"--lock"_s});
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 0);
    const Rows items = QueryRows(target, QStringLiteral("SELECT typeof(FItemclassID), FItemclassID, typeof(FIsEdit), "
                                                        "FIsEdit FROM t_pa_item GROUP BY FItemclassID, FIsEdit"));
    QCOMPARE(items, (Rows{{u"integer:81"_s, u"integer:1"_s}}));
    QVERIFY(TableRows(target, u"t_pa_Personal"_s).isEmpty());
    QVERIFY(TableRows(target, u"t_paitem"_s).isEmpty());
    QVERIFY(!TableRows(target, u"t_pa_BankName"_s).isEmpty());
}

void TestCommandLine::completedInEveryLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("elapsedLine");
    QTest::newRow("CHS") << "CHS" << u"所用时间为："_s;
    QTest::newRow("CHT") << "CHT" << u"所用時間為："_s;
    QTest::newRow("EN") << "EN" << u"Elapsed time: "_s;
}

// The outcome is read from the log, whose texts follow the language.
void TestCommandLine::completedInEveryLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, elapsedLine);
    const QString target = Path(u"language-%1.mdb"_s.arg(language));
    const CliResult result =
        RunPaview(Export(m_demo, target) + QStringList{u"--kinds"_s, u"Bank"_s, u"--language"_s, language});
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.Out().contains(u"\r\n"_s + elapsedLine), qPrintable(result.Out()));
}

void TestCommandLine::categoryFromOptionElseSetting()
{
    const QString countFormulas = u"SELECT typeof(FClsID), FClsID FROM t_paFormula ORDER BY FClsID"_s;
    auto exportFormulas = [&](const QString &name, const QStringList &options) {
        const QString target = Path(name);
        const CliResult result =
            RunPaview(Export(m_demo, target) + QStringList{u"--kinds"_s, u"PaItem,Formula"_s} + options);
        return result.finished && result.exitCode == 0 ? QueryRows(target, countFormulas) : Rows{{u"failed"_s}};
    };
    const Rows all = exportFormulas(u"all-categories.mdb"_s, {});
    QVERIFY(all.contains(QStringList{u"integer:1"_s}));
    QVERIFY(all.contains(QStringList{u"integer:2"_s}));

    // The setting that the host window writes for its payroll category.
    const host::ScopedRegistration props(host::ProgIdSharedProps,
                                         [] { return std::unique_ptr<host::Object>(new TestProps); });
    host::WriteSetting(u"ClsID"_s, u"2"_s);
    const auto clearSetting = qScopeGuard([] { host::WriteSetting(u"ClsID"_s, QString()); });
    QCOMPARE(exportFormulas(u"setting.mdb"_s, {}), (Rows{{u"integer:2"_s}}));
    const Rows first = exportFormulas(u"option.mdb"_s, {u"--category"_s, u"1"_s});
    QCOMPARE(first, Rows(all.count(QStringList{u"integer:1"_s}), QStringList{u"integer:1"_s}));
}

void TestCommandLine::quotedCodesStayLiterals()
{
    // Read as SQL, the code would select every department; as a literal it
    // selects the codes up to "01'...", which "01.01" and "02" are not.
    const QString code = u"01' OR 'a'='a"_s;
    const QString target = Path(u"quoted.mdb"_s);
    CliResult result = RunPaview(Export(m_demo, target) + QStringList{u"--kinds"_s, u"Dep"_s, u"--dep-to"_s, code});
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 0);
    const Rows departments = QueryRows(target, u"SELECT typeof(FNumber), FNumber FROM t_pa_item"_s);
    QVERIFY(!departments.isEmpty());
    for (const QStringList &row : departments)
        QVERIFY2(row.value(0).mid(5) <= code, qPrintable(row.value(0)));
    const Rows everyDepartment =
        QueryRows(m_demo, u"SELECT typeof(FNumber), FNumber FROM t_pa_item WHERE FItemclassID = 2"_s);
    QVERIFY(departments.size() < everyDepartment.size());

    // The import puts the range into its own queries on the exchange file.
    const QString empty = Path(u"quoted-target.db"_s);
    QVERIFY(CreateAccount(empty));
    result = RunPaview({u"import"_s, u"--account"_s, empty, u"--from"_s, target, u"--kinds"_s, u"Dep"_s,
                        u"--dep-from"_s, u"99' OR '1'='1"_s});
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.Out().contains(u"没有要引入部门的数据\r\n"_s), qPrintable(result.Out()));
}

void TestCommandLine::statementLogReplaysWithSqliteShell()
{
    const QString target = Path(u"traced.mdb"_s);
    const QString trace = Path(u"traced.sql"_s);
    const CliResult result = RunPaview(Export(m_demo, target) + QStringList{u"--sql-log"_s, trace});
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(QFileInfo(trace).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFileDevice::Permissions());

    const QString replay = Path(u"replay.db"_s);
    QVERIFY(QFile::copy(TemplateFile(), replay));
    QVERIFY(QFile::setPermissions(replay, QFile::ReadOwner | QFile::WriteOwner));
    QProcess shell;
    shell.setStandardInputFile(trace);
    shell.start(QStringLiteral(PAVIEW_SQLITE3_SHELL), {u"-bail"_s, replay});
    QVERIFY(shell.waitForFinished(300'000));
    QVERIFY2(shell.exitCode() == 0, shell.readAllStandardError().constData());

    const QStringList tables = TableNames(target);
    QCOMPARE(TableNames(replay), tables);
    for (const QString &table : tables) {
        QCOMPARE(ColumnNames(replay, table), ColumnNames(target, table));
        QCOMPARE(TableRows(replay, table), TableRows(target, table));
    }
    QVERIFY(!TableRows(target, u"t_pa_Personal"_s).isEmpty());
}

void TestCommandLine::stopBySignal_data()
{
    QTest::addColumn<QList<int>>("signalsSent");
    QTest::addColumn<bool>("keepPartial");
    QTest::newRow("Ctrl-C") << QList<int>{SIGINT} << false;
    QTest::newRow("SIGTERM, keeping the part") << QList<int>{SIGTERM} << true;
    QTest::newRow("Ctrl-C twice, keeping the part") << QList<int>{SIGINT, SIGINT} << true;
}

// The statement log goes into a pipe that the test reads: the export cannot
// get further than the pipe holds until the test reads on, so the signal
// always arrives while the run is in the middle of its records. The earlier
// file at the target stays; what the run wrote is kept beside it when asked for.
void TestCommandLine::stopBySignal()
{
    QFETCH(QList<int>, signalsSent);
    QFETCH(bool, keepPartial);
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).section(u',', 0, 0).replace(u' ', u'-');
    const QString target = Path(u"stopped-%1.mdb"_s.arg(tag));
    const QString kept = Path(u"stopped-%1.incomplete.mdb"_s.arg(tag));
    QCOMPARE(RunPaview(Export(m_demo, target) + QStringList{u"--kinds"_s, u"Bank"_s}).exitCode, 0);
    const QByteArray earlier = ReadAll(target);
    const QStringList keep = keepPartial ? QStringList{u"--keep-partial"_s} : QStringList();
    PipedRun run(Path(u"stop-%1.sql"_s.arg(tag)), Export(m_large, target) + keep);
    QProcess &process = run.process;
    QVERIFY2(run.WaitFor("Insert Into t_pa_Personal", 10), process.readAllStandardError().constData());
    for (int signal : signalsSent)
        QCOMPARE(::kill(static_cast<pid_t>(process.processId()), signal), 0);
    QVERIFY(run.Finish());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 3);
    QCOMPARE(ReadAll(target), earlier);
    // The stop text, then what each list wrote before the stop, then where it was kept.
    const QStringList log = QString::fromUtf8(process.readAllStandardOutput()).split(u"\r\n"_s);
    QCOMPARE(log.first(), ExportStopText);
    QCOMPARE(log.last(), QString());
    QVERIFY2(log.contains(u"停止前已引出部门：%1"_s.arg(ItemCount(m_large, 2))), qPrintable(log.join(u'|')));
    QCOMPARE(QFileInfo::exists(kept), keepPartial);
    if (!keepPartial) {
        QVERIFY2(!log.join(u'|').contains(u"另存为"_s), qPrintable(log.join(u'|')));
        return;
    }
    QCOMPARE(log.at(log.size() - 2), u"已引出的部分数据另存为："_s + kept);
    // The rows before the stop stay in the kept file; the rest never came:
    // every employee item was written before the details, but not every detail.
    // Only an employee with its detail row is whole, and counts.
    const qsizetype details = TableRows(kept, u"t_pa_Personal"_s).size();
    QVERIFY(details > 0);
    QVERIFY2(details < Employees(kept).size(), qPrintable(QString::number(details)));
    QVERIFY2(log.contains(u"停止前已引出职员：%1"_s.arg(details)), qPrintable(log.join(u'|')));
    QVERIFY2(log.filter(u"明细"_s).isEmpty(), qPrintable(log.join(u'|')));

    // The kept file holds part of the data and says so: the check refuses it,
    // and so does the import unless it is told to take the part.
    CliResult check = RunPaview({u"check"_s, kept});
    QCOMPARE(check.exitCode, 1);
    QVERIFY2(check.Err().contains(u"没有完成的引出"_s), qPrintable(check.Err()));
    const QString account = Path(u"stopped-%1.db"_s.arg(tag));
    QVERIFY(CreateAccount(account));
    check = RunPaview(Import(account, kept));
    QCOMPARE(check.exitCode, 1);
    QVERIFY2(check.Err().contains(u"--accept-incomplete"_s), qPrintable(check.Err()));
    QVERIFY(check.out.isEmpty());
    check = RunPaview(Import(account, kept) + QStringList{u"--accept-incomplete"_s});
    QCOMPARE(check.exitCode, 0);
    QVERIFY2(check.Out().contains(u"引入职员成功数为：%1\r\n"_s.arg(Employees(kept).size())), qPrintable(check.Out()));
}

namespace {
// Runs paview with its standard error on a terminal; what the terminal
// showed, the standard output and the exit status.
struct TerminalRun {
    bool started = false;
    QString shown;
    QString out;
    int exitCode = -1;
};

TerminalRun RunOnTerminal(const QStringList &arguments)
{
    TerminalProcess terminal(arguments, TerminalProcess::Error);
    TerminalRun run;
    run.started = terminal.started() && terminal.Finish();
    run.shown = QString::fromUtf8(terminal.shown);
    run.out = QString::fromUtf8(terminal.process.readAllStandardOutput());
    run.exitCode = terminal.process.exitCode();
    return run;
}
} // namespace

void TestCommandLine::progressBarOnTerminal()
{
    const TerminalRun run = RunOnTerminal(Export(m_demo, Path(u"terminal.mdb"_s)));
    QVERIFY(run.started);
    QCOMPARE(run.exitCode, 0);
    const QString &bar = run.shown;
    QVERIFY2(bar.contains(u"正在引出"_s) && bar.contains(QLatin1String("100% ")), qPrintable(bar));
    QVERIFY(bar.contains(u'\r'));
    // Beside the bar, as in the wizard: the kind, its records done of its
    // total and the elapsed time; the last line has every record done.
    static const QRegularExpression told(u"职员明细：(\\d+)/(\\d+)，已用 00:\\d\\d"_s);
    QVERIFY2(bar.contains(told), qPrintable(bar));
    QRegularExpressionMatch last;
    for (const QRegularExpressionMatch &count : QRegularExpression(u"：(\\d+)/(\\d+)，"_s).globalMatch(bar))
        last = count;
    QVERIFY2(last.hasMatch() && last.captured(1) == last.captured(2), qPrintable(bar));
    QVERIFY(run.out.contains(u"所有数据引出完成"_s));
}

// A large demo account shows its employees made on a terminal, and says in
// one line on standard output that it was made.
void TestCommandLine::accountCreateTellsItsProgress()
{
    const QString file = Path(u"large-demo.db"_s);
    const TerminalRun run = RunOnTerminal({u"account"_s, u"create"_s, file, u"--demo"_s, u"--employees"_s, u"10000"_s,
                                           u"--departments"_s, u"5"_s, u"--udf"_s, u"0"_s});
    QVERIFY(run.started);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.shown.contains(u"正在创建账套"_s) && run.shown.contains(u"职员：10000/10000，已用 "_s),
             qPrintable(run.shown));
    QCOMPARE(run.out, u"已创建演示账套：%1\n"_s.arg(file));

    // A small one, in English, without a terminal: the line only.
    const CliResult small = RunPaview({u"account"_s, u"create"_s, Path(u"small.db"_s), u"--language"_s, u"EN"_s});
    QCOMPARE(small.exitCode, 0);
    QCOMPARE(small.Out(), u"Account created: %1\n"_s.arg(Path(u"small.db"_s)));
    QVERIFY(small.err.isEmpty());
}

QTEST_GUILESS_MAIN(TestCommandLine)
