// Sealed exchange files on the command line: a round trip through one, files
// that fail to open, runs that do not complete, and a seal that cannot be
// written.
#include "CliFiles.h"
#include "CliHarness.h"
#include "CliTests.h"
#include "ExchangeTables.h"
#include "FolderWatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using namespace clitest;
using namespace Qt::StringLiterals;

namespace {
// The sizes of the format (exchangedb/SealedFile.md).
constexpr qsizetype HeaderSize = 132;
constexpr qsizetype SealedChunkSize = 65536 + 17;

QStringList Listing(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}
} // namespace

void TestCommandLine::WriteSealedFixtures()
{
    // The file ends with a line break as an editor leaves it; it is no part of the passphrase.
    m_passphraseFile = Path(u"passphrase.txt"_s);
    QFile passphrase(m_passphraseFile);
    QVERIFY(passphrase.open(QIODevice::WriteOnly));
    passphrase.write(SealedPassphrase.toUtf8() + "\r\n");
    passphrase.close();
    m_wrongPassphraseFile = Path(u"wrong-passphrase.txt"_s);
    QFile wrong(m_wrongPassphraseFile);
    QVERIFY(wrong.open(QIODevice::WriteOnly));
    wrong.write("not the passphrase\n");
    wrong.close();
    m_sealed = Path(u"sealed.mdb"_s);
    const CliResult result = RunPaview(Export(m_demo, m_sealed) + Sealing());
    QVERIFY2(result.exitCode == 0, result.err.constData());
}

// An export sealed with a passphrase, checked and imported into an empty
// account, gives that account what a plain export and import give. Neither
// run makes a file beside the target other than the export's draft, nor a
// temporary file; the passphrase shows in no output.
void TestCommandLine::sealedRoundTrip()
{
    const QStringList category{u"--category"_s, u"1"_s};
    const QString folder = Path(u"sealed-trip"_s);
    const QString temp = Path(u"sealed-trip-tmp"_s);
    QVERIFY(QDir().mkpath(folder) && QDir().mkpath(temp));
    const QString target = folder + u"/basedata.mdb"_s;
    QProcessEnvironment environment = HeadlessEnvironment();
    environment.insert(u"TMPDIR"_s, temp);
    environment.insert(u"SQLITE_TMPDIR"_s, temp);
    QList<CliResult> results;

    FolderWatch exportWatch({folder, temp});
    QVERIFY(exportWatch.isValid());
    results << RunPaview(Export(m_demo, target) + category + Sealing(), environment);
    QCOMPARE(results.last().exitCode, 0);
    QVERIFY(results.last().Out().contains(u"所有数据引出完成\r\n"_s));
    // The draft beside the target, then the target it became.
    const QStringList appeared = exportWatch.Appeared();
    QCOMPARE(appeared.size(), 2);
    QVERIFY2(QFileInfo(appeared.first()).fileName().startsWith(u".basedata.mdb.paview-export-"_s),
             qPrintable(appeared.join(u' ')));
    QCOMPARE(appeared.last(), target);
    QCOMPARE(QFileInfo(target).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFileDevice::Permissions());
    const QByteArray sealed = ReadAll(target);
    QVERIFY(sealed.startsWith("paview sealed exchange file\n"));
    QVERIFY(!sealed.contains("t_pa_item")); // a plain database holds its schema's text

    QProcessEnvironment withPassphrase = environment;
    withPassphrase.insert(u"PAVIEW_PASSPHRASE"_s, SealedPassphrase);
    results << RunPaview({u"check"_s, target}, withPassphrase);
    QCOMPARE(results.last().exitCode, 0);
    QVERIFY2(results.last().Out().contains(u"通过了结构检查"_s), qPrintable(results.last().Err()));

    const QString empty = Path(u"sealed-trip.db"_s);
    QVERIFY(CreateAccount(empty));
    FolderWatch importWatch({folder, temp});
    QVERIFY(importWatch.isValid());
    results << RunPaview(Import(empty, target) + category + QStringList{u"--passphrase-file"_s, m_passphraseFile},
                         environment);
    QCOMPARE(results.last().exitCode, 0);
    QVERIFY2(results.last().Out().contains(u"所有数据引入完成\r\n"_s), qPrintable(results.last().Out()));
    QCOMPARE(importWatch.Appeared(), QStringList());

    const QString plain = Path(u"sealed-trip-plain.mdb"_s);
    const QString again = Path(u"sealed-trip-again.mdb"_s);
    QCOMPARE(RunPaview(Export(m_demo, plain) + category).exitCode, 0);
    QCOMPARE(RunPaview(Export(empty, again) + category).exitCode, 0);
    QVERIFY(!Contents(plain).isEmpty());
    QCOMPARE(Contents(again), Contents(plain));
    for (const CliResult &result : std::as_const(results)) {
        QVERIFY(!result.Out().contains(SealedPassphrase));
        QVERIFY(!result.Err().contains(SealedPassphrase));
    }
}

void TestCommandLine::damagedSealedFileRefused_data()
{
    QTest::addColumn<qsizetype>("cutAt");  // -1: not cut
    QTest::addColumn<qsizetype>("flipAt"); // -1: no byte flipped
    QTest::addColumn<bool>("rightPassphrase");
    QTest::addColumn<QString>("says");
    QTest::newRow("wrong passphrase") << qsizetype(-1) << qsizetype(-1) << false << u"密码不对"_s;
    QTest::newRow("cut at a chunk boundary")
        << HeaderSize + 2 * SealedChunkSize << qsizetype(-1) << true << u"文件被截断了"_s;
    QTest::newRow("cut inside a chunk") << HeaderSize + 2 * SealedChunkSize + 1000 << qsizetype(-1) << true
                                        << u"文件被截断了"_s;
    QTest::newRow("a byte of the header") << qsizetype(-1) << qsizetype(50) << true << u"文件头已被改动"_s;
    QTest::newRow("a byte of the content")
        << qsizetype(-1) << HeaderSize + SealedChunkSize + 70 << true << u"已被改动或已损坏"_s;
}

// A sealed file that does not open whole is refused by the check and by the
// import, each with its reason; the import stores nothing of it.
void TestCommandLine::damagedSealedFileRefused()
{
    QFETCH(qsizetype, cutAt);
    QFETCH(qsizetype, flipAt);
    QFETCH(bool, rightPassphrase);
    QFETCH(QString, says);
    QByteArray bytes = ReadAll(m_sealed);
    QVERIFY(bytes.size() > HeaderSize + 3 * SealedChunkSize);
    if (cutAt >= 0)
        bytes.truncate(cutAt);
    if (flipAt >= 0)
        bytes[flipAt] = char(bytes[flipAt] ^ 0x10);
    const QString damaged = Path(u"damaged.mdb"_s);
    QFile file(damaged);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    const QStringList passphrase{u"--passphrase-file"_s, rightPassphrase ? m_passphraseFile : m_wrongPassphraseFile};
    const QString account = Path(u"damaged-into.db"_s);
    if (!QFile::exists(account))
        QVERIFY(CreateAccount(account));

    for (const QStringList &arguments :
         {QStringList{u"check"_s, damaged} + passphrase, Import(account, damaged) + passphrase}) {
        const CliResult result = RunPaview(arguments);
        QVERIFY(result.finished);
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.Err().contains(says) && result.Err().contains(damaged), qPrintable(result.Err()));
        QVERIFY(result.out.isEmpty());
    }
    QCOMPARE(ItemCount(account, 3), 0);
    QCOMPARE(ItemCount(account, 81), 0);
}

void TestCommandLine::sealedExportEndsUnfinished_data()
{
    QTest::addColumn<bool>("stopped"); // else ended by a bad value
    QTest::newRow("stopped by Ctrl-C, keeping the part") << true;
    QTest::newRow("a bad value in the last list") << false;
}

// A sealed export that is stopped or fails ends as a plain one does: the
// earlier file stays; the part a stopped run keeps lies beside it, sealed,
// with the mark of an unfinished export inside.
void TestCommandLine::sealedExportEndsUnfinished()
{
    QFETCH(bool, stopped);
    const QString target = Path(stopped ? u"sealed-stopped.mdb"_s : u"sealed-failed.mdb"_s);
    const QString kept = Path(stopped ? u"sealed-stopped.incomplete.mdb"_s : u"sealed-failed.incomplete.mdb"_s);
    QVERIFY(QFile::copy(m_sealed, target));
    if (stopped) {
        PipedRun run(Path(u"sealed-stop.sql"_s),
                     Export(m_large, target) + Sealing() + QStringList{u"--keep-partial"_s});
        QVERIFY2(run.WaitFor("Insert Into t_pa_Personal", 10), run.process.readAllStandardError().constData());
        QCOMPARE(::kill(static_cast<pid_t>(run.process.processId()), SIGINT), 0);
        QVERIFY(run.Finish());
        QCOMPARE(run.process.exitCode(), 3);
    } else {
        const QString account = Path(u"sealed-bad-value.db"_s);
        QVERIFY(QFile::copy(m_demo, account));
        QVERIFY(RunSql(account, u"UPDATE t_Pa_ItemRefType SET FUnFisplay = 'not a number'"_s));
        const CliResult result = RunPaview(Export(account, target) + Sealing());
        QCOMPARE(result.exitCode, 1);
        QVERIFY(!result.Out().contains(u"所有数据引出完成"_s));
    }
    QCOMPARE(ReadAll(target), ReadAll(m_sealed));
    QCOMPARE(QFileInfo::exists(kept), stopped);
    if (!stopped)
        return;
    QVERIFY(ReadAll(kept).startsWith("paview sealed exchange file\n"));
    const QStringList passphrase{u"--passphrase-file"_s, m_passphraseFile};
    const CliResult check = RunPaview(QStringList{u"check"_s, kept} + passphrase);
    QCOMPARE(check.exitCode, 1);
    QVERIFY2(check.Err().contains(u"来自一次没有完成的引出"_s), qPrintable(check.Err()));

    const QString plain = kept + u".plain"_s;
    QCOMPARE(RunPaview(QStringList{u"decrypt"_s, kept, u"--to"_s, plain} + passphrase).exitCode, 0);
    QCOMPARE(QueryRows(plain, u"SELECT typeof(user_version), user_version FROM pragma_user_version"_s),
             (Rows{{u"integer:65537"_s}}));
    const qsizetype details = TableRows(plain, u"t_pa_Personal"_s).size();
    QVERIFY2(details > 0 && details < ItemCount(plain, 3), qPrintable(QString::number(details)));
}

// A sealed file that cannot be written whole (here a limit on the size of the
// files paview writes, as a full disk would) ends the export with its error;
// the earlier target stays as it was and the draft goes.
void TestCommandLine::sealedExportWithoutRoomKeepsOldTarget()
{
    const QString folder = Path(u"sealed-no-room"_s);
    QVERIFY(QDir().mkpath(folder));
    const QString target = folder + u"/basedata.mdb"_s;
    QVERIFY(QFile::copy(m_sealed, target));
    const QByteArray earlier = ReadAll(target);
    QVERIFY(QFileInfo(m_sealed).size() > 100'000);

    QProcess process;
    process.setProcessEnvironment(HeadlessEnvironment());
    process.setChildProcessModifier([] {
        const rlimit limit{100'000, 100'000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::signal(SIGXFSZ, SIG_IGN); // a write beyond the limit fails instead of ending the process
    });
    process.start(PaviewBinary(), Export(m_demo, target) + Sealing());
    QVERIFY(process.waitForFinished(600'000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(err.contains(u"不能写入引出的数据库"_s), qPrintable(err));
    QCOMPARE(ReadAll(target), earlier);
    QCOMPARE(Listing(folder), QStringList{u"basedata.mdb"_s});
}
