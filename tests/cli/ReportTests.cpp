// What an import did not store, on the command line: the report of refused
// rows, the preview that stores nothing, and the exit status that tells a run
// with refusals from one without.
#include "CliFiles.h"
#include "CliHarness.h"
#include "CliTests.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <optional>
#include <sys/mount.h>

using namespace clitest;
using namespace Qt::StringLiterals;

namespace {
// The demo account's export with one record of each reason a command line
// run can meet: employee 000002 has a birthday that is no date, employee
// 000003 a department that is a bank (so the account has no department of
// that number).
QString ReasonsFixture(const QString &demo, const QString &file)
{
    if (RunPaview({u"export"_s, u"--account"_s, demo, u"--to"_s, file, u"--category"_s, u"1"_s}).exitCode != 0)
        return QString();
    const QString employee = u"(SELECT FItemID FROM t_pa_item WHERE FItemclassID = 3 AND FNumber = '%1')"_s;
    if (!RunSql(file,
                u"UPDATE t_pa_Personal SET FBirthday = '1990-13-45' WHERE FItemID = "_s + employee.arg(u"000002"_s)) ||
        !RunSql(file, u"UPDATE t_pa_Personal SET FItemDepID = (SELECT FItemID FROM t_pa_item WHERE FItemclassID = 81 "
                      "AND FNumber = '001') WHERE FItemID = "_s +
                          employee.arg(u"000003"_s)))
        return QString();
    return file;
}

// An account that has department 01 of the demo account and nothing else.
bool AccountWithDepartment01(const QString &account, const QString &file)
{
    return CreateAccount(account) &&
           RunPaview({u"import"_s, u"--account"_s, account, u"--from"_s, file, u"--kinds"_s, u"Dep"_s, u"--dep-from"_s,
                      u"01"_s, u"--dep-to"_s, u"01"_s, u"--category"_s, u"1"_s})
                   .exitCode == 0;
}

// Every row of every table of an account but its history, which keeps an
// entry of every run, a preview's included.
QList<Rows> PayrollData(const QString &account)
{
    QList<Rows> tables;
    for (const QString &table : TableNames(account)) {
        if (table != u"t_pa_History"_s)
            tables.append(TableRows(account, table));
    }
    return tables;
}

QStringList ImportOf(const QString &account, const QString &file, const QString &report)
{
    return {u"import"_s,     u"--account"_s, account,       u"--from"_s, file, u"--kinds"_s, u"Dep,Emp,Bank,Ref,Zero"_s,
            u"--category"_s, u"1"_s,         u"--report"_s, report};
}

// The log's count lines, which a preview and the real run share.
QStringList CountLines(const QString &log)
{
    static const QRegularExpression count(u"^引入.*数为：\\d+$"_s);
    QStringList lines;
    for (const QString &line : log.split(u"\r\n"_s)) {
        if (count.match(line).hasMatch())
            lines << line;
    }
    return lines;
}
} // namespace

void TestCommandLine::refusedRowsReport()
{
    const QString file = ReasonsFixture(m_demo, Path(u"reasons.mdb"_s));
    QVERIFY(!file.isEmpty());
    const QString account = Path(u"reasons.db"_s);
    QVERIFY(AccountWithDepartment01(account, file));
    const QString report = Path(u"reasons.csv"_s);
    // An earlier report that everyone could read.
    QFile earlier(report);
    QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write("earlier") == 7);
    earlier.close();
    QVERIFY(QFile::setPermissions(report, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));

    const CliResult result = RunPaview(ImportOf(account, file, report));
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 4); // completed, some records refused
    QVERIFY2(result.Out().contains(u"所有数据引入完成\r\n"_s), qPrintable(result.Out()));
    QCOMPARE(ReadAll(report), u"\uFEFF类别,代码,名称,原因\r\n"
                              "部门,01,总经办,账套中已有此记录\r\n"
                              "职员,000002,吴敏霞,账套不能保存字段 FBirthday 的值“1990-13-45”\r\n"
                              "职员,000003,罗浩俊,已引入，但账套中没有它引用的部门“001”，引入时未带此引用\r\n"
                              "扣零设置,,实发合计,账套中没有它引用的工资项目“实发合计”\r\n"_s.toUtf8());

    // The same in English: the texts of the report follow the run's language.
    const QString english = Path(u"reasons-en.csv"_s);
    const CliResult again = RunPaview(ImportOf(account, file, english) + QStringList{u"--language"_s, u"EN"_s});
    QCOMPARE(again.exitCode, 4);
    QVERIFY(ReadAll(english).startsWith(u"\uFEFFKind,Code,Name,Reason\r\n"_s.toUtf8()));
    // The report names employees: readable by its owner only, made new or replaced.
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    QCOMPARE(QFile::permissions(report) & ~(QFile::ReadUser | QFile::WriteUser), ownerOnly);
    QCOMPARE(QFile::permissions(english) & ~(QFile::ReadUser | QFile::WriteUser), ownerOnly);
}

void TestCommandLine::previewChangesNothing()
{
    const QString file = ReasonsFixture(m_demo, Path(u"preview.mdb"_s));
    QVERIFY(!file.isEmpty());
    const QString account = Path(u"preview.db"_s);
    QVERIFY(AccountWithDepartment01(account, file));
    const QList<Rows> before = PayrollData(account);

    const QString previewReport = Path(u"preview.csv"_s);
    const CliResult preview = RunPaview(ImportOf(account, file, previewReport) + QStringList{u"--dry-run"_s});
    QVERIFY(preview.finished);
    QCOMPARE(preview.exitCode, 4);
    QVERIFY2(preview.Out().startsWith(u"试运行（不保存）：引入的数据不会留在账套中\r\n"_s), qPrintable(preview.Out()));
    QVERIFY2(preview.Out().endsWith(u"试运行结束：账套没有任何改动\r\n"_s), qPrintable(preview.Out()));
    QCOMPARE(PayrollData(account), before);
    QCOMPARE(QueryRows(account, u"SELECT typeof(FDryRun), FDryRun, typeof(FOutcome), FOutcome FROM t_pa_History "
                                      "ORDER BY FEntryID DESC LIMIT 1"_s),
             (Rows{{u"integer:1"_s, u"text:completed-with-refusals"_s}}));

    const QString realReport = Path(u"real.csv"_s);
    const CliResult real = RunPaview(ImportOf(account, file, realReport));
    QCOMPARE(real.exitCode, 4);
    QVERIFY(!CountLines(real.Out()).isEmpty());
    QCOMPARE(CountLines(preview.Out()), CountLines(real.Out()));
    QCOMPARE(ReadAll(previewReport), ReadAll(realReport));
    QVERIFY(PayrollData(account) != before);
}

void TestCommandLine::exitStatusTellsRefusals()
{
    const QString file = Path(u"plain.mdb"_s);
    QCOMPARE(RunPaview(Export(m_demo, file) + QStringList{u"--category"_s, u"1"_s}).exitCode, 0);
    const QString account = Path(u"plain.db"_s);
    QVERIFY(CreateAccount(account));
    const QString report = Path(u"plain.csv"_s);
    const QStringList import = Import(account, file) + QStringList{u"--category"_s, u"1"_s, u"--report"_s, report};

    // Every record stored: 0, and a report of its header line only.
    CliResult result = RunPaview(import);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(ReadAll(report), QByteArray("\xEF\xBB\xBF") + u"类别,代码,名称,原因\r\n"_s.toUtf8());

    // Everything there already: the run completes and every record is refused.
    result = RunPaview(import);
    QCOMPARE(result.exitCode, 4);
    QVERIFY2(result.Out().contains(u"所有数据引入完成\r\n"_s), qPrintable(result.Out()));
    const QStringList lines = QString::fromUtf8(ReadAll(report).mid(3)).split(u"\r\n"_s, Qt::SkipEmptyParts);
    QCOMPARE(lines.filter(QRegularExpression(u"^职员,"_s)).size(), ItemCount(file, 3));
    QCOMPARE(lines.filter(QRegularExpression(u"^税率表级次,"_s)).size(), 10); // a kind without log lines
    QCOMPARE(lines.filter(QRegularExpression(u",账套中已有此记录$"_s)).size(), lines.size() - 1);
}

// A file whose rows refer to rows it lacks: every row it held is either
// stored or in the report. Rows the import cannot read are there as not
// imported, and make the run exit with 4; records stored without something
// the file lacks are there as stored, with a warning.
void TestCommandLine::danglingReferencesAreReported()
{
    const QString file = Path(u"dangling.mdb"_s);
    QCOMPARE(RunPaview(Export(m_demo, file)).exitCode, 0);
    const int auxiliary = int(TableRows(file, u"t_Pa_ItemRef"_s).size());
    const int grades = int(TableRows(file, u"t_pa_TaxPamaRef"_s).size());
    const int settings = int(TableRows(file, u"t_pa_Taxinit"_s).size());
    // An employee's details, a department, an auxiliary data type and a tax table gone.
    QVERIFY(RunSql(file, u"DELETE FROM t_pa_Personal WHERE FItemID = (SELECT FItemID FROM t_pa_item WHERE "
                         "FItemclassID = 3 AND FNumber = '000001')"_s));
    const int employeesOf0404 = int(QueryRows(file, u"SELECT 1 FROM t_pa_Personal p JOIN t_pa_item d ON d.FItemID = "
                                                    "p.FItemDepID WHERE d.FNumber = '04.04'"_s)
                                        .size());
    QVERIFY(employeesOf0404 > 0);
    QVERIFY(RunSql(file, u"DELETE FROM t_pa_item WHERE FItemclassID = 2 AND FNumber = '04.04'"_s));
    QVERIFY(RunSql(file, u"DELETE FROM t_Pa_ItemRefType WHERE FName = '工资发放方式'"_s));
    QVERIFY(RunSql(file, u"DELETE FROM t_pa_TaxPama WHERE FName = '劳务报酬所得税率表'"_s));
    const QString account = Path(u"dangling.db"_s);
    QVERIFY(CreateAccount(account));
    const QString report = Path(u"dangling.csv"_s);

    const CliResult result = RunPaview(Import(account, file) + QStringList{u"--report"_s, report});
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 4);
    QVERIFY2(result.Out().contains(u"所有数据引入完成\r\n"_s), qPrintable(result.Out()));
    const QStringList lines = QString::fromUtf8(ReadAll(report).mid(3)).split(u"\r\n"_s, Qt::SkipEmptyParts);
    const auto reported = [&lines](const QString &pattern) {
        return int(lines.filter(QRegularExpression(pattern)).size());
    };
    const auto stored = [&account](const QString &table) { return int(TableRows(account, table).size()); };
    QCOMPARE(reported(u"^辅助资料,.*,未引入：文件中没有它引用的辅助资料类别（FType=\\d+）$"_s), 2);
    QCOMPARE(stored(u"t_Pa_ItemRef"_s) + 2, auxiliary);
    QCOMPARE(reported(u"^税率表级次,.*,未引入：文件中没有它引用的税率表（FTaxID=\\d+）$"_s), 3);
    QCOMPARE(stored(u"t_pa_TaxPamaRef"_s) + 3, grades);
    QCOMPARE(reported(u"^所得税设置,,劳务报酬个税,未引入：.*税率表（FTaxID=\\d+）$"_s), 1);
    QCOMPARE(stored(u"t_pa_Taxinit"_s) + 1, settings);
    // Every employee stored, those of the department and the one without details with a warning.
    QCOMPARE(ItemCount(account, 3), ItemCount(file, 3));
    QCOMPARE(reported(u"^职员,\\d+,.*,已引入，但文件中没有它引用的部门（FItemDepID=\\d+），引入时未带上$"_s),
             employeesOf0404);
    QCOMPARE(reported(u"^职员,000001,.*,已引入，但文件中没有它的明细记录（t_pa_Personal），引入时未带上$"_s), 1);
    QCOMPARE(lines.size(), 1 + 2 + 3 + 1 + employeesOf0404 + 1);
}

void TestCommandLine::unwritableReportRefusesRun_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("cause");
    QTest::newRow("a folder that takes no files") << "/proc" << u"这个文件夹不能存放文件"_s;
    QTest::newRow("a read-only mount") << "read-only" << u"文件系统是只读的"_s;
}

// A report that cannot be written is found before the first record is
// stored: the run is refused with the cause and the account stays as it was.
void TestCommandLine::unwritableReportRefusesRun()
{
    QFETCH(QString, where);
    QFETCH(QString, cause);
    QString folder = where;
    std::optional<QByteArray> mountPoint;
    if (where == QLatin1String("read-only")) {
        folder = Path(u"report-read-only"_s);
        QVERIFY(QDir().mkpath(folder));
        mountPoint = QFile::encodeName(folder);
        if (::mount(mountPoint->constData(), mountPoint->constData(), nullptr, MS_BIND, nullptr) != 0)
            QSKIP("this machine does not let the test mount a file system");
    }
    const auto unmount = qScopeGuard([&mountPoint] {
        if (mountPoint)
            ::umount(mountPoint->constData());
    });
    if (mountPoint)
        QCOMPARE(::mount(nullptr, mountPoint->constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr), 0);
    const QString file = Path(u"report-source.mdb"_s);
    if (!QFileInfo::exists(file))
        QCOMPARE(RunPaview(Export(m_demo, file)).exitCode, 0);
    const QString account =
        Path(u"report-%1.db"_s.arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-')));
    QVERIFY(CreateAccount(account));
    const QString report = folder + u"/refused.csv"_s;

    const CliResult result = RunPaview(Import(account, file) + QStringList{u"--report"_s, report});
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.Err().contains(u"不能写入报告文件“%1”：%2"_s.arg(report, cause)), qPrintable(result.Err()));
    QCOMPARE(result.Out(), QString());
    QCOMPARE(ItemCount(account, 3), 0);
    QCOMPARE(ItemCount(account, 2), 0);
}
