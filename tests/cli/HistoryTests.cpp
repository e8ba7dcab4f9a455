// The history an account keeps of the runs on it, on the command line:
// "paview history" lists it newest first, writes it as CSV and checks its chain.
#include "CliFiles.h"
#include "CliHarness.h"
#include "CliTests.h"

#include <QFile>
#include <QTest>

using namespace clitest;
using namespace Qt::StringLiterals;

namespace {
QStringList History(const QString &account, const QStringList &options = {})
{
    return QStringList{u"history"_s, u"--account"_s, account} + options;
}

QStringList Lines(const CliResult &result)
{
    return result.Out().split(u'\n', Qt::SkipEmptyParts);
}
} // namespace

// An account's runs in its history: each with its outcome, newest first;
// --since leaves out older ones, --csv writes every field, --verify passes on
// the account and names the entry changed in a copy of it.
void TestCommandLine::historyOfAnAccount()
{
    const QString file = Path(u"history-source.mdb"_s);
    const QString account = Path(u"history.db"_s);
    QVERIFY(CreateAccount(account));
    QCOMPARE(RunPaview(Export(m_demo, file)).exitCode, 0);
    QCOMPARE(RunPaview(Import(account, file)).exitCode, 0);
    QCOMPARE(RunPaview(Import(account, file)).exitCode, 4);
    QCOMPARE(RunPaview(Import(account, file) + QStringList{u"--dry-run"_s}).exitCode, 4);
    QCOMPARE(RunPaview(Import(account, Path(u"no-such-file.mdb"_s))).exitCode, 1);

    const CliResult listed = RunPaview(History(account));
    QCOMPARE(listed.exitCode, 0);
    const QStringList lines = Lines(listed);
    QCOMPARE(lines.size(), 3); // the missing file is refused before any run starts
    QVERIFY2(lines.at(0).contains(u"引入数据（试运行）"_s) && lines.at(0).contains(u"完成，有记录被拒绝"_s),
             qPrintable(lines.at(0)));
    QVERIFY2(lines.at(1).contains(u"完成，有记录被拒绝"_s) && lines.at(1).contains(u"（拒绝 "_s),
             qPrintable(lines.at(1)));
    QVERIFY2(lines.at(2).contains(u"  完成  "_s) && lines.at(2).contains(file), qPrintable(lines.at(2)));

    QCOMPARE(Lines(RunPaview(History(account, {u"--since"_s, u"2999-01-01"_s}))), QStringList());
    QCOMPARE(Lines(RunPaview(History(account, {u"--since"_s, u"2000-01-01"_s}))), lines);

    const QString csv = Path(u"history.csv"_s);
    QCOMPARE(RunPaview(History(account, {u"--csv"_s, csv})).exitCode, 0);
    const QByteArray written = ReadAll(csv);
    QVERIFY2(written.startsWith("\xEF\xBB\xBF序号,开始时间（UTC）"), written.left(80).constData());
    QCOMPARE(written.count(file.toUtf8()), 3);
    QVERIFY(written.contains("\"部门 01 总经办：账套中已有此记录\n"));

    const CliResult verified = RunPaview(History(account, {u"--verify"_s}));
    QCOMPARE(verified.exitCode, 0);
    QVERIFY2(verified.Out().contains(u"3 条记录"_s), qPrintable(verified.Out()));

    const QString copy = Path(u"history-copy.db"_s);
    QVERIFY(QFile::copy(account, copy));
    QVERIFY(RunSql(copy, u"UPDATE t_pa_History SET FFileName = 'other.mdb' WHERE FSealNo = 2"_s));
    const CliResult broken = RunPaview(History(copy, {u"--verify"_s}));
    QCOMPARE(broken.exitCode, 1);
    QVERIFY2(broken.Err().contains(u"第 2 条记录"_s) && broken.Err().contains(u"内容在记入后被改动"_s),
             qPrintable(broken.Err()));
}

void TestCommandLine::historyWrongUsage_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("says");
    QTest::newRow("since no date") << QStringList{u"--since"_s, u"yesterday"_s} << u"--since 须是日期"_s;
    QTest::newRow("verify with csv") << QStringList{u"--verify"_s, u"--csv"_s, u"x.csv"_s}
                                     << u"--verify 检查全部历史记录"_s;
    QTest::newRow("a positional argument") << QStringList{u"extra"_s} << u"usage: paview history"_s;
}

void TestCommandLine::historyWrongUsage()
{
    QFETCH(QStringList, options);
    QFETCH(QString, says);
    const CliResult result = RunPaview(History(m_demo, options));
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.Err().contains(says), qPrintable(result.Err()));
}
