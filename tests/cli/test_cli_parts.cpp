/*
 * Checks two pieces of the command-line front end: the exit status it derives from a
 * host::RunResult, and the login property string built from an app::Login. Each check is data
 * driven. QtTest first calls a slot's _data function, which declares typed columns and named rows,
 * and then runs the slot once per row, where QFETCH reads that row's values by column name. Enum
 * values travel through the tables as int and are cast back before use. The rows fix that the
 * outcome and the refusal counts decide the status, and that the text of the log does not.
 */
#include "app/CliRun.h"
#include "app/CommandLine.h"
#include "app/LoginProps.h"

#include <QtTest>

class TestCliParts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The command line's exit status comes from how the run ended, as its
    // result says; a log whose last lines read otherwise changes nothing.
    void followsTheResultNotTheLog_data()
    {
        // These three logs end as a finished run, an error and a user stop would. Each row pairs a
        // log with a different outcome, so a status read from the log's last lines would fail at
        // least one row.
        const QString completedLog = QStringLiteral("开始时间为：2024-01-01 08:00:00\r\n准备引入数据：\r\n"
                                                    "所有数据引入完成\r\n结束时间为：2024-01-01 08:00:01\r\n"
                                                    "所用时间为：1 秒\r\n");
        const QString failedLog = QStringLiteral("开始时间为：2024-01-01 08:00:00\r\n准备引入数据：\r\n"
                                                 "列 FFormula 的值为空（Null），不能引入。");
        const QString stoppedLog =
            QStringLiteral("引出工资基础被用户终止！引出数据不成功。\r\n停止前已引出职员：3\r\n");
        // The columns hold int because the enum values are cast on the way in;
        // followsTheResultNotTheLog casts the outcome back to host::RunOutcome.
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("log");
        QTest::addColumn<int>("status");
        QTest::newRow("failed, log ending like a completed run")
            << static_cast<int>(host::RunOutcome::Failed) << completedLog << static_cast<int>(app::ExitFailed);
        QTest::newRow("completed, log ending on an error")
            << static_cast<int>(host::RunOutcome::Completed) << failedLog << static_cast<int>(app::ExitCompleted);
        QTest::newRow("completed, log ending like a stopped run")
            << static_cast<int>(host::RunOutcome::Completed) << stoppedLog << static_cast<int>(app::ExitCompleted);
        QTest::newRow("stopped, log ending like a completed run")
            << static_cast<int>(host::RunOutcome::Stopped) << completedLog << static_cast<int>(app::ExitStopped);
        // A null QString log still yields ExitFailed when the outcome is Failed.
        QTest::newRow("failed, empty log")
            << static_cast<int>(host::RunOutcome::Failed) << QString() << static_cast<int>(app::ExitFailed);
    }

    // A completed import whose records the account refused in part says so;
    // a record stored with a warning is no refusal.
    void completedWithRefusals_data()
    {
        QTest::addColumn<int>("refused");
        QTest::addColumn<int>("leftOut");
        QTest::addColumn<bool>("warning");
        QTest::addColumn<int>("status");
        QTest::newRow("every record stored") << 0 << 0 << false << static_cast<int>(app::ExitCompleted);
        QTest::newRow("stored, one with a warning") << 0 << 0 << true << static_cast<int>(app::ExitCompleted);
        // With refused at 1, the test method turns the employee count into 2 done out of 3.
        QTest::newRow("one refused") << 1 << 0 << false << static_cast<int>(app::ExitRefused);
        // A row whose reference leads nowhere in the file was not imported.
        QTest::newRow("one row of the file left out") << 0 << 1 << false << static_cast<int>(app::ExitRefused);
    }

    void completedWithRefusals()
    {
        QFETCH(int, refused);
        QFETCH(int, leftOut);
        QFETCH(bool, warning);
        QFETCH(int, status);
        host::RunResult result;
        result.outcome = host::RunOutcome::Completed;
        // The department count is complete; only the second count takes the row's refused and
        // leftOut. For example, refused 1 gives done = 3 - 1 = 2.
        result.counts = {
            {.kind = QStringLiteral("部门"), .total = 2, .done = 2},
            {.kind = QStringLiteral("职员"), .total = 3, .done = 3 - refused, .refused = refused, .leftOut = leftOut}};
        // A report entry whose last field is true marks a record stored with a warning; the row
        // still expects ExitCompleted.
        if (warning)
            result.report.push_back(
                {QStringLiteral("职员"), QStringLiteral("000003"), QString(), QStringLiteral("..."), true});
        QCOMPARE(app::ExitStatusOf(result), status);
        // Stopped or failed, refusals change nothing.
        result.outcome = host::RunOutcome::Stopped;
        QCOMPARE(app::ExitStatusOf(result), static_cast<int>(app::ExitStopped));
    }

    void followsTheResultNotTheLog()
    {
        QFETCH(int, outcome);
        QFETCH(QString, log);
        QFETCH(int, status);
        host::RunResult result;
        result.outcome = static_cast<host::RunOutcome>(outcome);
        result.log = log;
        QCOMPARE(app::ExitStatusOf(result), status);
    }

    // One builder makes the property string for the host window and the command line.
    void propsString_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("props");
        // The rows fix the builder's order and what it leaves out: Language comes first, R5VERSION
        // appears only when an edition is given, and AcctDB and UserName appear only when an
        // account is given, each pair closed by a semicolon.
        QTest::newRow("a login into an account") << "QBX"
                                                 << "/srv/pay/acct.db"
                                                 << "Language=EN;R5VERSION=QBX;AcctDB=/srv/pay/acct.db;UserName=li;";
        QTest::newRow("the host window without an edition")
            << ""
            << "postgresql://pay@db/acct"
            << "Language=EN;AcctDB=postgresql://pay@db/acct;UserName=li;";
        QTest::newRow("a command without an account") << "QBX"
                                                      << ""
                                                      << "Language=EN;R5VERSION=QBX;";
    }

    void propsString()
    {
        QFETCH(QString, edition);
        QFETCH(QString, account);
        QFETCH(QString, props);
        // The user name stays empty when there is no account, so the third row expects neither
        // AcctDB nor UserName.
        const app::Login login{.language = QStringLiteral("EN"),
                               .edition = edition,
                               .account = account,
                               .userName = account.isEmpty() ? QString() : QStringLiteral("li")};
        QCOMPARE(app::PropsStringOf(login), props);
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, since nothing here shows a widget.
QTEST_GUILESS_MAIN(TestCliParts)
#include "test_cli_parts.moc"
