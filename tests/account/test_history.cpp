/*
 * Exercises the history each account keeps of export and import runs: a run inserts an open entry,
 * then seals it into a numbered chain that account::OpenHistory reads back and
 * history::VerifyChain checks. initTestCase registers silent messages, makes a demo source account
 * and exports it once to m_file, which the import cases reuse. The run parameters carry no
 * account, so LogInto must point the process at an account before each run on a different one.
 * Helpers hash files, seal three entries directly, or swap in a progress display or history object
 * that stops a run or throws, so every way a run and its history can end is driven.
 */
#include "SuiteFixtures.h"

#include "account/AccountDatabase.h"
#include "account/AccountHistory.h"
#include "account/AccountSchema.h"
#include "exchangedb/ExchangeDb.h"
#include "export/ExportBaseData.h"
#include "history/HistoryChain.h"
#include "history/HistoryProcess.h"
#include "history/RecordedRun.h"
#include "history/TransferHistory.h"
#include "host/Error.h"
#include "host/LoginProperties.h"
#include "host/Progress.h"
#include "host/RunContext.h"
#include "host/SuiteContracts.h"
#include "import/ImportBaseData.h"
#include "suite/SharedPropsManager.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <thread>

using fixture::Connection;

namespace {

// Registered in initTestCase under host::ProgIdMessages so runs show nothing and every OK/Cancel
// question is answered OK, keeping the tests from waiting on a user.
class QuietMessages : public host::Messages {
public:
    void ShowMessage(const QString &) override {}
    void ReportError(const host::Error &) override {}
    bool AskOkCancel(const QString &, const QString &) override { return true; }
};

// entryForEveryRun compares the entry's kinds, empFilter, category and lockEdit with exactly these
// values, so a change here must be matched there.
host::Dictionary RunParams(const QString &file)
{
    host::Dictionary params;
    params.SetValue(QStringLiteral("SourceFile"), exchangedb::TemplatePath());
    params.SetValue(QStringLiteral("ObjectFile"), file);
    // entryForEveryRun expects entry.kinds to be these names joined with commas in this order.
    for (const char *kind : {"Dep", "Emp", "Bank", "PaItem", "Formula", "Zero", "Tax", "Ref"})
        params.SetValue(QLatin1String(kind), true);
    params.SetValue(QStringLiteral("DepName"), QStringLiteral("部门"));
    params.SetValue(QStringLiteral("FIsEdit"), 1);
    params.SetValue(QStringLiteral("DepFilter"), QString());
    // The leading space and the alias are kept as written; the entry must return this text byte
    // for byte.
    params.SetValue(QStringLiteral("EmpFilter"), QStringLiteral(" a.FNumber<='9'"));
    params.SetValue(QStringLiteral("ClsID"), 1);
    return params;
}

// Sets this process's PropsString shared property to the account's login properties; since
// RunParams names no account, this is how each test points the next run at an account.
void LogInto(const QString &account)
{
    suite::SetSharedProperty(host::CurrentProcessId(), QStringLiteral("PropsString"), fixture::Props(account));
}

// Lowercase hex SHA-256 of the whole file; a file that cannot be opened yields a marker text
// rather than an empty string, so it never matches the empty hash a failed run records.
QString Sha256Of(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<unreadable>");
    return QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
}

// entryForEveryRun takes front() as the entry of the run it just made, so it relies on this order
// putting the newest entry first.
std::vector<history::Entry> Entries(const QString &account)
{
    return account::HistoryEntries(*account::OpenHistory(account));
}

// Stops the run at its first record and notes what the history held then.
class StopAtFirstRecord : public host::ProgressDisplay {
public:
    // Keeps a reference to stop, so the stop_source must outlive this display; in entryForEveryRun
    // both are locals of the same scope.
    StopAtFirstRecord(std::stop_source &stop, QString account) : m_stop(stop), m_account(std::move(account)) {}
    // A fixed range of 0 to 100; the setters below ignore their values.
    float Minimum() const override { return 0; }
    float Maximum() const override { return 100; }
    void SetMinimum(float) override {}
    void SetMaximum(float) override {}
    void SetValue(float) override {}
    void ShowBar() override {}
    // Acts only when one record is done, and only once, because the stop_requested check skips
    // later calls. It reads every history row through a separate connection, so the snapshot shows
    // what another reader of the account sees mid-run; the Stopped case expects one row with
    // outcome running and seal number 0.
    void ShowRecords(const QString &, int done, int) override
    {
        if (done != 1 || m_stop.stop_requested())
            return;
        m_duringRun = Connection(m_account).Rows(QStringLiteral("SELECT FOutcome, FSealNo FROM t_pa_History"));
        // Requesting the stop after the snapshot makes the run end as Stopped through the token
        // placed in its context.
        m_stop.request_stop();
    }
    // Empty until the first record is reported; public so the test can read it after the run.
    QStringList m_duringRun;

private:
    std::stop_source &m_stop;
    QString m_account;
};

// A history that refuses one of its two steps.
class RefusingHistory : public history::TransferHistory {
public:
    // True makes BeginEntry throw, so no entry is begun; false lets BeginEntry return id 1 and
    // leaves the failure to EndEntry.
    explicit RefusingHistory(bool atBegin) : m_atBegin(atBegin) {}
    qint64 BeginEntry(const QString &, const history::Entry &) override
    {
        if (m_atBegin)
            throw host::Error(host::ErrService, QStringLiteral("the history is full"), QStringLiteral("test"));
        return 1;
    }
    void EndEntry(const QString &, qint64, const history::Entry &) override
    {
        // Throws in both settings; the begin row still expects only the begin cause at the end of
        // the log.
        throw host::Error(host::ErrService, QStringLiteral("the history went away"), QStringLiteral("test"));
    }

private:
    bool m_atBegin;
};

// ImportAgain imports the same file a second time so records are refused, DryRun sets Preview,
// Stopped stops at the first record, and Failed imports a file never created in the temporary
// directory.
enum class RunCase { Export, Import, ImportAgain, DryRun, Stopped, Failed };

// An entry for each of the first three sealed runs of a new account.
history::Entry NewEntry(const QString &file)
{
    // Uses this host and this process's id, so openEntriesOfGoneRuns must overwrite host, pid and
    // start time to stand for another run.
    history::Entry entry;
    entry.startedUtc = history::NowUtcText();
    entry.osUser = QStringLiteral("clerk");
    entry.loginUser = QStringLiteral("王会计");
    entry.hostName = history::ThisHostName();
    entry.pid = history::ThisProcessId();
    entry.direction = history::Direction::Import;
    entry.fileName = file;
    return entry;
}

// Writes each entry the way a run does, insert as running and then complete, so the three get seal
// numbers 1, 2 and 3 in order. The count row of 3 total, 2 done and 1 refused is what the count
// changed row finds as ,3,2,1, in the stored counts.
void SealThree(account::AccountDatabase &account)
{
    for (const char *file : {"一月.mdb", "二月.mdb", "三月.mdb"}) {
        history::Entry entry = NewEntry(QString::fromUtf8(file));
        // CompleteEntry seals the row with this id; the same entry object is reused so start time
        // and user stay as inserted.
        const qint64 id = account::InsertRunningEntry(account, entry);
        entry.outcome = history::Outcome::Completed;
        entry.endedUtc = history::NowUtcText();
        entry.counts = {{.kind = QStringLiteral("职员"), .total = 3, .done = 2, .refused = 1}};
        entry.records = {{QStringLiteral("职员"), QStringLiteral("007"), QStringLiteral("李四"),
                          QStringLiteral("账套中已有此记录")}};
        account::CompleteEntry(account, id, entry);
    }
}

// The tables, columns and indexes of an account, and every row of its
// payroll data, with the history left out.
QStringList SchemaAndRows(const QString &location)
{
    // On a server store it reads columns and indexes from PostgreSQL's information_schema and
    // pg_indexes, where the history table's name is lower case; on SQLite it reads every object's
    // CREATE text from sqlite_schema. Then every row of every other table is appended.
    Connection c(location);
    QStringList lines = fixture::OnServer()
                            ? c.Rows(QStringLiteral("SELECT table_name, column_name, data_type, is_nullable FROM "
                                                    "information_schema.columns WHERE table_schema = 'public' AND "
                                                    "table_name <> 't_pa_history' ORDER BY 1, 2")) +
                                  c.Rows(QStringLiteral("SELECT indexname, indexdef FROM pg_indexes WHERE "
                                                        "schemaname = 'public' AND tablename <> 't_pa_history' "
                                                        "ORDER BY 1"))
                            : c.Rows(QStringLiteral("SELECT name, sql FROM sqlite_schema WHERE tbl_name <> "
                                                    "'t_pa_History' ORDER BY name"));
    for (const QString &table : c.db().tables()) {
        // Case-insensitive because the server lists the table as t_pa_history.
        if (table.compare(QLatin1String("t_pa_History"), Qt::CaseInsensitive) != 0)
            lines += c.Rows(QStringLiteral("SELECT '%1', * FROM %1").arg(table));
    }
    // The version mark is what changes.
    lines.removeIf([](const QString &line) {
        // Case-insensitive because the server returns table names in lower case.
        return line.startsWith(QLatin1String("t_AccountInfo|SchemaVersion|"), Qt::CaseInsensitive);
    });
    return lines;
}

// Makes an account as this program made it before it kept a history.
void MakeVersion1(const QString &location)
{
    // olderAccountGainsTheHistoryAlone expects the version to read 1 after this and 2 after the
    // first writable opening.
    Connection c(location);
    c.Exec(QStringLiteral("DROP TABLE t_pa_History"));
    c.Exec(QStringLiteral("UPDATE t_AccountInfo SET FValue = '1' WHERE FName = 'SchemaVersion'"));
}

} // namespace

// Lets addColumn and QFETCH carry these enums as test data.
Q_DECLARE_METATYPE(RunCase)
Q_DECLARE_METATYPE(history::Outcome)
Q_DECLARE_METATYPE(history::BreakKind)

// The history each account keeps of the runs on it, on the store the tests run against.
class HistoryTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // The demo account initTestCase exports from; the export case and aRunOutlivesItsHistory run
    // on it too.
    QString m_source;
    // Written once by initTestCase; every import case reads it.
    QString m_file;
    // Keeps QuietMessages registered until cleanupTestCase.
    std::unique_ptr<host::ScopedRegistration> m_messages;

private Q_SLOTS:
    // Messages are registered before any run, and LogInto precedes the export that selects the
    // source account.
    void initTestCase()
    {
        m_messages = std::make_unique<host::ScopedRegistration>(
            host::ProgIdMessages, [] { return std::unique_ptr<host::Object>(new QuietMessages); });
        m_source = fixture::NewAccount(QDir(m_dir.path()), QStringLiteral("history_source.db"),
                                       account::DemoSize{30, 4, 2, 1});
        m_file = m_dir.filePath(QStringLiteral("history.mdb"));
        LogInto(m_source);
        host::Dictionary params = RunParams(m_file);
        // Must complete, since every import case reads the file written here.
        QCOMPARE(exportengine::RunExport(params, {}).outcome, host::RunOutcome::Completed);
    }

    void cleanupTestCase() { m_messages.reset(); }

    // Each way a run ends leaves one sealed entry with that outcome, the
    // run's counts and refused records, its choices and its file's hash;
    // a preview's entry stays although the preview rolls back.
    void entryForEveryRun_data()
    {
        QTest::addColumn<RunCase>("run");
        QTest::addColumn<history::Outcome>("outcome");
        QTest::newRow("export") << RunCase::Export << history::Outcome::Completed;
        QTest::newRow("import") << RunCase::Import << history::Outcome::Completed;
        QTest::newRow("refused") << RunCase::ImportAgain << history::Outcome::CompletedWithRefusals;
        QTest::newRow("dry run") << RunCase::DryRun << history::Outcome::Completed;
        QTest::newRow("stopped") << RunCase::Stopped << history::Outcome::Stopped;
        QTest::newRow("failed") << RunCase::Failed << history::Outcome::Failed;
    }

    // Each row gets a new account named from its data tag with spaces turned to underscores, so
    // dry run becomes history_dry_run.db; only the export row uses m_source, whose earlier entries
    // are why before is counted.
    void entryForEveryRun()
    {
        QFETCH(RunCase, run);
        QFETCH(history::Outcome, outcome);
        const QString target = fixture::NewAccount(
            QDir(m_dir.path()), QStringLiteral("history_%1.db").arg(QTest::currentDataTag()).replace(u' ', u'_'));
        QString file = m_file;
        // The first import is not measured; it fills the account so the measured run meets records
        // already there and ends CompletedWithRefusals.
        if (run == RunCase::ImportAgain) {
            LogInto(target);
            host::Dictionary first = RunParams(m_file);
            QCOMPARE(importengine::RunImport(first, {}).outcome, host::RunOutcome::Completed);
        }
        if (run == RunCase::Failed)
            file = m_dir.filePath(QStringLiteral("not-an-exchange-file.mdb"));

        const QString account = run == RunCase::Export ? m_source : target;
        const qsizetype before = Entries(account).size();
        // Needed again because the ImportAgain setup already logged into target, and the export
        // row must point back at m_source.
        LogInto(account);
        host::Dictionary params = RunParams(file);
        if (run == RunCase::DryRun)
            params.SetValue(QStringLiteral("Preview"), true);
        // The stopper is attached only in the Stopped case; other rows run with an empty context.
        std::stop_source stop;
        StopAtFirstRecord stopper(stop, account);
        host::RunContext context;
        if (run == RunCase::Stopped) {
            context.progress = &stopper;
            context.stop = stop.get_token();
        }
        const QString exportFile = m_dir.filePath(QStringLiteral("history-export.mdb"));
        // The export writes its own file so m_file stays the import source for later rows.
        if (run == RunCase::Export)
            params.SetValue(QStringLiteral("ObjectFile"), exportFile);
        const host::RunResult result = run == RunCase::Export ? exportengine::RunExport(params, context)
                                                              : importengine::RunImport(params, context);
        // This phrase belongs to the line a run appends when its history could not be written, as
        // aRunOutlivesItsHistory shows, so its absence means the history was written.
        QVERIFY2(!result.log.contains(QStringLiteral("未能记入")), qPrintable(result.log));

        const std::vector<history::Entry> entries = Entries(account);
        QCOMPARE(entries.size(), size_t(before + 1));
        const history::Entry &entry = entries.front();
        QCOMPARE(entry.outcome, outcome);
        QVERIFY(!entry.IsOpen());
        QCOMPARE(entry.direction, run == RunCase::Export ? history::Direction::Export : history::Direction::Import);
        QCOMPARE(entry.dryRun, run == RunCase::DryRun);
        QCOMPARE(entry.fileName, run == RunCase::Export ? exportFile : file);
        // A failed run records no hash; the others hash the file the run read or wrote.
        QCOMPARE(entry.fileSha256,
                 run == RunCase::Failed ? QString() : Sha256Of(run == RunCase::Export ? exportFile : file));
        QCOMPARE(entry.kinds, QStringLiteral("Dep,Emp,Bank,PaItem,Formula,Zero,Tax,Ref"));
        QCOMPARE(entry.empFilter, QStringLiteral(" a.FNumber<='9'"));
        QCOMPARE(entry.category, 1);
        QVERIFY(entry.lockEdit);
        QCOMPARE(entry.pid, history::ThisProcessId());
        // Compares the time texts as strings, which orders them in time only for a fixed-width
        // form such as 2000-01-01T00:00:00.000Z used below.
        QVERIFY(entry.endedUtc >= entry.startedUtc);
        QCOMPARE(entry.error, result.error ? result.error->description() : QString());
        // Counts are matched by position, so the entry must keep the run result's order.
        QCOMPARE(entry.counts.size(), result.counts.size());
        for (size_t i = 0; i < entry.counts.size(); ++i) {
            QCOMPARE(entry.counts[i].kind, result.counts[i].kind);
            QCOMPARE(entry.counts[i].done, result.counts[i].done);
            QCOMPARE(entry.counts[i].refused, result.counts[i].refused);
        }
        QCOMPARE(entry.records.size(), result.report.size());
        if (run == RunCase::ImportAgain) {
            QVERIFY(!entry.records.empty());
            QCOMPARE(entry.records.front().reason, result.report.front().reason);
        }
        if (run == RunCase::Stopped)
            QCOMPARE(stopper.m_duringRun, QStringList{QStringLiteral("running|0")});
        // An empty result means the whole chain fits, checked after every kind of run.
        QVERIFY(!history::VerifyChain(account::EntriesInSealOrder(*account::OpenHistory(account))));
    }

    // A history that cannot be written never changes how a run ends: the
    // log ends with one line that says why.
    void aRunOutlivesItsHistory_data()
    {
        QTest::addColumn<bool>("atBegin");
        QTest::addColumn<QString>("cause");
        QTest::newRow("begin") << true << QStringLiteral("the history is full");
        QTest::newRow("end") << false << QStringLiteral("the history went away");
    }

    void aRunOutlivesItsHistory()
    {
        QFETCH(bool, atBegin);
        QFETCH(QString, cause);
        // Replaces the transfer history only while refusing lives, until the end of this function.
        const host::ScopedRegistration refusing(history::ProgIdTransferHistory, [atBegin] {
            return std::unique_ptr<host::Object>(new RefusingHistory(atBegin));
        });
        LogInto(m_source);
        host::Dictionary params = RunParams(m_dir.filePath(QStringLiteral("outlives.mdb")));
        const host::RunResult result = exportengine::RunExport(params, {});
        QCOMPARE(result.outcome, host::RunOutcome::Completed);
        // The log must end with exactly this line, CRLF-terminated, while the outcome stays
        // Completed.
        QVERIFY2(result.log.endsWith(QStringLiteral("\r\n此次运行未能记入账套的历史：%1\r\n").arg(cause)),
                 qPrintable(result.log));
    }

    // An open entry of this machine whose process is gone, or whose process
    // number now belongs to a later process, is sealed as "did not finish"
    // when the account is opened; a live run's and another machine's stay open.
    void openEntriesOfGoneRuns_data()
    {
        // Runs true and waits, to get the id of a process that has exited; 999999 is used when no
        // positive id is reported.
        QProcess finished;
        finished.start(QStringLiteral("true"));
        finished.waitForFinished();
        const qint64 gonePid = finished.processId() > 0 ? finished.processId() : 999999;

        QTest::addColumn<QString>("host");
        QTest::addColumn<qint64>("pid");
        QTest::addColumn<QString>("started");
        QTest::addColumn<history::Outcome>("outcome");
        const QString now = history::NowUtcText();
        const QString here = history::ThisHostName();
        const qint64 self = history::ThisProcessId();
        // killed: this host and an exited id, so DidNotFinish. number used again: this process's
        // id with a start in 2000, earlier than this process, so the id belongs to a later
        // process. still running: this process, started now. other machine: not judged, so it
        // stays Running.
        QTest::newRow("killed") << here << gonePid << now << history::Outcome::DidNotFinish;
        QTest::newRow("number used again")
            << here << self << QStringLiteral("2000-01-01T00:00:00.000Z") << history::Outcome::DidNotFinish;
        QTest::newRow("still running") << here << self << now << history::Outcome::Running;
        QTest::newRow("other machine") << QStringLiteral("elsewhere.example") << gonePid << now
                                       << history::Outcome::Running;
    }

    void openEntriesOfGoneRuns()
    {
        QFETCH(QString, host);
        QFETCH(qint64, pid);
        QFETCH(QString, started);
        QFETCH(history::Outcome, outcome);
        const QString location = fixture::NewAccount(
            QDir(m_dir.path()), QStringLiteral("gone_%1.db").arg(QTest::currentDataTag()).replace(u' ', u'_'));
        {
            // The scope closes this account before Entries reopens it, since open entries are
            // judged when the account is opened.
            const auto account = account::AccountDatabase::Open(location);
            history::Entry entry = NewEntry(QStringLiteral("四月.mdb"));
            entry.hostName = host;
            entry.pid = pid;
            entry.startedUtc = started;
            account::InsertRunningEntry(*account, entry);
        }
        const std::vector<history::Entry> entries = Entries(location);
        QCOMPARE(entries.size(), size_t(1));
        QCOMPARE(entries.front().outcome, outcome);
        // Only a Running entry may still be open; every sealed outcome closes it.
        QCOMPARE(entries.front().IsOpen(), outcome == history::Outcome::Running);
        QVERIFY(!history::VerifyChain(account::EntriesInSealOrder(*account::OpenHistory(location))));
    }

    // The chain names the first entry changed, removed or moved.
    void chainNamesTheFirstEntryThatDoesNotFit_data()
    {
        QTest::addColumn<QString>("tamper");
        QTest::addColumn<bool>("broken");
        QTest::addColumn<history::BreakKind>("kind");
        QTest::addColumn<qint64>("sealNo");
        // Kind and sealNo go unused when broken is false.
        QTest::newRow("intact") << QString() << false << history::BreakKind::ContentChanged << qint64(0);
        QTest::newRow("changed") << QStringLiteral("UPDATE t_pa_History SET FLoginUser = 'x' WHERE FSealNo = 2") << true
                                 << history::BreakKind::ContentChanged << qint64(2);
        QTest::newRow("count changed")
            << QStringLiteral("UPDATE t_pa_History SET FCounts = replace(FCounts, ',3,2,1,', ',3,3,0,') WHERE "
                              "FSealNo = 3")
            << true << history::BreakKind::ContentChanged << qint64(3);
        // Even adding a space after each comma of the stored counts is reported as a change.
        QTest::newRow("counts respaced")
            << QStringLiteral("UPDATE t_pa_History SET FCounts = replace(FCounts, ',', ', ') WHERE FSealNo = 1") << true
            << history::BreakKind::ContentChanged << qint64(1);
        // Removing seal 2 leaves a gap that is reported at 3, the entry after the hole.
        QTest::newRow("removed") << QStringLiteral("DELETE FROM t_pa_History WHERE FSealNo = 2") << true
                                 << history::BreakKind::SealNumberGap << qint64(3);
        QTest::newRow("first removed") << QStringLiteral("DELETE FROM t_pa_History WHERE FSealNo = 1") << true
                                       << history::BreakKind::SealNumberGap << qint64(2);
        // 3 - FSealNo maps 1 to 2 and 2 to 1, so the first entry read in seal order is the former
        // second and does not follow.
        QTest::newRow("swapped") << QStringLiteral("UPDATE t_pa_History SET FSealNo = 3 - FSealNo WHERE FSealNo < 3")
                                 << true << history::BreakKind::DoesNotFollow << qint64(1);
        // An ended entry with seal 0 is reported with that seal number.
        QTest::newRow("seal taken off") << QStringLiteral("UPDATE t_pa_History SET FSealNo = 0 WHERE FSealNo = 3")
                                        << true << history::BreakKind::EndedButNotSealed << qint64(0);
    }

    void chainNamesTheFirstEntryThatDoesNotFit()
    {
        QFETCH(QString, tamper);
        QFETCH(bool, broken);
        QFETCH(history::BreakKind, kind);
        QFETCH(qint64, sealNo);
        const QString location = fixture::NewAccount(
            QDir(m_dir.path()), QStringLiteral("chain_%1.db").arg(QTest::currentDataTag()).replace(u' ', u'_'));
        // The opened account lives only for this statement, so it is closed before the tamper
        // connection writes.
        SealThree(*account::AccountDatabase::Open(location));
        if (!tamper.isEmpty())
            Connection(location).Exec(tamper);
        const std::optional<history::ChainBreak> found =
            history::VerifyChain(account::EntriesInSealOrder(*account::OpenHistory(location)));
        QCOMPARE(found.has_value(), broken);
        if (found) {
            QCOMPARE(found->kind, kind);
            QCOMPARE(found->entry.sealNo, sealNo);
        }
    }

    // Runs that end at once on the same account each take a place of their
    // own in the chain.
    void runsEndingAtOnceChainInTurn()
    {
        const QString location = fixture::NewAccount(QDir(m_dir.path()), QStringLiteral("at_once.db"));
        constexpr int PerWriter = 12;
        // Each thread opens its own AccountDatabase and seals 12 entries.
        const auto write = [&location] {
            const auto account = account::AccountDatabase::Open(location);
            for (int i = 0; i < PerWriter; ++i) {
                history::Entry entry = NewEntry(QStringLiteral("并发.mdb"));
                const qint64 id = account::InsertRunningEntry(*account, entry);
                entry.outcome = history::Outcome::Completed;
                account::CompleteEntry(*account, id, entry);
            }
        };
        std::thread first(write);
        std::thread second(write);
        first.join();
        second.join();
        const std::vector<history::Entry> entries = account::EntriesInSealOrder(*account::OpenHistory(location));
        // 2 × 12 = 24 entries, and the last seal is 24, so no number was taken twice or skipped.
        QCOMPARE(entries.size(), size_t(2 * PerWriter));
        QVERIFY(!history::VerifyChain(entries));
        QCOMPARE(entries.back().sealNo, qint64(2 * PerWriter));
    }

    // An account made before the history gains its table on its first use
    // that may write, and nothing else of it changes; a read-only opening
    // reads it as it is and writes nothing.
    void olderAccountGainsTheHistoryAlone()
    {
        const QString location =
            fixture::NewAccount(QDir(m_dir.path()), QStringLiteral("older.db"), account::DemoSize{12, 3, 2, 2});
        MakeVersion1(location);
        // The snapshot leaves out the history table and the version row, so equality after the
        // upgrade shows that nothing else changed.
        const QStringList before = SchemaAndRows(location);
        const QString version = QStringLiteral("SELECT FValue FROM t_AccountInfo WHERE FName = 'SchemaVersion'");

        {
            // A read-only opening neither adds the table nor raises the version, which stays 1.
            const auto readOnly = account::AccountDatabase::Open(location, account::AccountAccess::ReadOnly);
            QVERIFY(!account::HasHistory(*readOnly));
        }
        QCOMPARE(Connection(location).Scalar(version).toString(), QStringLiteral("1"));

        // The default opening may write, so it adds the table and sets the version to 2.
        QVERIFY(account::HasHistory(*account::AccountDatabase::Open(location)));
        QCOMPARE(Connection(location).Scalar(version).toString(), QStringLiteral("2"));
        QCOMPARE(SchemaAndRows(location), before);
    }
};

// Entry for a shared test runner; returns 0 when every test passes.
int RunHistoryTests(int argc, char **argv)
{
    HistoryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_history.moc"
